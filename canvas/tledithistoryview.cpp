/*
 * Shows the edit history of one operation stack beside a screenshot and keeps the panel's actions
 * wired to the current stack. The constructor builds what outlasts a stack: the splitter with a
 * placeholder in slot 0, the actions and the restored splitter state. setOperationStack then puts
 * a new list view into slot 0 for each new stack and moves the jump, undo, redo and clear
 * connections over. Until its first call operationView_ is null, which the description actions and
 * event() check for. The destructor saves the splitter state.
 */
#include "canvas/tledithistoryview.h"

#include "canvas/tlsuperdocoperationview.h"
#include "commands/tleditredoaction.h"
#include "commands/tleditundoaction.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvkeyeventequiv.h"
#include "widgets/qzyvlabel.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QAction>
#include <QKeyEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kHistoryStatesGroup = QStringLiteral("Window States");
const QString kHistorySplitterKey = QStringLiteral("HistorySplitterState");

} // namespace

TLEditHistoryView::TLEditHistoryView(QWidget* parent)
    : QWidget(parent),
      screenshotLabel_(new QZYVLabel(QStringLiteral("HistoryOperationScreenshot"), this)),
      splitter_(new QSplitter(Qt::Horizontal)),
      jumpToAction_(new QAction(tr("Jump To"), this)),
      undoAction_(new TLEditUndoAction(this)),
      redoAction_(new TLEditRedoAction(this)),
      clearAction_(new QAction(tr("Clear Edit History"), this)),
      editDescriptionAction_(new QAction(tr("Edit Description"), this)),
      resetDescriptionAction_(new QAction(tr("Reset Description"), this))
{
    setObjectName(QStringLiteral("EditHistoryView"));
    setWindowTitle(tr("Edit History"));
    screenshotLabel_->setAlignment(Qt::AlignCenter);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(screenshotLabel_);
    scroll->setAlignment(Qt::AlignCenter);
    // The placeholder holds slot 0 so that the saved sizes restore onto two widgets and
    // setOperationStack has something to replace.
    splitter_->addWidget(new QWidget);
    splitter_->addWidget(scroll);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter_);
    {
        // The settings object is owned here and dies with the block, so the group needs no
        // endGroup. With no saved value the splitter keeps its default sizes.
        const std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings());
        settings->beginGroup(kHistoryStatesGroup);
        const QVariant state = settings->value(kHistorySplitterKey);
        if (state.isValid())
            splitter_->restoreState(state.toByteArray());
    }

    jumpToAction_->setObjectName(QStringLiteral("HistoryJumpTo"));
    clearAction_->setObjectName(QStringLiteral("HistoryClear"));
    editDescriptionAction_->setObjectName(QStringLiteral("HistoryEditDescription"));
    resetDescriptionAction_->setObjectName(QStringLiteral("HistoryResetDescription"));
    editDescriptionAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // Ctrl+E is also the canvas's enable/disable key: the panel's own only acts within the panel.
    editDescriptionAction_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Qt fires these two by itself only when the panel widget has the focus; with the focus in a
    // child such as the list, event() matches their keys instead.
    undoAction_->setShortcutContext(Qt::WidgetShortcut);
    redoAction_->setShortcutContext(Qt::WidgetShortcut);
    const auto separator = [this] {
        auto* line = new QAction(this);
        line->setSeparator(true);
        return line;
    };
    addActions({jumpToAction_, separator(), undoAction_, redoAction_, separator(), clearAction_, separator(),
                editDescriptionAction_, resetDescriptionAction_});
    // Both description handlers read operationView_ when triggered, so they follow a change of
    // stack without being reconnected.
    connect(editDescriptionAction_, &QAction::triggered, this, [this] {
        if (operationView_)
            operationView_->editCurrentItemUserDescription();
    });
    connect(resetDescriptionAction_, &QAction::triggered, this, [this] {
        if (operationView_)
            operationView_->clearCurrentItemUserDescription();
    });
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

