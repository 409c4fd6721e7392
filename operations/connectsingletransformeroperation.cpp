/*
 * Splits the targets in two: the middle one goes to the base insertion, which places and connects
 * the new node, and the rest wait in others_. The overridden addNode() lets the base insert first,
 * because the extra links need the new transformer's input port.
 */
#include "operations/connectsingletransformeroperation.h"

#include "operations/quickconnectoperation.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlport.h"
#include "wsmodel/tltransformernode.h"

#include <memory>

unsigned long long ConnectSingleTransformerOperation::middleTarget(const QList<unsigned long long>& targets)
{
    // Of four targets this takes index 2, the third; of five also index 2. An empty list gives 0.
    return targets.isEmpty() ? 0 : targets.at(targets.size() / 2);
}

ConnectSingleTransformerOperation::ConnectSingleTransformerOperation(TLDoc* doc, const QString& name, bool embedded,
                                                                     const QList<unsigned long long>& targets,
                                                                     ConnectType connectType)
    : TransformerInsertOperation(doc, name, embedded, kNewestVersion,
                                 targets.isEmpty() ? QList<unsigned long long>{}
                                                   : QList<unsigned long long>{middleTarget(targets)},
                                 TLLayout::NoPlacement, true, false, QPointF()),
      others_(targets)
{
    // Must use the same index as middleTarget(), or the middle port would be linked twice and
    // another not at all.
    if (!others_.isEmpty())
        others_.removeAt(others_.size() / 2);
    setConnectType(connectType);
}

TLNode* ConnectSingleTransformerOperation::addNode(TLDoc* doc, TLLayout* layout)
{
    TLNode* node = TransformerInsertOperation::addNode(doc, layout);
    auto* transformer = dynamic_cast<TLTransformerNode*>(node);
    // A node without inputs stays inserted, with no extra links.
    if (!transformer || transformer->inputs().isEmpty())
        return node;
    TLFeatPort* input = transformer->inputs().first();
    for (unsigned long long id : std::as_const(others_)) {
        auto* port = dynamic_cast<TLPort*>(doc->objectWithID(id));
        // Ids that are gone or are not feature or attribute ports are passed over; the others
        // still get their link.
        if (port && (unsigned(port->objectType()) & (TLObjProps::FeaturePort | TLObjProps::AttributePort)))
            addExtraOperation(std::make_unique<QuickConnectOperation>(doc, port, input));
    }
    return node;
}

#include "moc_connectsingletransformeroperation.cpp"
