/*
 * Shows command buttons beside a list of recent files that it reads through a callback handed over
 * by the owner. The constructor leaves the list empty; load fills it, and each item carries its
 * full path as tooltip, which serves as the item's identity afterwards. Activating an item goes
 * through chooseRecentFile, which asks the callback again and reports an index into that fresh
 * list.
 */
#include "prompter/qzyvstartpage.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

const QString QZYVStartPage::kImageUrlPrefix = QStringLiteral("data:image/png;base64,");

QZYVStartPage::QZYVStartPage(std::function<QStringList()> recentFiles, QWidget* parent)
    : QWidget(parent),
      recentFiles_(std::move(recentFiles)),
      buttons_(new QVBoxLayout),
      recent_(new QListWidget(this)),
      helpLink_(new QLabel(this))
{
    setObjectName(QStringLiteral("StartView"));
    auto* layout = new QHBoxLayout(this);
    buttons_->setAlignment(Qt::AlignTop);
    layout->addLayout(buttons_);
    auto* right = new QVBoxLayout;
    recentTitle_ = new QLabel(tr("Recent Workspaces"), this);
    recentTitle_->setObjectName(QStringLiteral("StartPageRecentTitle"));
    right->addWidget(recentTitle_);
    recent_->setObjectName(QStringLiteral("StartPageRecentFiles"));
    right->addWidget(recent_);
    layout->addLayout(right, 1);
    helpLink_->setObjectName(QStringLiteral("StartPageHelpLink"));
    helpLink_->setText(QStringLiteral("<a href=\"help\">%1</a>").arg(tr("Help")));
    helpLink_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    right->addWidget(helpLink_, 0, Qt::AlignRight);
    connect(helpLink_, &QLabel::linkActivated, this, [this] { Q_EMIT showHelpContent(); });
    // toolTip returns a copy of the path, so it stays valid when chooseRecentFile reloads the list
    // and the item is deleted.
    connect(recent_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { chooseRecentFile(item->toolTip()); });
}

void QZYVStartPage::chooseRecentFile(const QString& path)
{
    // Another session (a second editor window, the definition editor an export started) may have changed
    // the list since the page read it: the entry chosen is found by its file in the list as it stands
    // now, never by its row, and the page then shows that list. An entry no longer listed opens nothing.
    const QStringList files = recentFiles_ ? recentFiles_() : QStringList();
    // If the page shows A, B and the list has since become C, A, B, choosing A gives index 1, not
    // row 0. A path no longer listed gives -1.
    const int index = files.indexOf(path);
    if (files != shownRecentFiles())
        load();
    if (index >= 0)
        Q_EMIT recentFileSelected(index);
}

void QZYVStartPage::setRecentFilesTitle(const QString& title)
{
    recentTitle_->setText(title);
}

QAbstractButton* QZYVStartPage::addButton(const QString& text, const QIcon& icon, std::function<void()> onClick)
{
    auto* button = new QPushButton(icon, text, this);
    // Spaces are dropped from the object name: the text "New Workspace" gives
    // "StartPageButton_NewWorkspace".
    button->setObjectName(QStringLiteral("StartPageButton_") + QString(text).remove(QLatin1Char(' ')));
    buttons_->addWidget(button);
    // An empty function would throw when called, so nothing is connected then; the caller can
    // still connect to the returned button.
    if (onClick)
        connect(button, &QPushButton::clicked, this, [onClick] { onClick(); });
    return button;
}

void QZYVStartPage::addSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    buttons_->addWidget(line);
}

void QZYVStartPage::load()
{
    recent_->clear();
    // A page built without a callback shows an empty list.
    const QStringList files = recentFiles_ ? recentFiles_() : QStringList();
    for (const QString& path : files) {
        // Passing the list as parent appends the item and gives the list its ownership.
        auto* item = new QListWidgetItem(QFileInfo(path).fileName(), recent_);
        item->setToolTip(path);
    }
}

QStringList QZYVStartPage::shownRecentFiles() const
{
    QStringList files;
    for (int row = 0; row < recent_->count(); ++row)
        files.append(recent_->item(row)->toolTip());
    return files;
}

#include "moc_qzyvstartpage.cpp"
