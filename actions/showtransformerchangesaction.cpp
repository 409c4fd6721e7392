/*
 * Looks the node up by identifier on each trigger, so a node deleted meanwhile ends the action
 * quietly, then builds its change log and shows it in the help viewer.
 */
#include "showtransformerchangesaction.h"

#include "catalogue/transformercfg.h"
#include "widgets/qzyvhelpassistant.h"
#include "widgets/qzyvhelpengine.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

ShowTransformerChangesAction::ShowTransformerChangesAction(TLDoc* doc, unsigned long long nodeId, QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Show Changes"), QStringLiteral("ShowTransformerChanges"), parent),
      doc_(doc),
      nodeId_(nodeId)
{
}

void ShowTransformerChangesAction::onTriggered()
{
    if (!doc_ || nodeId_ == TLObject::INVALID_ID)
        return;
    const auto* node = dynamic_cast<const TLTransformerNode*>(doc_->objectWithID(nodeId_));
    if (!node || !node->transformerCfg())
        return;
    const TransformerChangeLog log = TransformerCfg::transformerChangeLog(node->transformerCfg());
    // The generated page has to be registered under its keyword before the viewer is asked for
    // that keyword.
    QZYVHelpEngine::instance().addKeywordForHtml(log.keyword, log.html);
    QZYVHelpAssistant::instance()->showHelp(log.keyword);
}

#include "moc_showtransformerchangesaction.cpp"
