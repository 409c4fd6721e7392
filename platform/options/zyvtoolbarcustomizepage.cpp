/*
 * Lets the user edit a copy of a toolbar's layout beside a tree of the commands that can be added.
 * The list widget is itself the edited copy: each entry carries its command id under
 * kCommandIdRole, and toolBarLayout() reads the ids back in row order. The edits go through
 * insertEntry() or move and remove items directly, and updateButtons() then brings the buttons
 * into line. The manager is only read here; the owner of the page compares with isChanged() and
 * passes the layout on.
 */
#include "options/zyvtoolbarcustomizepage.h"

#include "widgets/qzyvtoolbarmanager.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the action's object name in both widgets; an empty string in the layout list is a
// separator.
constexpr int kCommandIdRole = Qt::UserRole + 1;

// Turns menu text into plain text. Doubled ampersands are parked as \x01 while the single mnemonic
// marks are removed, then come back as one: "&Save && Close..." becomes "Save & Close". Removing
// the marks first would lose the real ampersand too. An action without text is shown by its object
// name.
QString plainCommandText(const QAction* action)
{
    QString text = action->text();
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (text.endsWith(QStringLiteral("...")))
        text.chop(3);
    return text.isEmpty() ? action->objectName() : text;
}

} // namespace

ZYVToolBarCustomizePage::ZYVToolBarCustomizePage(QZYVToolBarManager* manager, QWidget* parent)
    : QWidget(parent),
      manager_(manager),
      available_(new QTreeWidget(this)),
      layout_(new QListWidget(this)),
      add_(new QPushButton(tr("&Add >"), this)),
      remove_(new QPushButton(tr("< &Remove"), this)),
      up_(new QPushButton(tr("Move &Up"), this)),
      down_(new QPushButton(tr("Move &Down"), this))
{
    setObjectName(QStringLiteral("ToolbarCustomizePage"));
    available_->setObjectName(QStringLiteral("AvailableCommands"));
    available_->setHeaderHidden(true);
    layout_->setObjectName(QStringLiteral("ToolbarLayout"));

    if (manager_) {
        for (const QString& category : manager_->categories()) {
            auto* group = new QTreeWidgetItem(available_, {category});
            // Category rows are enabled but not selectable, and they carry no id, so addSelected()
            // ignores them.
            group->setFlags(Qt::ItemIsEnabled);
            for (QAction* action : manager_->actions(category)) {
                // The object name is the id, and an empty id would read as a separator in the
                // layout.
                if (!action || action->objectName().isEmpty())
                    continue;
                auto* item = new QTreeWidgetItem(group, {plainCommandText(action)});
                item->setIcon(0, action->icon());
                item->setData(0, kCommandIdRole, action->objectName());
            }
        }
        available_->expandAll();
        fillLayout(manager_->toolBarLayout());
    }

    auto* separator = new QPushButton(tr("Add &Separator"), this);
    auto* reset = new QPushButton(tr("Rese&t"), this);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    // The order here is the order on screen. Separator and reset are not members because their
    // enabled state never changes.
    for (QPushButton* button : {add_, separator, remove_, up_, down_, reset})
        buttons->addWidget(button);
    buttons->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(tr("Available commands:"), this));
    left->addWidget(available_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(tr("Toolbar:"), this));
    right->addWidget(layout_);
    auto* columns = new QHBoxLayout(this);
    columns->addLayout(left);
    columns->addLayout(buttons);
    columns->addLayout(right);

    connect(add_, &QPushButton::clicked, this, &ZYVToolBarCustomizePage::addSelected);
    connect(separator, &QPushButton::clicked, this, &ZYVToolBarCustomizePage::addSeparator);
    connect(remove_, &QPushButton::clicked, this, &ZYVToolBarCustomizePage::removeSelected);
    connect(up_, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(down_, &QPushButton::clicked, this, [this] { moveSelected(1); });
    connect(reset, &QPushButton::clicked, this, &ZYVToolBarCustomizePage::resetToDefault);
    connect(available_, &QTreeWidget::currentItemChanged, this, &ZYVToolBarCustomizePage::updateButtons);
    connect(available_, &QTreeWidget::itemDoubleClicked, this, &ZYVToolBarCustomizePage::addSelected);
    connect(layout_, &QListWidget::currentRowChanged, this, &ZYVToolBarCustomizePage::updateButtons);
    // Needed for a page without a manager, where fillLayout() has not run.
    updateButtons();
}