TLEditHistoryView::~TLEditHistoryView()
{
    const std::unique_ptr<QSettings> settings(ui::core::SettingsManager::getTrellanSettings());
    settings->beginGroup(kHistoryStatesGroup);
    settings->setValue(kHistorySplitterKey, splitter_->saveState());
}

void TLEditHistoryView::setOperationStack(TLSuperDocOperationStack* operationStack)
{
    // A null stack leaves the present history in view. operationStack_ is a guarded pointer: once
    // its stack is destroyed it reads as null, and the next stack is accepted.
    if (!operationStack || (operationStack_ && operationStack_ == operationStack))
        return;
    if (operationStack_)
        disconnect(operationStack_, nullptr, this, nullptr);
    for (QObject* action : {static_cast<QObject*>(jumpToAction_), static_cast<QObject*>(undoAction_),
                            static_cast<QObject*>(redoAction_), static_cast<QObject*>(clearAction_)})
        if (operationStack_)
            disconnect(operationStack_, nullptr, action, nullptr);
    // These connections lead to the previous view and stack. Left in place, one click on Clear
    // Edit History would reset the old stack along with the new one.
    disconnect(jumpToAction_, &QAction::triggered, nullptr, nullptr);
    disconnect(clearAction_, &QAction::triggered, nullptr, nullptr);
    operationStack_ = operationStack;

    auto* view = new TLSuperDocOperationView(*operationStack, this);
    connect(view, &TLSuperDocOperationView::updateScreenshot, screenshotLabel_, &QLabel::setPixmap);
    view->setEditTriggers(QAbstractItemView::SelectedClicked);
    // The new view takes over the geometry of the widget it replaces, so the user's split survives
    // a change of stack. QSplitter gives up the replaced widget, so it has to be deleted here.
    if (QWidget* replaced = splitter_->replaceWidget(0, view))
        replaced->deleteLater();
    operationView_ = view;

    connect(jumpToAction_, &QAction::triggered, view, &TLSuperDocOperationView::switchToSelectedItem);
    connect(clearAction_, &QAction::triggered, operationStack, &TLSuperDocOperationStack::reset);
    connect(operationStack, &TLSuperDocOperationStack::canUndoChanged, jumpToAction_, &QAction::setEnabled);
    connect(operationStack, &TLSuperDocOperationStack::canUndoChanged, undoAction_, &TLEditUndoAction::updateState);
    connect(operationStack, &TLSuperDocOperationStack::canRedoChanged, redoAction_, &TLEditRedoAction::updateState);
    connect(operationStack, &TLSuperDocOperationStack::canUndoChanged, clearAction_, &QAction::setEnabled);
}

void TLEditHistoryView::updateActions()
{
    undoAction_->updateState();
    redoAction_->updateState();
}

void TLEditHistoryView::onDockLocationChanged(Qt::DockWidgetArea area)
{
    // Any other area, such as none while the dock floats, keeps the present orientation.
    if (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea)
        splitter_->setOrientation(Qt::Vertical);
    else if (area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea)
        splitter_->setOrientation(Qt::Horizontal);
}

bool TLEditHistoryView::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        // Set just before QWidget::event opens the menu, so the entries match the step current at
        // that moment: editing needs a current step, resetting needs a description to remove.
        editDescriptionAction_->setEnabled(operationView_ && operationView_->currentIndex().isValid());
        resetDescriptionAction_->setEnabled(operationView_ && !operationView_->currentItemUserDescription().isEmpty());
    } else if (event->type() == QEvent::ShortcutOverride) {
        // While the panel has the focus its own shortcuts win over the application's.
        auto* key = static_cast<QKeyEvent*>(event);
        for (QAction* action : actions())
            for (const QKeySequence& shortcut : action->shortcuts())
                if (isKeyEventEquiv(shortcut, key)) {
                    // Triggering and accepting at the override stage keeps an application shortcut
                    // on the same key from running as well. The first match ends the search, so
                    // one key event runs one action.
                    action->activate(QAction::Trigger);
                    event->accept();
                    return true;
                }
    }
    return QWidget::event(event);
}

#include "moc_tledithistoryview.cpp"
