// The suite's radio button: a QRadioButton made with its object name (its caption is often a label
// beside it).
#pragma once

#include <QRadioButton>

class QZYVRadioButton : public QRadioButton
{
    Q_OBJECT

public:
    QZYVRadioButton(const QString& objectName, QWidget* parent);
    ~QZYVRadioButton() override;
};
