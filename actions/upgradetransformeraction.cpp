/*
 * Both constructors end in init, which stores the document and its parent and decides visibility
 * once, when the action is built. The node is kept by id and looked up again on trigger, so an id
 * that no longer gives a transformer node ends the trigger quietly.
 */
#include "actions/upgradetransformeraction.h"

#include "actions/transformerupgrade.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tltransformernode.h"

UpgradeTransformerAction::UpgradeTransformerAction(TLDoc* doc, unsigned long long nodeId, QObject* parent)
    : QZYVAbstractTriggeredAction(QObject::tr("Upgrade Transformer..."), QString::fromLatin1(kUpgradeTransformerAction),
                                  parent),
      nodeId_(nodeId)
{
    init(doc, nullptr);
}

UpgradeTransformerAction::UpgradeTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent)
    : QZYVAbstractTriggeredAction(QObject::tr("Upgrade Transformer..."), QString::fromLatin1(kUpgradeTransformerAction),
                                  parent),
      nodeId_(nodeId)
{
    init(canvas ? canvas->document() : nullptr, canvas);
}

void UpgradeTransformerAction::init(TLDoc* doc, TLCanvas* canvas)
{
    doc_ = doc;
    superDoc_ = doc ? doc->parent() : nullptr;
    const auto* node = doc ? dynamic_cast<const TLTransformerNode*>(doc->objectWithID(nodeId_)) : nullptr;
    // `node` is null here without a document or when the id belongs to another kind of object;
    // `canvas` is null for the document form.
    setVisible(transformerupgrade::isTransformerUpgradeable(node, canvas, nodeId_, objectName()));
}

void UpgradeTransformerAction::onTriggered()
{
    auto* node = doc_ ? dynamic_cast<TLTransformerNode*>(doc_->objectWithID(nodeId_)) : nullptr;
    // The configuration is checked as well, because the upgrade's target name is read from it.
    if (!node || !node->transformerCfg())
        return;
    transformerupgrade::upgradeSingleTransformer(node, superDoc_, node->transformerCfg()->upgradeTransformerName());
}

#include "moc_upgradetransformeraction.cpp"
