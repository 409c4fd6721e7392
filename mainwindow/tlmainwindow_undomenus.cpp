// The drop-down menus of the toolbar's Undo and Redo buttons: filled from the edit history each time
// they open, so that one click goes back (or forward) several steps.
#include "mainwindow/tlmainwindow.h"

#include "commands/tlcommandcontext.h"
#include "mainwindow/tltoolbarmanager.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperation.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QMenu>

namespace {

// Up to 50 items are asked for because most of the list may be skipped: the first five positions
// get an entry in any case, later ones need a description given by the user.
constexpr int kItemsAsked = 50;
constexpr int kAlwaysListed = 5;
// With the five above, a menu holds at most 15 item entries.
constexpr int kFurtherListed = 10;
constexpr int kLongestText = 100;

// The item's own description, else its operation's (none without an operation).
QString itemLabel(const TLSuperDocOperationItem* item)
{
    // The user's text wins. An empty result is allowed and means that the caller has to find a
    // label itself.
    if (!item->userDescription().isEmpty())
        return item->userDescription();
    return item->operation() ? item->description() : QString();
}

} // namespace

// The menus are filled on aboutToShow, so they match the history at that moment.
// Qt::UniqueConnection lets this run more than once: a repeated connection is refused, and an
// opening fills the menu once.
void TLMainWindow::setupUndoRedoMenus()
{
    if (!toolBarManager_)
        return;
    if (QMenu* undo = toolBarManager_->getMenuForButton(QStringLiteral("EditUndo")))
        connect(undo, &QMenu::aboutToShow, this, &TLMainWindow::updateUndo, Qt::UniqueConnection);
    if (QMenu* redo = toolBarManager_->getMenuForButton(QStringLiteral("EditRedo")))
        connect(redo, &QMenu::aboutToShow, this, &TLMainWindow::updateRedo, Qt::UniqueConnection);
}

void TLMainWindow::updateUndo()
{
    QMenu* menu = toolBarManager_ ? toolBarManager_->getMenuForButton(QStringLiteral("EditUndo")) : nullptr;
    if (!menu)
        return;
    const TLSuperDocOperationStack* stack = tlcommand::editableStackFor(this);
    const QList<TLSuperDocOperationItem*> items =
        stack && stack->model() ? stack->model()->getLastNUndoItems(kItemsAsked) : QList<TLSuperDocOperationItem*>();
    // The callback takes a single step and tells whether another may be tried. It looks the stack
    // up again at each call, because the click comes later than the filling.
    populateUndoRedoMenu(menu, items, QStringLiteral("EditQuickUndo"), tr("Back to: %0"), [this](quint64 serial) {
        TLSuperDocOperationStack* current = tlcommand::editableStackFor(this);
        const int row = current && current->model() ? current->model()->rowOfItem(serial) : -1;
        // Rows below index() are done, the others are undone. With index 7 and the item in row 4,
        // steps that lower the index by one reach 6, 5 and 4; then 4 >= 4 ends the run, with the
        // item itself undone.
        if (row < 0 || row >= current->index())
            return false;
        // An undo that leaves the index where it was must report false, or the loop in the entry's
        // handler would never end.
        const int before = current->index();
        current->undoLast();
        return current->index() != before;
    });
}

void TLMainWindow::updateRedo()
{
    QMenu* menu = toolBarManager_ ? toolBarManager_->getMenuForButton(QStringLiteral("EditRedo")) : nullptr;
    if (!menu)
        return;
    const TLSuperDocOperationStack* stack = tlcommand::editableStackFor(this);
    const QList<TLSuperDocOperationItem*> items =
        stack && stack->model() ? stack->model()->getNextNRedoItems(kItemsAsked) : QList<TLSuperDocOperationItem*>();
    populateUndoRedoMenu(menu, items, QStringLiteral("EditQuickRedo"), tr("Jump to: %0"), [this](quint64 serial) {
        TLSuperDocOperationStack* current = tlcommand::editableStackFor(this);
        const int row = current && current->model() ? current->model()->rowOfItem(serial) : -1;
        // The mirror of the undo test: rows from index() on wait for redo. From index 4 an item in
        // row 6 is reached at index 7, where 6 < 7 ends the run with that item redone.
        if (row < 0 || row < current->index())
            return false;
        const int before = current->index();
        current->redoLast();
        return current->index() != before;
    });
}

