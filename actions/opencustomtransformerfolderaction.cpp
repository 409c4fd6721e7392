/*
 * Resolves the node id to a transformer on each updateState call and gives the file path of its
 * linked definition to the base class as the only target.
 */
#include "opencustomtransformerfolderaction.h"

#include "navigatoritemactionsupport.h"

#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

OpenCustomTransformerFolderAction::OpenCustomTransformerFolderAction(TLCanvas* canvas, unsigned long long nodeId,
                                                                     QObject* parent)
    : QZYVOpenFolderAction(parent),
      doc_(canvas ? canvas->document() : nullptr),
      nodeId_(nodeId)
{
    setDialogParent(tlnav::mainParent());
    updateState();
}

void OpenCustomTransformerFolderAction::updateState()
{
    // Hidden and disabled is the starting point, so each early return below leaves the entry that
    // way without further work.
    setVisible(false);
    setEnabled(false);
    if (nodeId_ == TLObject::INVALID_ID || !doc_)
        return;
    const auto* node = dynamic_cast<const TLTransformerNode*>(doc_->objectWithID(nodeId_));
    // A linked custom transformer: its definition lives in a file of its own.
    if (!node || !node->transformerCfg() || !node->transformerCfg()->isLinked())
        return;
    const QString path = node->transformerCfg() ? node->transformerCfg()->getFilePath() : QString();
    setTargets({path});
    // A linked definition with an empty path still shows the entry, but disabled.
    setEnabled(!path.isEmpty());
    setVisible(true);
}

#include "moc_opencustomtransformerfolderaction.cpp"
