/*
 * Writes a workspace, or a selection of it, as Graphviz dot text in two forms: a bare one with
 * sizes for dot to lay out, and a labelled one for an AI chat to read. Construction collects the
 * nodes, their rectangles and the annotations that travel with them; both exports then work from
 * that collection and read the links from the document. Nodes are sorted into the smallest
 * container that holds them, which becomes a dot cluster. The layout export may replace the
 * collected rectangles and the origin although it is const, so positions computed by dot belong to
 * the rectangles of the latest such export.
 */
#include "graphvizexporter.h"

#include "tlannotationnode.h"
#include "tlbookmarknode.h"
#include "tlcommentnode.h"
#include "tldoc.h"
#include "tlfeatlink.h"
#include "tlfeatport.h"
#include "tlfeaturetype.h"
#include "tlloopnode.h"
#include "tlrecordnode.h"
#include "tlsubdocionode.h"
#include "tltransformernode.h"

#include <QtCore/QSet>

#include <algorithm>

namespace ui::wksp::model {

namespace {

QString graphvizNumber(double value)
{
    return QString::number(value, 'g', 6);
}

// A text for a double-quoted dot string.
QString graphvizQuoted(const QString& text)
{
    // Quotes and backslashes are escaped, a line feed becomes the two characters \n, and a
    // carriage return is dropped, so a CR LF pair gives one line break.
    QString out;
    out.reserve(text.size() + 2);
    out.append(QLatin1Char('"'));
    for (QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out.append(QLatin1Char('\\'));
        if (c == QLatin1Char('\n'))
            out.append(QStringLiteral("\\n"));
        else if (c == QLatin1Char('\r'))
            continue;
        else
            out.append(c);
    }
    out.append(QLatin1Char('"'));
    return out;
}

// False only for an annotation whose anchor exists in the document: it follows its anchor and gets
// no place of its own. One whose anchor is gone counts as free and is laid out like other nodes.
bool graphvizLaidOut(const TLNode* node)
{
    if (auto* a = dynamic_cast<const TLAnnotationNode*>(node))
        return a->anchorID() == TLObject::INVALID_ID || !a->document() || !a->document()->contains(a->anchorID());
    return true;
}

QString graphvizKind(const TLNode* node)
{
    if (auto* t = dynamic_cast<const TLTransformerNode*>(node))
        return t->transformerKind() == TLTransformerNode::OrdinaryTransformer ? QStringLiteral("transformer")
                                                                              : QStringLiteral("custom transformer");
    if (auto* r = dynamic_cast<const TLRecordNode*>(node))
        return r->isSourceNode() ? QStringLiteral("reader feature type") : QStringLiteral("writer feature type");
    if (auto* io = dynamic_cast<const TLSubDocIONode*>(node))
        return io->ioType() == TLSubDocIONode::Input ? QStringLiteral("input") : QStringLiteral("output");
    if (dynamic_cast<const TLLoopNode*>(node))
        return QStringLiteral("loop");
    if (dynamic_cast<const TLBookmarkNode*>(node))
        return QStringLiteral("bookmark");
    return QStringLiteral("annotation");
}

} // namespace

GraphVizExporter::GraphVizExporter(TLDoc* doc, const QList<const TLObjProps*>& selection) : doc_(doc)
{
    // Null entries are skipped; a list left empty by that selects the whole document, as an empty
    // selection does.
    QList<TLObjectID> ids;
    for (const TLObjProps* p : selection)
        if (p)
            ids.append(p->objectID());
    collect(ids);
}

GraphVizExporter::GraphVizExporter(TLDoc* doc, const QList<TLObjectID>& selection) : doc_(doc)
{
    collect(selection);
}

void GraphVizExporter::collect(const QList<TLObjectID>& selection)
{
    if (!doc_)
        return;
    // Taken from the ids as given, not from those found: a selection of unknown ids exports no
    // nodes rather than the whole document.
    whole_ = selection.isEmpty();
    // Holds top-level objects, so choosing a port chooses its node. The container loop below walks
    // a copy of the set, because inserting into a QSet while iterating over it invalidates the
    // iterators.
    QSet<TLObjectID> chosen;
    for (TLObjectID id : selection)
        if (TLObject* o = doc_->objectWithID(id))
            chosen.insert(o->topLevelObject()->id());
    // A chosen container brings what it holds.
    for (TLObjectID id : QList<TLObjectID>(chosen.cbegin(), chosen.cend()))
        if (auto* c = dynamic_cast<TLContainerNode*>(doc_->objectWithID(id)))
            for (TLObject* inner : c->containedObjects())
                chosen.insert(inner->id());
    for (TLNode* node : doc_->getNodes()) {
        if (!whole_ && !chosen.contains(node->id()))
            continue;
        if (!graphvizLaidOut(node))
            continue;
        // The three collections are filled together: objects_ keeps the document's order for the
        // output, nodes_ answers whether an id is exported. Both must be complete before the
        // annotation loop below, which looks up anchors in nodes_.
        objects_.append(node);
        nodes_.insert(node->id(), node);
        rects_.insert(node->id(), node->bounds());
    }
    // Annotations anchored to the parts of a node move with it.
    for (TLCommentNode* c : doc_->getComments())
        if (auto* a = dynamic_cast<TLAnnotationNode*>(c))
            if (TLObject* anchor = doc_->objectWithID(a->anchorID()); anchor && anchor->parentObject())
                if (auto* node = dynamic_cast<TLNode*>(anchor->topLevelObject()); node && nodes_.contains(node->id()))
                    further_[node].append(a);
    findOrigin();
}

// The origin is the smallest left and the smallest top over all rectangles, which need not come
// from one node: top-left corners (10, 50) and (30, 20) give (10, 20). With no objects the origin
// stays as it was.
void GraphVizExporter::findOrigin() const
{
    bool first = true;
    for (TLNode* node : std::as_const(objects_)) {
        const QRectF r = rects_.value(node->id()).normalized();
        // The first rectangle replaces the origin instead of being compared with it, so a value
        // from an earlier run cannot survive a recalculation.
        origin_ = first ? r.topLeft() : QPointF(std::min(origin_.x(), r.left()), std::min(origin_.y(), r.top()));
        first = false;
    }
}

TLContainerNode* GraphVizExporter::clusterOf(const TLNode* node) const
{
    // The smallest laid-out container holding the node.
    TLContainerNode* best = nullptr;
    for (TLNode* candidate : objects_) {
        auto* c = dynamic_cast<TLContainerNode*>(candidate);
        if (!c || c == node)
            continue;
        if (!c->containedObjects().contains(const_cast<TLNode*>(node)))
            continue;
        if (!best
            || std::abs(c->size().width() * c->size().height())
                < std::abs(best->size().width() * best->size().height()))
            best = c;
    }
    return best;
}

// Node pairs for the layout, one for each direction: three links from A to B give one edge, and a
// link from B to A adds another. Links within one node are left out.
QList<QPair<TLObjectID, TLObjectID>> GraphVizExporter::edges() const
{
    QList<QPair<TLObjectID, TLObjectID>> result;
    QSet<QPair<TLObjectID, TLObjectID>> seen;
    for (TLFeatLink* link : doc_->featureLinks()) {
        const TLFeatPort* from = link->fromPort();
        const TLFeatPort* to = link->toPort();
        if (!from || !to)
            continue;
        const TLObjectID a = from->topLevelObject()->id();
        const TLObjectID b = to->topLevelObject()->id();
        if (a == b || !nodes_.contains(a) || !nodes_.contains(b))
            continue;
        if (dynamic_cast<TLContainerNode*>(nodes_.value(a)) || dynamic_cast<TLContainerNode*>(nodes_.value(b)))
            continue; // clusters are not ends of edges
        const QPair<TLObjectID, TLObjectID> edge{a, b};
        if (!seen.contains(edge)) {
            seen.insert(edge);
            result.append(edge);
        }
    }
    return result;
}

GraphVizExporter::Clusters GraphVizExporter::clusters() const
{
    // The smallest laid-out container of each node, as clusterOf finds it, worked out in one pass over
    // the containers' contents rather than a pass over every object for each node.
    QHash<const TLNode*, TLContainerNode*> smallest;
    const auto area = [](const TLContainerNode* c) { return std::abs(c->size().width() * c->size().height()); };
    for (TLNode* candidate : objects_) {
        auto* c = dynamic_cast<TLContainerNode*>(candidate);
        if (!c)
            continue;
        for (TLObject* member : c->containedObjects()) {
            auto* node = dynamic_cast<TLNode*>(member);
            if (!node || node == c)
                continue;
            const auto it = smallest.find(node);
            // Only a strictly smaller area replaces the container found so far, so on a tie the
            // earlier one in objects_ stays, as in clusterOf. A node inside a 400 x 300 and a 100
            // x 50 container goes to the second (5000 against 120000).
            if (it == smallest.end())
                smallest.insert(node, c);
            else if (area(c) < area(it.value()))
                it.value() = c;
        }
    }
    Clusters result;
    for (TLNode* node : objects_) {
        // Containers are listed flat and never become members, even when one lies inside another,
        // so clusters are not nested in the output.
        if (auto* c = dynamic_cast<TLContainerNode*>(node)) {
            result.containers.append(c);
            continue;
        }
        if (TLContainerNode* c = smallest.value(node))
            result.members[c->id()].append(node);
        else
            result.loose.append(node);
    }
    return result;
}

QString GraphVizExporter::exportForAutoLayout(const RectCallback& rectangle) const
{
    QString out;
    out += QStringLiteral("digraph workspace {\n");
    out += QStringLiteral("\tgraph [nodesep=0.5, rankdir=LR, ranksep=1.0, splines=false];\n");
    out += QStringLiteral("\tnode [shape=box];\n");
    // The rectangles as shown, each with all that is drawn for its node (its attributes too): dot is
    // told their sizes, and its positions are read against them.
    if (rectangle) {
        for (TLNode* node : std::as_const(objects_)) {
            const std::optional<QRectF> shown = rectangle(node, true);
            // Without a usable rectangle the node keeps the one it already has.
            if (!shown || shown->isEmpty())
                continue;
            // The callback's rectangle is relative to the node's location with y counted
            // downwards, while the workspace counts y upwards. A node at (100, 200) with left -5,
            // top -10 and size 50 x 30 is stored from (95, 210) with height -30, which normalizes
            // to y 180 to 210.
            const QPointF at = node->location();
            rects_.insert(node->id(), QRectF(QPointF(at.x() + shown->left(), at.y() - shown->top()),
                                             QSizeF(shown->width(), -shown->height())));
        }
        // The origin derives from the rectangles just replaced and has to follow them.
        findOrigin();
    }
    auto size = [&](const TLNode* node) {
        // Normalized because stored heights may be negative. Dot takes inches, 72 units each: 144
        // wide and 36 high gives width=2, height=0.5. The minimum of 1 unit keeps a flat node from
        // having no size.
        const QRectF n = rects_.value(node->id()).normalized();
        return QStringLiteral("[height=%1, width=%2]")
            .arg(graphvizNumber(std::max(n.height(), 1.0) / 72.0), graphvizNumber(std::max(n.width(), 1.0) / 72.0));
    };
    // The names bind in the order in which Clusters declares its members, so reordering that
    // struct changes what they mean here.
    const auto [members, loose, clusters] = this->clusters();
    for (TLContainerNode* c : clusters) {
        const QList<TLNode*> inside = members.value(c->id());
        if (inside.isEmpty())
            continue; // dot draws no empty cluster; the container keeps its place
        out += QStringLiteral("\tsubgraph cluster_%1 {\n").arg(c->id());
        for (TLNode* node : inside)
            out += QStringLiteral("\t\t%1 %2;\n").arg(node->id()).arg(size(node));
        out += QStringLiteral("\t}\n");
    }
    for (TLNode* node : loose)
        out += QStringLiteral("\t%1 %2;\n").arg(node->id()).arg(size(node));
    // Each end has been declared above, in a cluster or loose; dot would create a new default node
    // for an id it had not seen.
    for (const auto& [a, b] : edges())
        out += QStringLiteral("\t%1 -> %2;\n").arg(a).arg(b);
    out += QStringLiteral("}\n");
    return out;
}

QString GraphVizExporter::exportForAiChat(const TextConverter& convert) const
{
    auto text = [&](const QString& s) { return convert ? convert(s) : s; };
    QString out;
    out += QStringLiteral("digraph %1 {\n").arg(graphvizQuoted(doc_ ? doc_->title() : QString()));
    out += QStringLiteral("\tnode [shape=box];\n");
    const auto [members, loose, clusters] = this->clusters();
    auto describe = [&](const TLNode* node) {
        QString label;
        if (auto* t = dynamic_cast<const TLTransformerNode*>(node))
            label = text(t->name()) + QStringLiteral("\n(") + t->transformerTypeName() + QLatin1Char(')');
        else if (auto* c = dynamic_cast<const TLCommentNode*>(node))
            label = text(c->text());
        else
            label = text(node->name());
        // Both texts go into one arg call, so a "%2" inside a label is not taken for a
        // placeholder. Below, the attributes are likewise put in last.
        QString attributes =
            QStringLiteral("label=%1, kind=%2").arg(graphvizQuoted(label), graphvizQuoted(graphvizKind(node)));
        if (dynamic_cast<const TLCommentNode*>(node))
            attributes += QStringLiteral(", shape=note");
        if (!node->isEnabled())
            attributes += QStringLiteral(", style=dashed, disabled=true");
        return QStringLiteral("%1 [%2];\n").arg(node->id()).arg(attributes);
    };
    for (TLContainerNode* c : clusters) {
        out += QStringLiteral("\tsubgraph cluster_%1 {\n").arg(c->id());
        out += QStringLiteral("\t\tlabel=%1;\n").arg(graphvizQuoted(text(c->name())));
        out += QStringLiteral("\t\tkind=%1;\n").arg(graphvizQuoted(graphvizKind(c)));
        for (TLNode* node : members.value(c->id()))
            out += QStringLiteral("\t\t") + describe(node);
        out += QStringLiteral("\t}\n");
    }
    for (TLNode* node : loose)
        out += QLatin1Char('\t') + describe(node);
    // Links, labelled with the feature types they join.
    for (TLFeatLink* link : doc_ ? doc_->featureLinks() : QList<TLFeatLink*>()) {
        // Unlike edges(), this writes a line for each link, parallel ones too, since each carries
        // its own names and enabled state.
        const TLFeatPort* from = link->fromPort();
        const TLFeatPort* to = link->toPort();
        if (!from || !to || !nodes_.contains(from->topLevelObject()->id())
            || !nodes_.contains(to->topLevelObject()->id()))
            continue;
        // A port without a feature type is labelled with its own name.
        const QString fromName = from->featureType() ? from->featureType()->name() : from->name();
        const QString toName = to->featureType() ? to->featureType()->name() : to->name();
        out += QStringLiteral("\t%1 -> %2 [label=%3%4];\n")
                   .arg(from->topLevelObject()->id())
                   .arg(to->topLevelObject()->id())
                   .arg(graphvizQuoted(text(fromName) + QStringLiteral(" -> ") + text(toName)),
                        link->isEnabled() ? QString() : QStringLiteral(", style=dashed, disabled=true"));
    }
    // Annotations that belong to a node.
    for (TLCommentNode* c : doc_ ? doc_->getComments() : QList<TLCommentNode*>()) {
        auto* a = dynamic_cast<TLAnnotationNode*>(c);
        // Laid-out annotations were already described among the nodes; only anchored ones are left
        // for this loop.
        if (!a || graphvizLaidOut(a))
            continue;
        const TLObject* anchor = doc_->objectWithID(a->anchorID());
        // The anchor may be a part of a node, so its top-level object decides whether the
        // annotation is exported and where the dotted line ends.
        if (!anchor || !nodes_.contains(anchor->topLevelObject()->id()))
            continue;
        out += QLatin1Char('\t') + describe(a);
        out += QStringLiteral("\t%1 -> %2 [style=dotted, arrowhead=none, kind=\"annotates\"];\n")
                   .arg(a->id())
                   .arg(anchor->topLevelObject()->id());
    }
    out += QStringLiteral("}\n");
    return out;
}

} // namespace ui::wksp::model
