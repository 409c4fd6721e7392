/*
 * Drives two nested operations, one deleting the link and one inserting the transformer, and makes
 * the two new links itself. The constructor reads the ports, the halfway position and the renames
 * while the link still exists, because later steps can't ask it. Do deletes, inserts, sets the
 * attribute table and connects; undo takes the nested operations back in reverse order. Ports are
 * kept as ids and looked up again on each do.
 */
#include "replacelinkwithtransformeroperation.h"

#include "objectdeleteoperation.h"
#include "transformerinsertoperation.h"
#include "uicore/parsabletext.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tltransformernode.h"

#include <QStringList>

const QString ReplaceLinkWithTransformerOperation::kTransformerConfigParm = QStringLiteral("ATTR_TABLE");

namespace {

TLFeatPort* replacelinkPort(TLDoc* doc, unsigned long long id)
{
    return dynamic_cast<TLFeatPort*>(doc->objectWithID(id));
}

// The first port of the transformer's feature types on one side.
TLFeatPort* replacelinkFirstPort(TLTransformerNode* node, TLObjProps::PortType side)
{
    // A side without feature types gives null, which replacelinkConnect() takes as nothing to
    // connect.
    const QList<TLFeatureType*> types = node->featureTypes(side);
    return types.isEmpty() ? nullptr : types.first()->port();
}

// Makes the link unless one with its learnt id is there already (a redo that brought it back).
void replacelinkConnect(TLDoc* doc, TLFeatPort* from, TLFeatPort* to, unsigned long long& id)
{
    if (!from || !to || (id != TLObject::INVALID_ID && doc->objectWithID(id)))
        return;
    // The first do passes INVALID_ID and stores the id the new link got; a redo passes that stored
    // id, so the link keeps its identity. If no link is made, the id stays as it was.
    if (TLFeatLink* link = doc->addFeatureLink(from->id(), to->id(), id))
        if (id == TLObject::INVALID_ID)
            id = link->id();
}

} // namespace

ReplaceLinkWithTransformerOperation::ReplaceLinkWithTransformerOperation(TLDoc* doc, TLFeatLink* link)
    : TLDocOperation<TLDoc>(doc),
      upstreamLink_(TLObject::INVALID_ID),
      downstreamLink_(TLObject::INVALID_ID)
{
    // A null link leaves both nested operations empty, which do turns into a no-op and undo passes
    // over.
    if (!link)
        return;
    sourcePort_ = link->fromPortId();
    targetPort_ = link->toPortId();
    QPointF position;
    const TLFeatPort* from = link->fromPort();
    const TLFeatPort* to = link->toPort();
    if (from && to && from->networkNode() && to->networkNode()) {
        const QPointF a = from->networkNode()->location();
        const QPointF b = to->networkNode()->location();
        // Nodes at (100, 0) and (300, 80) give (200, 40). If a port or its node is missing, the
        // position stays (0, 0).
        position = a + (b - a) * 0.5;
    }
    QStringList rows;
    for (const TLAttributeLink* attrLink : link->attributeConnections()) {
        const TLAttribute* source = attrLink->fromPort() ? attrLink->fromPort()->attribute() : nullptr;
        const TLAttribute* target = attrLink->toPort() ? attrLink->toPort()->attribute() : nullptr;
        // Attributes of equal name need no rename, and a connection with an unresolved end has no
        // name to write.
        if (!source || !target || source->attributeDef().name == target->attributeDef().name)
            continue;
        // One row is five cells: old name, new name, an empty cell, the type and the action. Rows
        // are joined by the same space as cells, so only the count of five tells where a row ends;
        // two renames make ten cells.
        rows.append(
            ui::core::zyvParsableTextEncodedJoin({source->attributeDef().name, target->attributeDef().name, QString(),
                                                  source->attributeDef().type, QStringLiteral("RENAME_SET_VALUE")},
                                                 QStringLiteral(" ")));
    }
    attributeTable_ = rows.join(QLatin1Char(' '));
    deletion_ = std::make_unique<ObjectDeleteOperation>(doc, QList<unsigned long long>{link->id()}, false);
    insertion_ = std::make_unique<TransformerInsertOperation>(
        doc, QStringLiteral("AttributeManager"), false, TransformerInsertOperation::kNewestVersion,
        QList<unsigned long long>{}, TLLayout::Placement(0), true, false, QPointF(0, 0));
    insertion_->setLocation(position);
}

ReplaceLinkWithTransformerOperation::~ReplaceLinkWithTransformerOperation() = default;

unsigned long long ReplaceLinkWithTransformerOperation::addedTransformerId() const
{
    return insertion_ ? insertion_->addedNodeId() : TLObject::INVALID_ID;
}

void ReplaceLinkWithTransformerOperation::doOperation(TLDoc* doc)
{
    if (!deletion_ || !insertion_) {
        setNoOp(true);
        return;
    }
    deletion_->doOperation();
    insertion_->doOperation();
    auto* transformer = dynamic_cast<TLTransformerNode*>(insertion_->getAddedNode(doc));
    if (!transformer)
        return;
    TLFeatPort* input = replacelinkFirstPort(transformer, TLObjProps::InputPort);
    TLFeatPort* output = replacelinkFirstPort(transformer, TLObjProps::OutputPort);
    // Written only when absent or different, so a redo that brings the transformer back with its
    // table already set leaves it alone.
    if (!transformer->hasParameter(kTransformerConfigParm)
        || transformer->getParameterValue(kTransformerConfigParm) != attributeTable_)
        transformer->setParameterValue(kTransformerConfigParm, attributeTable_, true);
    // Without the source port neither link is made, not even the downstream one; the transformer
    // then stays unconnected.
    if (!replacelinkPort(doc, sourcePort_))
        return;
    replacelinkConnect(doc, replacelinkPort(doc, sourcePort_), input, upstreamLink_);
    replacelinkConnect(doc, output, replacelinkPort(doc, targetPort_), downstreamLink_);
}

void ReplaceLinkWithTransformerOperation::undoOperation(TLDoc*)
{
    if (!deletion_ || !insertion_)
        return;
    insertion_->undoOperation();
    deletion_->undoOperation();
}