void TLMainWindow::populateUndoRedoMenu(QMenu* undoRedoMenu, const QList<TLSuperDocOperationItem*>& undoRedoList,
                                        const QString& itemNameBase, const QString& itemDescPattern,
                                        const UndoRedoStep& singleUndoRedoActionCallback)
{
    if (!undoRedoMenu)
        return;
    // The entries of the last opening are children of the menu; the edit-history command is not.
    for (QAction* old : undoRedoMenu->actions()) {
        // Taken out of the menu first, then deleted only if the menu owns it. Separators made by
        // addSeparator() belong to the menu too and go the same way.
        undoRedoMenu->removeAction(old);
        if (old->parent() == undoRedoMenu)
            delete old;
    }
    int further = 0;
    // The index counts list positions, not entries, so null and skipped items use up positions as
    // well.
    for (int i = 0; i < undoRedoList.size() && further < kFurtherListed; ++i) {
        const TLSuperDocOperationItem* item = undoRedoList.at(i);
        if (!item)
            continue;
        // Past the fifth position only the user's own description counts, and items without one
        // are left out. The object name keeps the list position: index 7 gives number 8 even if 5
        // and 6 were skipped.
        QString label = i < kAlwaysListed ? itemLabel(item) : item->userDescription();
        if (i >= kAlwaysListed && label.isEmpty())
            continue;
        if (label.isEmpty()) {
            const TLSuperDoc* doc = tlcommand::activeDocument();
            label = tr("Open %0").replace(QLatin1String("%0"), doc ? doc->workspaceTitle() : QString());
        }
        auto* entry = new QAction(undoRedoMenu);
        entry->setObjectName(itemNameBase + QString::number(i + 1));
        setPopupMenuDescription(undoRedoMenu, entry, QString(itemDescPattern).replace(QLatin1String("%0"), label));
        // Bound to its item rather than to a count of steps: when the history has changed since the
        // menu opened, the entry still stops at its own item, and does nothing once that item is gone.
        const quint64 serial = item->serial();
        // Callback and serial are captured by value, since the parameters are gone when the entry
        // is clicked.
        connect(entry, &QAction::triggered, this, [singleUndoRedoActionCallback, serial] {
            while (singleUndoRedoActionCallback(serial)) {
            }
        });
        if (i >= kAlwaysListed) {
            // Set before the first further entry only, so a short list ends without a stray line.
            if (further == 0)
                undoRedoMenu->addSeparator();
            ++further;
        }
        undoRedoMenu->addAction(entry);
    }
    addHistoryToPopupMenu(undoRedoMenu);
}

void TLMainWindow::setPopupMenuDescription(QMenu*, QAction* action, const QString& fullDescription)
{
    if (!action)
        return;
    // Exactly 100 characters still fit. A longer text keeps its beginning and end: 49 + 3 dots +
    // 48 = 100, with the whole text in the tool tip.
    if (fullDescription.size() <= kLongestText)
        action->setText(fullDescription);
    else
        action->setText(fullDescription.left(49) + QStringLiteral("...") + fullDescription.right(48));
    action->setToolTip(fullDescription);
}

// Puts the Edit menu's own action at the end, found by its object name. The action is shared, not
// copied, so its parent stays another object and the next filling removes it without deleting it.
// Without a match no separator is added either.
void TLMainWindow::addHistoryToPopupMenu(QMenu* menu)
{
    if (!menu || !editMenu_)
        return;
    for (QAction* entry : editMenu_->actions()) {
        if (entry->objectName().contains(QLatin1String("undo view"))) {
            menu->addSeparator();
            menu->addAction(entry);
            return;
        }
    }
}