QList<QString> ZYVToolBarCustomizePage::toolBarLayout() const
{
    QList<QString> ids;
    for (int row = 0; row < layout_->count(); ++row)
        ids.append(layout_->item(row)->data(kCommandIdRole).toString());
    return ids;
}

bool ZYVToolBarCustomizePage::isChanged() const
{
    // The manager is held by a QPointer; once it is destroyed the page reports no change.
    return manager_ && toolBarLayout() != manager_->toolBarLayout();
}

void ZYVToolBarCustomizePage::fillLayout(const QList<QString>& layout)
{
    layout_->clear();
    for (const QString& id : layout)
        insertEntry(layout_->count(), id);
    updateButtons();
}

// Inserts without checking for duplicates, which is left to addSelected(); a stored layout is
// shown as it stands.
void ZYVToolBarCustomizePage::insertEntry(int row, const QString& id)
{
    auto* item = new QListWidgetItem;
    item->setData(kCommandIdRole, id);
    if (id.isEmpty()) {
        item->setText(tr("--- Separator ---"));
    } else if (QAction* action = manager_ ? manager_->action(id) : nullptr) {
        item->setText(plainCommandText(action));
        item->setIcon(action->icon());
    } else {
        // Kept, as the manager keeps it: a later build may know the command.
        item->setText(tr("%1 (not available)").arg(id));
    }
    layout_->insertItem(row, item);
}

void ZYVToolBarCustomizePage::addSelected()
{
    const QTreeWidgetItem* chosen = available_->currentItem();
    const QString id = chosen ? chosen->data(0, kCommandIdRole).toString() : QString();
    if (id.isEmpty() || toolBarLayout().contains(id))
        return;
    // With row 2 current the entry goes to row 3; with nothing current (-1) it goes to the end.
    const int row = layout_->currentRow() < 0 ? layout_->count() : layout_->currentRow() + 1;
    insertEntry(row, id);
    // The new entry becomes current, so commands added one after another keep the order in which
    // they were chosen.
    layout_->setCurrentRow(row);
    updateButtons();
}

void ZYVToolBarCustomizePage::addSeparator()
{
    const int row = layout_->currentRow() < 0 ? layout_->count() : layout_->currentRow() + 1;
    // Separators may repeat, so there is no duplicate check as there is for commands.
    insertEntry(row, QString());
    layout_->setCurrentRow(row);
}

void ZYVToolBarCustomizePage::removeSelected()
{
    const int row = layout_->currentRow();
    if (row < 0)
        return;
    // takeItem() gives up the list's ownership, so the item is deleted here. The buttons are
    // updated afterwards because the removed command can be added again only once it is out of the
    // list.
    delete layout_->takeItem(row);
    updateButtons();
}

void ZYVToolBarCustomizePage::moveSelected(int delta)
{
    const int row = layout_->currentRow();
    const int target = row + delta;
    if (row < 0 || target < 0 || target >= layout_->count())
        return;
    // target is the row in the finished list and needs no correction for the removal: of four
    // entries, moving row 1 down takes it out, leaves three and inserts at 2, just after its
    // former neighbour.
    QListWidgetItem* item = layout_->takeItem(row);
    layout_->insertItem(target, item);
    layout_->setCurrentRow(target);
}

void ZYVToolBarCustomizePage::resetToDefault()
{
    // Replaces the edited copy only; the toolbar follows when the layout is applied.
    if (manager_)
        fillLayout(manager_->defaultToolBarLayout());
}

void ZYVToolBarCustomizePage::updateButtons()
{
    const QTreeWidgetItem* chosen = available_->currentItem();
    const QString id = chosen ? chosen->data(0, kCommandIdRole).toString() : QString();
    // The same test as in addSelected(), which repeats it because a double click gets there
    // without the button.
    add_->setEnabled(!id.isEmpty() && !toolBarLayout().contains(id));
    const int row = layout_->currentRow();
    remove_->setEnabled(row >= 0);
    up_->setEnabled(row > 0);
    // In a list of three, row 2 is the last: 2 + 1 < 3 is false, so it cannot move down.
    down_->setEnabled(row >= 0 && row + 1 < layout_->count());
}

#include "moc_zyvtoolbarcustomizepage.cpp"
