/*
 * Connects a transformer's outputs to a writer's feature types, matched by name. The trigger asks
 * for the writer, and addConnections then goes through the output ports and queues operations in a
 * compound step, which is executed as a whole. Because addConnections only reads the document, the
 * lookup for a later output does not see what an earlier one will create.
 */
#include "actions/autoconnecttransformeraction.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "dialogs/qzyvautoconnectdlg.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/duplicateondestinationoperation.h"
#include "operations/quickconnectoperation.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

namespace {

// Whether one of the nodes the port already feeds is `target` or has it downstream.
bool alreadyReaches(const TLFeatPort* port, const TLRecordNode* target)
{
    // Looks one connection ahead and leaves the rest of the path to isDownstream. A port whose
    // parent is not a network node is skipped.
    for (const TLFeatPort* other : port->connectedPorts()) {
        const auto* next = dynamic_cast<const TLNetworkNode*>(other->parentNode());
        if (next && (next == target || target->isDownstream(next)))
            return true;
    }
    return false;
}

} // namespace

AutoConnectTransformerAction::AutoConnectTransformerAction(TLCanvas* canvas, unsigned long long nodeId, QObject* parent)
    : TLCanvasAction(tr("Auto C&onnect..."), QStringLiteral("AutoConnectTransformerAction"),
                     TLCanvasActionTargets::parentOr(parent, canvas)),
      nodeId_(nodeId)
{
    editTargets().setCanvas(canvas);
    editTargets().setIds({nodeId});
    finishSetup();
}

// Resolves the identifier at each call, so the result is null once the node is deleted.
TLTransformerNode* AutoConnectTransformerAction::node() const
{
    const TLDoc* doc = targets().document();
    return doc ? dynamic_cast<TLTransformerNode*>(doc->objectWithID(nodeId_)) : nullptr;
}

int AutoConnectTransformerAction::addConnections(TLSuperDocCompoundOperation* into, TLTransformerNode* transformer,
                                                 const QString& writerKey, const TLRecordNode* clone)
{
    // Without a step, a transformer or a main document nothing is queued and the result is 0.
    TLMainDoc* main = transformer && transformer->document() ? transformer->document()->parent()->mainDocument() : nullptr;
    if (!into || !main)
        return 0;
    const RecordNodeMgr* registry = main->recordNodeMgr();
    // Say the writer has an unconnected A with an input, another writer has B, and no C exists.
    // Outputs A, B and C then give a connection to A, a copy of B, and a copy of the template
    // named C: 3 operations, or 2 without a template.
    int added = 0;
    for (const TLFeatureType* output : transformer->featureTypes(TLObjProps::OutputPort)) {
        TLFeatPort* port = output->port();
        if (!port)
            continue;
        const QString name = output->name();
        if (TLRecordNode* found = registry->findNode(writerKey, name)) {
            // A feature type already on the writer is not duplicated: when it is reached already
            // or has no input, the output is passed over. This also ensures that inputs().first()
            // below has an element.
            if (alreadyReaches(port, found) || found->inputs().isEmpty())
                continue;
            into->addOperation(new QuickConnectOperation(main, port, found->inputs().first(), {}));
            ++added;
            continue;
        }
        // No feature type of that name on the writer: one of that name elsewhere, else the template.
        const TLRecordNode* source = registry->findNode(QString(), name);
        if (!source)
            source = clone;
        if (!source)
            continue;
        into->addOperation(new DuplicateOnDestinationOperation(main, source->id(), writerKey, name, port->id()));
        ++added;
    }
    return added;
}

void AutoConnectTransformerAction::onTriggered()
{
    TLTransformerNode* transformer = node();
    TLDoc* doc = transformer ? transformer->document() : nullptr;
    TLMainDoc* main = doc ? doc->parent()->mainDocument() : nullptr;
    // Only a transformer of the main document connects to its writers.
    if (!main || doc != main)
        return;
    QZYVAutoConnectDlg dialog(main, TLApp::instance_ ? TLApp::instance_->getMainParent() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog may have been open a long time: the transformer is looked up again.
    transformer = node();
    TLSuperDocCompoundOperation* step = transformer ? targets().newCompound() : nullptr;
    if (!step)
        return;
    // The dialog is closed but still in scope, so its choices can be read here.
    addConnections(step, transformer, dialog.writerKeyword(), dialog.cloneFeatureType());
    TLCanvasActionTargets::execute(step, tr("Auto Connect Transformer"));
}

#include "moc_autoconnecttransformeraction.cpp"
