/*
 * Shows the pages in a tab widget and lets OK run through them. Each page goes into pages_ and the
 * tabs together, so an index means the same page in both. On OK the pages are applied in tab order
 * until one fails; those before it have then already written.
 */
#include "options/optionsdialog.h"

#include "options/optionspage.h"
#include "widgets/qzyvmessagebox.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

OptionsDialog::OptionsDialog(QWidget* parent, const QString& title) : QZYVDialog({}, parent), tabs_(new QTabWidget(this))
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(title);
    tabs_->setObjectName(QStringLiteral("OptionsPages"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &OptionsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OptionsDialog::reject);
    layout->addWidget(buttons);
}

OptionsDialog::~OptionsDialog() = default;

void OptionsDialog::addPage(OptionsPage* page)
{
    if (!page)
        return;
    pages_.append(page);
    tabs_->addTab(page, page->title());
}

// Checked against the pages added so far, so call it after addPage(): with three pages 2 is kept
// and 3 becomes 0.
void OptionsDialog::setStartIndex(int index)
{
    startIndex_ = index >= 0 && index < pages_.size() ? index : 0;
}

int OptionsDialog::currentIndex() const
{
    return tabs_->currentIndex();
}

int OptionsDialog::exec()
{
    tabs_->setCurrentIndex(startIndex_ < pages_.size() ? startIndex_ : 0);
    return QZYVDialog::exec();
}

QVariantMap OptionsDialog::recordedValues() const
{
    // With no pages the index is -1 and an empty title is recorded.
    const int index = tabs_->currentIndex();
    return {{QStringLiteral("page"), index >= 0 ? tabs_->tabText(index) : QString()}};
}

void OptionsDialog::accept()
{
    // After a failure the next OK starts again at the first page, so a page's apply() must bear
    // being called more than once.
    for (qsizetype i = 0; i < pages_.size(); ++i) {
        QString error;
        if (!pages_.at(i)->apply(&error)) {
            tabs_->setCurrentIndex(int(i));
            QZYVMessageBox::showError(this, error, {.title = windowTitle()});
            return;
        }
    }
    QZYVDialog::accept();
}

#include "moc_optionsdialog.cpp"
