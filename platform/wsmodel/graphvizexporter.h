// The graph of a document (or of chosen objects) in the language of Graphviz's dot: for laying
// the canvas out automatically (node names are decimal object ids, bookmarks and loops are
// subgraphs named "cluster_" and their id, sizes in inches) and, with names and kinds, for the
// assistant. Annotations anchored to a node move with it and are not laid out themselves.
#pragma once

#include "tlobjprops.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>

#include <functional>
#include <optional>

class TLDoc;
class TLNode;
class TLContainerNode;

namespace ui::wksp::model {

class GraphVizExporter
{
public:
    // A node's rectangle as shown; with `whole` true, the rectangle of everything drawn for it.
    using RectCallback = std::function<std::optional<QRectF>(const TLNode*, bool)>;
    using TextConverter = std::function<QString(const QString&)>;

    // An empty selection lays out the whole document.
    GraphVizExporter(TLDoc* doc, const QList<const TLObjProps*>& selection);
    GraphVizExporter(TLDoc* doc, const QList<TLObjectID>& selection = {});

    // The nodes and containers to lay out, in id order.
    const QList<TLNode*>& objectsToLayout() const { return objects_; }
    const QHash<TLObjectID, TLNode*>& nodes() const { return nodes_; }
    // Object id to the node's rectangle in document coordinates: its bounds, or, once the graph for the
    // layout is made with a rectangle callback, the rectangle drawn for it (the size dot is told), so
    // that dot's positions are read against the same rectangles.
    const QHash<TLObjectID, QRectF>& rects() const { return rects_; }
    // Annotations anchored to a node's parts, which move with the node.
    const QHash<const TLNode*, QList<TLNode*>>& furtherAnnotations() const { return further_; }
    // Added to every position dot answers: the lower-left corner of the laid-out objects.
    QPointF originOffset() const { return origin_; }
    bool wholeDocument() const { return whole_; }

    // The graph for the layout. With a callback, the rectangles (and the origin offset) become those
    // shown, asked with `whole` true: in the item's own coordinates, y down, at the node's place.
    QString exportForAutoLayout(const RectCallback& rectangle = {}) const;
    QString exportForAiChat(const TextConverter& convert = {}) const;

private:
    // The laid-out objects sorted into containers, the nodes each container holds, and the rest.
    struct Clusters
    {
        QHash<TLObjectID, QList<TLNode*>> members;
        QList<TLNode*> loose;
        QList<TLContainerNode*> containers;
    };

    void collect(const QList<TLObjectID>& selection);
    // The lower-left corner of the laid-out objects' rectangles.
    void findOrigin() const;
    QList<QPair<TLObjectID, TLObjectID>> edges() const;
    TLContainerNode* clusterOf(const TLNode* node) const;
    Clusters clusters() const;

    TLDoc* doc_;
    bool whole_ = true;
    QList<TLNode*> objects_;
    QHash<TLObjectID, TLNode*> nodes_;
    mutable QHash<TLObjectID, QRectF> rects_;
    QHash<const TLNode*, QList<TLNode*>> further_;
    mutable QPointF origin_;
};

} // namespace ui::wksp::model
