// The document's nodes filed by where their bounds begin, so that the nodes inside an area (what a
// bookmark that is not sticky holds) are found among the nodes near it instead of among all nodes.
// The document keeps it up to date as nodes come, go, move and change size.
#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QRectF>


class TLObject;

class TLNodeAreaIndex
{
public:
    void insert(TLObject* node);
    void remove(TLObject* node);
    // The node's bounds changed: it is filed again (nothing happens to a node that is not filed).
    void update(TLObject* node);
    // Room for `nodes` nodes (a document filing all its nodes at once).
    void reserve(qsizetype nodes);
    void clear();

    // The filed nodes whose normalized bounds lie inside `area`, `except` left out, in id order.
    QList<TLObject*> nodesInside(const QRectF& area, const TLObject* except) const;

private:
    // The grid cell of the bounds' top left corner; bounds that are not finite all go to one cell
    // that every look-up reads.
    static quint64 cellOf(const QRectF& bounds);
    static qint64 cellCoordinate(qreal v);
    static quint64 key(qint64 cx, qint64 cy);

    QHash<quint64, QList<TLObject*>> cells_;
    QHash<TLObject*, quint64> cellOfNode_;
};
