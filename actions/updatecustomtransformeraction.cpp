/*
 * Brings a custom transformer up to its latest definition, in one of two ways. The constructor
 * finds the node and decides between them, showing the command only when there is something newer.
 * On the trigger an embedded definition is read again inside a scoped operation, while a linked
 * one is upgraded instance by instance through a compound operation. Both ways end in one undo
 * step.
 */
#include "updatecustomtransformeraction.h"

#include "actions/customtransformerinstances.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "document/tlsuperdocscopedoperation.h"
#include "operations/transformerupgradeoperation.h"
#include "toolkit/throwable.h"
#include "widgets/qzyvmessagebox.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

namespace {

// The catalogue's newest version of a linked definition, when it is newer than `cfg` and of its kind.
const TransformerCfg* updatecustomNewer(const TransformerCfg* cfg)
{
    if (!cfg || !cfg->isLinked())
        return nullptr;
    const TransformerCfg* newest = TransformerMgr::instance().getTransformer(cfg->getName(), ITransformerMgr::NEWEST_VERSION);
    // Both version and kind must fit: with version 2 in use, a version 3 of the same kind is
    // returned, while another version 2 or a version 3 of a different kind gives null.
    return newest && newest->getVersion() > cfg->getVersion() && newest->transformerType() == cfg->transformerType()
        ? newest
        : nullptr;
}

// A null result means "not embedded", and callers use it to choose between the two ways.
TLSubDoc* updatecustomEmbedded(const TLTransformerNode* node)
{
    return node && node->transformerKind() == TLTransformerNode::CustomTransformer ? node->subDocument() : nullptr;
}

} // namespace

UpdateCustomTransformerAction::UpdateCustomTransformerAction(TLCanvas* canvas, unsigned long long nodeId,
                                                             QObject* parent)
    : QZYVAbstractTriggeredAction(tr("Re&load Latest Version"), QStringLiteral("UpdateTransformer"), parent)
{
    // Hidden until a reason to show it is found, so the early return below leaves no dead entry in
    // the menu.
    setVisible(false);
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    TLNode* found = doc ? doc->nodeWithID(nodeId) : nullptr;
    if (found && found->objectType() == TLObjProps::Transformer)
        node_ = dynamic_cast<TLTransformerNode*>(found);
    if (!node_)
        return;
    // The embedded case is decided here alone and keeps the text given above; the linked test must
    // not run after it.
    if (const TLSubDoc* sub = updatecustomEmbedded(node_)) {
        setVisible(sub->isUpgradable());
        return;
    }
    if (updatecustomNewer(node_->transformerCfg())) {
        setText(tr("U&pgrade To Latest Version"));
        setVisible(true);
    }
}

void UpdateCustomTransformerAction::onTriggered()
{
    if (!node_)
        return;
    // Tested in the same order as in the constructor, so the command does what its text announced.
    if (updatecustomEmbedded(node_))
        reloadEmbedded();
    else if (node_->transformerCfg() && node_->transformerCfg()->isLinked())
        upgradeLinked();
}

void UpdateCustomTransformerAction::reloadEmbedded()
{
    // The caller has already checked that this is not null.
    TLSubDoc* sub = updatecustomEmbedded(node_);
    TLSuperDoc* superDoc = sub->parent();
    // The scope lives inside the try block, so it is closed before the handler opens its message
    // box.
    try {
        // The copy is one for all of its uses: read once, the ports of every use follow it.
        TLSuperDocScopedOperation scope(tr("Update Transformer"), node_->document(), superDoc);
        sub->upgrade();
    } catch (const vxk::Exception& error) {
        // The copy stays as it was, and the empty step is not recorded.
        QZYVMessageBox::showError(TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr, error.message(),
                                  {.title = tr("Update Transformer")});
    }
}

void UpdateCustomTransformerAction::upgradeLinked()
{
    const TransformerCfg* cfg = node_->transformerCfg();
    TLSuperDoc* superDoc = node_->superDocument();
    if (!superDoc)
        return;
    // No value means the user backed out of the question, and then nothing is changed.
    const std::optional<QList<TLTransformerNode*>> chosen = customtransformer::chooseInstances(
        node_, customtransformer::linkedInstances(superDoc, cfg),
        tr("Found more than one instance of this version of this transformer."),
        tr("Do you wish to upgrade all instances of transformer '%0' version '%1' to the latest version?")
            .replace(QLatin1String("%0"), cfg->getName())
            .replace(QLatin1String("%1"), QString::number(cfg->getVersion())));
    // The newest version is looked up again once the question is answered, since the composed
    // operations rely on there being one.
    if (!chosen || !updatecustomNewer(node_->transformerCfg()))
        return;
    // Each use takes its own copy of the newest version, its values carried over and its ports
    // following the new version's.
    auto* step = new TLSuperDocCompoundOperation(*superDoc);
    step->setDescription(tr("Update Transformer"));
    // One operation per chosen node, gathered in a single step so that one undo takes them all
    // back.
    for (TLTransformerNode* node : *chosen)
        step->addOperation(composeSingleTransformerUpgradeOperation(*superDoc, node, nullptr));
    step->execute(false);
}

#include "moc_updatecustomtransformeraction.cpp"
