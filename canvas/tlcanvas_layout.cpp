// Laying out a document that has no positions yet (a generated or converted workspace).
#include "canvas/tlcanvas.h"

#include "canvas/tlcanvaslayout.h"
#include "canvas/tllayoutvisitor.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tltransformernode.h"

void TLCanvas::layoutNodes()
{
    if (!document_)
        return;
    // Sources first: feature types and input nodes that are sources, transformers without inputs,
    // then the transformers whose inputs are not connected. The walk reaches the rest of the network
    // from them; the other feature types and output nodes are aligned at the right.
    QList<TLNetworkNode*> start;
    QList<TLNetworkNode*> unconnected;
    QList<TLNetworkNode*> others;
    for (TLRecordNode* node : document_->recordNodes())
        (node->isSourceNode() ? start : others).append(node);
    for (TLSubDocIONode* node : document_->subDocIONodes())
        (node->isSourceNode() ? start : others).append(node);
    for (TLTransformerNode* node : document_->transformerNodes()) {
        if (node->featureTypes(TLObjProps::InputPort).isEmpty())
            start.append(node);
        else if (!node->isConnected())
            unconnected.append(node);
    }
    start += unconnected;

    TLLayout* layout = layout_.get();
    TLLayoutVisitor visitor(layout);
    visitor.traverseNetwork(start);
    if (!layout)
        return;
    TLLayout::Rule* startRule = layout->createRule(
        TLLayout::AlignmentRule, QVariant::fromValue(TLLayoutAlignment(TLLayout::Alignment2, TLLayout::MarginLeft)));
    for (TLNetworkNode* node : std::as_const(start))
        layout->layoutObject(node->id(), startRule);
    TLLayout::Rule* othersRule = layout->createRule(
        TLLayout::AlignmentRule, QVariant::fromValue(TLLayoutAlignment(TLLayout::Alignment1, TLLayout::MarginRight)));
    for (TLNetworkNode* node : std::as_const(others))
        layout->layoutObject(node->id(), othersRule);
}
