// The main window's status bar: a left message (hints, the state of a run) beside the run status
// widget, and a right message that shows a temporary message while there is one, else the default
// right message.
#pragma once

#include <QStatusBar>

class QLabel;
class TLTranslationStatusWidget;

class TLStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit TLStatusBar(QWidget* parent = nullptr);
    ~TLStatusBar() override;

    QLabel* leftLabel() const { return leftLabel_; }
    QLabel* rightLabel() const { return rightLabel_; }
    TLTranslationStatusWidget* statusWidget() const { return statusWidget_; }
    const QString& leftMessage() const { return leftMessage_; }
    const QString& defaultRightMessage() const { return defaultRightMessage_; }

public Q_SLOTS:
    // Both keep the text on one line: every line break becomes one blank.
    void setLeftMessage(const QString& message);
    void setDefaultRightMessage(const QString& message);
    void setTranslating(bool on, int type);
    void onTemporaryMessageChanged(const QString& message);

private:
    QLabel* leftLabel_ = nullptr;
    QLabel* rightLabel_ = nullptr;
    TLTranslationStatusWidget* statusWidget_ = nullptr;
    QString leftMessage_;
    QString defaultRightMessage_;
};
