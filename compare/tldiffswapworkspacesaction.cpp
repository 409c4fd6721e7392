/*
 * Exchanges the paths of the two comparison headers when the action is triggered. The headers are
 * handed in beforehand through setHeaders, and the left document may first be saved through a
 * document controller.
 */
#include "compare/tldiffswapworkspacesaction.h"

#include "app/tlapp.h"
#include "compare/tldiffheader.h"
#include "document/documentcontroller.h"

TLDiffSwapWorkspacesAction::TLDiffSwapWorkspacesAction(QObject* parent)
    : QZYVAbstractTriggeredAction(QStringLiteral(":/images/swap_in_mainmenu.svg"), tr("Swap"),
                                  QStringLiteral("DiffSwap"), parent)
{
    setToolTip(tr("Swap Workspaces"));
}

TLDiffSwapWorkspacesAction::~TLDiffSwapWorkspacesAction() = default;

void TLDiffSwapWorkspacesAction::setHeaders(TLDiffHeader* left, TLDiffHeader* right)
{
    leftHeader_ = left;
    rightHeader_ = right;
}

void TLDiffSwapWorkspacesAction::onTriggered()
{
    // Without both headers there is nothing to exchange, and nobody is asked to save.
    if (!leftHeader_ || !rightHeader_)
        return;
    // The left document's edits are offered for saving first. Cancel stops the swap: going on
    // would compare anew and drop the edits unsaved.
    DocumentController* controller = controller_;
    // A controller set explicitly wins; the application's active one is consulted only while a
    // document is ready. With neither, the swap goes on without a save offer.
    if (!controller && TLApp::instance_ && TLApp::instance_->isDocumentReady())
        controller = TLApp::instance_->activeController();
    if (controller && !controller->saveIfModified())
        return;
    // The left path is kept before it is overwritten: with A and B, the left header gets B and the
    // right one the kept A.
    const QString leftPath = leftHeader_->docPath();
    // Signals of the left header are held back during the half-done state, in which both headers
    // name the same file. Listeners can hear only the right header's change, when the exchange is
    // complete.
    const bool blocked = leftHeader_->blockSignals(true);
    leftHeader_->setDocPath(rightHeader_->docPath());
    // Puts back the earlier blocking state instead of plain false, so a block set by a caller
    // stays in force.
    leftHeader_->blockSignals(blocked);
    rightHeader_->setDocPath(leftPath);
}

#include "moc_tldiffswapworkspacesaction.cpp"
