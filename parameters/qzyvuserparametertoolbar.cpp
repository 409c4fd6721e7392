/*
 * Creates the actions, wires them to the builder and to the dialog's operation stack, and keeps
 * their enabled state current. Clipboard and stack changes lead to updateState(), as do selection
 * changes connected by the dialog. While the undo and redo lock is set, updateState() and
 * enableUndoAndRedoOnly() both return without touching anything, so the dialog must clear the lock
 * before it calls either. The context menu shares the same action objects and therefore the same
 * state.
 */
#include "parameters/qzyvuserparametertoolbar.h"

#include "parameters/qzyvuserparametermgr.h"
#include "params/userparametermime.h"
#include "prompter/qzyvguibuildercontroller.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "uicore/qzyvapplicationoperation.h"
#include "uicore/qzyvapplicationoperationstack.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QToolButton>

// The dialog must already have its builder and its stack, since both are read and connected here.
QZYVUserParameterToolBar::QZYVUserParameterToolBar(QZYVUserParameterMgr& dialog, QWidget* parent)
    : QToolBar(parent),
      dialog_(dialog)
{
    setObjectName(QStringLiteral("tbarUserParameterToolbar"));
    setIconSize(QSize(16, 16));
    QZYVGuiBuilderController* controller = dialog_.controller();

    insert_ = makeAction(tr("Insert"), {QKeySequence(tr("Ctrl+I"))}, qzyvres::Icon::kGenericAdd,
                         QStringLiteral("add"));
    insertMenu_ = new QMenu(this);
    insert_->setMenu(insertMenu_);
    // The menu is filled each time it is about to show, so its entries come from the builder at
    // that moment.
    connect(insertMenu_, &QMenu::aboutToShow, this, [this, controller] { controller->populateAddMenu(insertMenu_); });
    // With InstantPopup a click on the button opens the menu and does not trigger the action.
    if (auto* button = qobject_cast<QToolButton*>(widgetForAction(insert_)))
        button->setPopupMode(QToolButton::InstantPopup);
    // This serves the shortcut, which triggers the action without a click. The menu opens at the
    // button's lower left corner: for a button 24 high, at its point (0, 24).
    connect(insert_, &QAction::triggered, this, [this] {
        if (QWidget* button = widgetForAction(insert_))
            insertMenu_->popup(button->mapToGlobal(QPoint(0, button->height())));
    });
    addSeparator();
    moveUp_ = makeAction(tr("Move Up"), {QKeySequence(tr("Ctrl+Up"))}, qzyvres::Icon::kUpChevronTable,
                         QStringLiteral("moveUp"));
    moveDown_ = makeAction(tr("Move Down"), {QKeySequence(tr("Ctrl+Down"))}, qzyvres::Icon::kDownChevronTable,
                           QStringLiteral("moveDown"));
    moveTop_ = makeAction(tr("Move to Top"), {QKeySequence(tr("Ctrl+Shift+Up"))}, qzyvres::Icon::kGenericMoveTop,
                          QStringLiteral("moveToTop"));
    moveBottom_ = makeAction(tr("Move to Bottom"), {QKeySequence(tr("Ctrl+Shift+Down"))},
                             qzyvres::Icon::kGenericMoveBottom,
                             QStringLiteral("moveToBottom"));
    // Passing the builder as the context object ends these connections when the builder is
    // deleted, so the captured pointer is not used after that.
    connect(moveUp_, &QAction::triggered, controller,
            [controller] { controller->onMoveSelectedParameters(QZYVApplicationOperation::MoveUp); });
    connect(moveDown_, &QAction::triggered, controller,
            [controller] { controller->onMoveSelectedParameters(QZYVApplicationOperation::MoveDown); });
    connect(moveTop_, &QAction::triggered, controller,
            [controller] { controller->onMoveSelectedParameters(QZYVApplicationOperation::MoveTop); });
    connect(moveBottom_, &QAction::triggered, controller,
            [controller] { controller->onMoveSelectedParameters(QZYVApplicationOperation::MoveBottom); });
    addSeparator();
    cut_ = makeAction(tr("Cut"), QKeySequence::keyBindings(QKeySequence::Cut), qzyvres::Icon::kGenericCut,
                      QStringLiteral("cut"));
    copy_ = makeAction(tr("Copy"), QKeySequence::keyBindings(QKeySequence::Copy), qzyvres::Icon::kGenericCopy,
                       QStringLiteral("copy"));
    paste_ = makeAction(tr("Paste"), QKeySequence::keyBindings(QKeySequence::Paste), qzyvres::Icon::kGenericPaste,
                        QStringLiteral("paste"));
    undo_ = makeAction(tr("Undo"), QKeySequence::keyBindings(QKeySequence::Undo), qzyvres::Icon::kGenericUndo,
                       QStringLiteral("undo"));
    redo_ = makeAction(tr("Redo"), QKeySequence::keyBindings(QKeySequence::Redo), qzyvres::Icon::kGenericRedo,
                       QStringLiteral("redo"));
    connect(cut_, &QAction::triggered, controller, &QZYVGuiBuilderController::onCutSelectedParameters);
    connect(copy_, &QAction::triggered, controller, &QZYVGuiBuilderController::onCopySelectedParameters);
    connect(paste_, &QAction::triggered, controller, &QZYVGuiBuilderController::onPasteParameters);
    QZYVApplicationOperationStack* stack = dialog_.operationStack();
    connect(undo_, &QAction::triggered, stack, &QZYVApplicationOperationStack::undo);
    connect(redo_, &QAction::triggered, stack, &QZYVApplicationOperationStack::redo);
    addSeparator();
    // Backspace is added to the platform's own delete keys. It goes last because the tool tip
    // shows the first shortcut.
    QList<QKeySequence> deleteKeys = QKeySequence::keyBindings(QKeySequence::Delete);
    deleteKeys.append(QKeySequence(Qt::Key_Backspace));
    delete_ = makeAction(tr("Delete"), deleteKeys, qzyvres::Icon::kGenericDelete, QStringLiteral("delete"));
    connect(delete_, &QAction::triggered, controller, &QZYVGuiBuilderController::onDeleteSelectedParameters);

    // The actions that need a selection. The list must be filled before the first updateState()
    // below; Insert, Paste, Undo and Redo are left out because they follow other conditions.
    selectionActions_ = {moveUp_, moveDown_, moveTop_, moveBottom_, cut_, copy_, delete_};
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &QZYVUserParameterToolBar::updateState);
    connect(stack, &QZYVApplicationOperationStack::stackChanged, this, &QZYVUserParameterToolBar::updateState);
    updateState();
}

