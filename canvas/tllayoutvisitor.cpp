/*
 * Turns a breadth-first, downstream walk of the network into layout requests, naming each node by
 * its id and choosing the rule from the anchors the base visitor offers at that step.
 */
#include "canvas/tllayoutvisitor.h"

#include "wsmodel/tllayout.h"

TLLayoutVisitor::TLLayoutVisitor(TLLayout* layout)
    : TLNetworkVisitor(BreadthFirst, TLNetworkNode::Downstream, TLNetworkNode::NoConnectionFlags), layout_(layout)
{ }

TLLayoutVisitor::~TLLayoutVisitor() = default;

bool TLLayoutVisitor::visit(TLNetworkNode* node)
{
    // A null layout or node queues nothing, yet gives the same answer as a placed node.
    if (!layout_ || !node)
        return true;
    // The first anchor wins when both are set; the second is asked only without it.
    if (TLNetworkNode* above = firstAnchor()) {
        layout_->layoutObject(node->id(), layout_->createRule(TLLayout::PlacementRule,
                                                              QVariant::fromValue(TLLayoutAnchor(TLLayout::Below, above->id()))));
    } else if (TLNetworkNode* before = secondAnchor()) {
        layout_->layoutObject(node->id(), layout_->createRule(TLLayout::PlacementRule,
                                                              QVariant::fromValue(TLLayoutAnchor(TLLayout::RightOf, before->id()))));
    } else {
        // A node without an anchor gets two requests, since each alignment rule carries one
        // alignment with its one margin.
        layout_->layoutObject(node->id(),
                              layout_->createRule(TLLayout::AlignmentRule,
                                                  QVariant::fromValue(TLLayoutAlignment(TLLayout::Alignment3,
                                                                                        TLLayout::MarginBelowObjects))));
        layout_->layoutObject(node->id(), layout_->createRule(TLLayout::AlignmentRule,
                                                              QVariant::fromValue(TLLayoutAlignment(
                                                                  TLLayout::Alignment1, TLLayout::MarginLeft))));
    }
    return true;
}
