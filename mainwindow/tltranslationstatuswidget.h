// The run state in the status bar: a busy bar while a run goes on, then links with the numbers of
// errors and warnings the log holds; activating one asks for the log filtered to those lines. Hidden
// until the first run or count; reset() hides it again.
#pragma once

#include "engine/exitstatus.h"

#include <QWidget>

class QLabel;
class TranslationProgressBar;

class TLTranslationStatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit TLTranslationStatusWidget(QWidget* parent = nullptr);
    ~TLTranslationStatusWidget() override;

    void reset();
    // `type` is the kind of run (TLActiveTranslation::TranslationType): 2 generation, 3 a dataset read.
    void setTranslating(bool on, int type);
    void setTranslationResult(ui::ExitStatus status);
    bool isTranslating() const { return translating_; }

    TranslationProgressBar* progressBar() const { return progressBar_; }
    QLabel* errorLabel() const { return errorLabel_; }
    QLabel* warningLabel() const { return warningLabel_; }

public Q_SLOTS:
    void updateCounts(int errorCount, int warningCount);

Q_SIGNALS:
    void errorLinkClicked();
    void warningLinkClicked();
    void statusMessageChanged(const QString& message);

private:
    QString iconHtml(const char* iconKey) const;

    TranslationProgressBar* progressBar_ = nullptr;
    QLabel* errorLabel_ = nullptr;
    QLabel* warningLabel_ = nullptr;
    bool translating_ = false;
};