QAction* QZYVUserParameterToolBar::makeAction(const QString& text, const QList<QKeySequence>& keys, const char* icon,
                                              const QString& name)
{
    // Each command shows its icon, with its text and shortcut in its tool tip: the bar fits beside the list.
    QAction* action = addAction(QZYVResourceManager::getResourceIcon(QString::fromLatin1(icon)), text);
    action->setShortcuts(keys);
    // The keys act only while the focus is in a widget that has the action or in a child of it, so
    // other windows keep them.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setObjectName(name);
    // The tool tip is built from the shortcuts, so they have to be set by now.
    setTooltipToIncludeShortcut(action);
    return action;
}

void QZYVUserParameterToolBar::setTooltipToIncludeShortcut(QAction* action)
{
    // Only the first shortcut is shown, in the portable spelling, as in "Insert (Ctrl+I)".
    const QString key = action->shortcuts().isEmpty() ? QString()
                                                       : action->shortcuts().first().toString(QKeySequence::PortableText);
    action->setToolTip(action->text() + QStringLiteral(" (") + key + QLatin1Char(')'));
}

void QZYVUserParameterToolBar::updateState()
{
    // Under the lock the state set by enableUndoAndRedoOnly() is kept, whichever signal arrives.
    if (undoRedoOnly_)
        return;
    QZYVGuiBuilderController* controller = dialog_.controller();
    insert_->setEnabled(true);
    const bool selected = !controller->selectedParameters().isEmpty();
    for (QAction* action : std::as_const(selectionActions_))
        action->setEnabled(selected);
    if (selected) {
        // The allowed moves are a bit mask that narrows the general enabling above. If it holds
        // just MoveDown and MoveBottom, Move Up and Move to Top are disabled again.
        const int moves = controller->allowedSelectionMoves();
        moveUp_->setEnabled(moves & QZYVApplicationOperation::MoveUp);
        moveDown_->setEnabled(moves & QZYVApplicationOperation::MoveDown);
        moveTop_->setEnabled(moves & QZYVApplicationOperation::MoveTop);
        moveBottom_->setEnabled(moves & QZYVApplicationOperation::MoveBottom);
    }
    // Paste depends on the clipboard's content alone and works without a selection.
    paste_->setEnabled(
        ui::param::model::userparametermime::mimeDataContainsParameters(QApplication::clipboard()->mimeData()));
    undo_->setEnabled(dialog_.operationStack()->canUndo());
    redo_->setEnabled(dialog_.operationStack()->canRedo());
}

// Sets the state once and does not lock it; the caller sets the lock afterwards, or the next
// updateState() would undo this.
void QZYVUserParameterToolBar::enableUndoAndRedoOnly()
{
    if (undoRedoOnly_)
        return;
    undo_->setEnabled(dialog_.operationStack()->canUndo());
    redo_->setEnabled(dialog_.operationStack()->canRedo());
    for (QAction* action : {insert_, cut_, copy_, paste_, delete_, moveUp_, moveDown_, moveTop_, moveBottom_})
        action->setEnabled(false);
}

QMenu* QZYVUserParameterToolBar::getMenu()
{
    // Refreshes the entries before they are shown. Under the lock this has no effect, and the menu
    // offers just what the toolbar does.
    updateState();
    auto* menu = new QMenu;
    for (QAction* action : actions()) {
        if (action->isSeparator())
            menu->addSeparator();
        else
            menu->addAction(action);
    }
    return menu;
}

#include "moc_qzyvuserparametertoolbar.cpp"
