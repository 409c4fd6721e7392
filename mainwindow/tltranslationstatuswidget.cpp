/*
 * Combines a busy bar and two links into one row, and passes the run's state on as text through
 * statusMessageChanged instead of drawing it. setTranslating() and setTranslationResult() move the
 * flag and the bar, while updateCounts() touches just the two links, so counts may arrive during a
 * run or after it. These three calls can bring the widget into view; reset() empties it and hides
 * it.
 */
#include "mainwindow/tltranslationstatuswidget.h"

#include "mainwindow/translationprogressbar.h"
#include "resources/qzyvresicon.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* newStatusLinkLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::RichText);
    label->setCursor(Qt::PointingHandCursor);
    label->setContentsMargins(0, 2, 0, 2);
    // With external links off, a click arrives as linkActivated. The targets set in updateCounts()
    // are plain words, not addresses that could be opened.
    label->setOpenExternalLinks(false);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return label;
}

} // namespace

TLTranslationStatusWidget::TLTranslationStatusWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TranslationStatusWidget"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    progressBar_ = new TranslationProgressBar(this);
    errorLabel_ = newStatusLinkLabel(QStringLiteral("errorLabel"), this);
    warningLabel_ = newStatusLinkLabel(QStringLiteral("warningLabel"), this);
    layout->addWidget(progressBar_);
    layout->addWidget(errorLabel_);
    layout->addWidget(warningLabel_);
    layout->addStretch();
    connect(errorLabel_, &QLabel::linkActivated, this, &TLTranslationStatusWidget::errorLinkClicked);
    connect(warningLabel_, &QLabel::linkActivated, this, &TLTranslationStatusWidget::warningLinkClicked);
    // Starts from the same empty, hidden state that a later reset() gives. The empty message sent
    // here reaches nobody, since no caller can connect before the constructor ends.
    reset();
}

TLTranslationStatusWidget::~TLTranslationStatusWidget() = default;

void TLTranslationStatusWidget::reset()
{
    translating_ = false;
    Q_EMIT statusMessageChanged(QString());
    progressBar_->hide();
    errorLabel_->clear();
    warningLabel_->clear();
    hide();
}

// Switching off hides the bar but sends no message, so the last text stands until a result or a
// reset replaces it; `type` then has no effect.
void TLTranslationStatusWidget::setTranslating(bool on, int type)
{
    translating_ = on;
    if (on) {
        // A dataset read adds a reader: writers are added without a read.
        const QString text = type == 3 ? tr("Add Reader In-Progress")
            : type == 2                ? tr("Generate In-Progress")
                                       : tr("Translation In-Progress");
        Q_EMIT statusMessageChanged(text);
        progressBar_->show();
    } else {
        progressBar_->hide();
    }
    show();
}

// Leaves both links as they are: the counts belong to updateCounts().
void TLTranslationStatusWidget::setTranslationResult(ui::ExitStatus status)
{
    translating_ = false;
    progressBar_->hide();
    switch (status) {
    case ui::ExitStatus::Failure:
    case ui::ExitStatus::UnexpectedTermination:
        Q_EMIT statusMessageChanged(tr("Translation Failed"));
        break;
    case ui::ExitStatus::Stopped:
        Q_EMIT statusMessageChanged(tr("Translation Stopped Manually"));
        break;
    case ui::ExitStatus::Success:
        Q_EMIT statusMessageChanged(tr("Translation Successful"));
        break;
    }
    show();
}

QString TLTranslationStatusWidget::iconHtml(const char* iconKey) const
{
    // The icon is as tall as the text beside it. The second arg() fills both %2 markers, so a
    // height of 16 gives width='16' height='16'.
    const int size = fontMetrics().height();
    return QStringLiteral("<img src='%1' width='%2' height='%2'>").arg(QString::fromLatin1(iconKey)).arg(size);
}

void TLTranslationStatusWidget::updateCounts(int errorCount, int warningCount)
{
    // The four-string arg() fills the markers in one pass, so a percent sign inside an inserted
    // text is not taken for a marker. Three errors read "3 Errors" after the icon, linked to
    // "errors".
    static const QString link = QStringLiteral("%1&nbsp;<a href='%2'>%3 %4</a>");
    if (errorCount <= 0)
        errorLabel_->clear();
    else
        errorLabel_->setText(link.arg(iconHtml(qzyvres::Icon::kGenericError), QStringLiteral("errors"),
                                      QString::number(errorCount), tr("Errors")));
    if (warningCount <= 0)
        warningLabel_->clear();
    else
        warningLabel_->setText(link.arg(iconHtml(qzyvres::Icon::kGenericWarning), QStringLiteral("warnings"),
                                        QString::number(warningCount), tr("Warnings")));
    // Zero counts empty the links but do not hide the widget, which may still be showing the bar.
    if (errorCount > 0 || warningCount > 0)
        show();
}

#include "moc_tltranslationstatuswidget.cpp"
