// The suite's combo box: a QComboBox with an object name from birth, one signal for "what is shown
// changed" (typed text or a picked entry) and a popup at least as wide as its longest entry.
#pragma once

#include <QComboBox>

class QZYVComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit QZYVComboBox(QWidget* parent = nullptr);
    QZYVComboBox(const QString& objectName, QWidget* parent);
    ~QZYVComboBox() override;

    // Makes the popup wide enough for the longest entry (call after refilling the list).
    void recomputeMinimumPopupWidth();

Q_SIGNALS:
    // The edit text changed or another entry became current.
    void textOrIndexChanged();
};
