// The suite's check box: made with its object name and text. It keeps an explanation of why it may be
// disabled, which it shows as its tool tip while it is disabled.
#pragma once

#include <QCheckBox>

class QZYVCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    QZYVCheckBox(const QString& objectName, const QString& text, QWidget* parent);
    ~QZYVCheckBox() override;

    void setExplanationText(const QString& text);
    QString explanationText() const { return explanation_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void showExplanation();

    QString explanation_;
};
