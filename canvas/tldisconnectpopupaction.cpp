/*
 * Offers to reverse one finished step, which it watches through a guarded pointer because the step
 * may be deleted while the pop-up still exists.
 */
#include "canvas/tldisconnectpopupaction.h"

#include "document/documentcontroller.h"
#include "operations/tlreverseoperation.h"
#include "wsmodel/tlsuperdoc.h"

#include <memory>

TLDisconnectPopupAction::TLDisconnectPopupAction(TLSuperDocOperation* step, QObject* parent)
    : QZYVAction(QStringLiteral(":/images/disconnect_link.svg"), tr("Undo Automatic Connections"),
                 QStringLiteral("disconnect"), parent),
      step_(step)
{
    setToolTip(tr("Undo Automatic Connections"));
    // Its own pop-up's key: a Space typed anywhere else in the window is no undo.
    setShortcut(QKeySequence(Qt::Key_Space));
    setShortcutContext(Qt::WidgetShortcut);
    connect(this, &QAction::triggered, this, &TLDisconnectPopupAction::disconnectStep);
}

// This hides the action but does not show it again: a step that becomes reversible once more
// enables it, yet it stays hidden.
void TLDisconnectPopupAction::updateState()
{
    const bool possible = TLReverseOperation::canReverse(step_);
    setEnabled(possible);
    if (!possible)
        setVisible(false);
}

void TLDisconnectPopupAction::disconnectStep()
{
    // Asked again here, because the step may have changed since the last updateState(). The action
    // hides below whether or not anything was reversed.
    if (TLReverseOperation::canReverse(step_)) {
        auto reverse = std::make_unique<TLReverseOperation>(step_.data());
        reverse->setDescription(tr("Undo Automatic Connection(s)"));
        DocumentController::executeOperation(std::move(reverse), true);
    }
    setVisible(false);
}

#include "moc_tldisconnectpopupaction.cpp"
