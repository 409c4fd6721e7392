/*
 * Spaces the selected nodes evenly along one axis between the outer edges of the first and the
 * last. The items are sorted by position, the room left over by their sizes is split into equal
 * gaps, and a cursor walks through them handing out new positions. The other coordinate of each
 * item is kept, and the moves are applied together at the end.
 */
#include "actions/tllayoutspreadaction.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <algorithm>

TLLayoutSpreadAction::TLLayoutSpreadAction(Qt::Orientation orientation, QObject* trackerSource, QObject* parent,
                                           const QList<TLObjProps*>& objects)
    : TLTriggeredSelectionAction(QString(), trackerSource, 2, parent, objects),
      IAddToToolBarAction(true),
      orientation_(orientation)
{
    if (orientation == Qt::Horizontal) {
        setObjectName(QStringLiteral("ToolsSpreadHorizontally"));
        setText(tr("&Horizontal"));
        setToolTip(tr("Spread Horizontally"));
        setStatusTip(tr("Arrange objects so they are evenly spaced left to right"));
        setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kAlignSpreadHorizontal)));
    } else {
        setObjectName(QStringLiteral("ToolsSpreadVertically"));
        setText(tr("&Vertical"));
        setToolTip(tr("Spread Vertically"));
        setStatusTip(tr("Arrange objects so they are evenly spaced top to bottom"));
        setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(qzyvres::Icon::kAlignSpreadVertical)));
    }
    updateState();
}

void TLLayoutSpreadAction::onTriggered(const QList<TLObjProps*>& objects)
{
    TLCanvas* canvas = tracker()->currentCanvas();
    if (!canvas)
        return;
    QList<TLTopLevelGraphicsItem*> items;
    for (const TLObjProps* object : objects) {
        if (!isNodeObject(object))
            continue;
        // An item found for more than one object is taken once; twice it would count its size
        // double and distort the gaps.
        if (TLTopLevelGraphicsItem* item = topLevelItem(canvas, object); item && !items.contains(item))
            items.append(item);
    }
    if (items.isEmpty())
        return;
    const bool horizontal = orientation_ == Qt::Horizontal;
    std::sort(items.begin(), items.end(), [horizontal](const QGraphicsItem* a, const QGraphicsItem* b) {
        return horizontal ? a->scenePos().x() < b->scenePos().x() : a->scenePos().y() < b->scenePos().y();
    });
    // Edges are those of the drawn items, so that the first keeps its place and the last its far edge
    // even where an item draws beyond its position (ports, decorations).
    const QPointF start = items.first()->sceneBoundingRect().topLeft();
    const QPointF end = items.last()->sceneBoundingRect().bottomRight();
    // Both axes are computed, though only the chosen one is used. Items 10, 20 and 30 wide
    // spanning 0 to 100 leave 40 free, so the gap is 20 and they start at 0, 30 and 70. Where the
    // sizes exceed the span the gap is negative and the items overlap evenly.
    QPointF free = end - start;
    for (const QGraphicsItem* item : std::as_const(items)) {
        const QSizeF size = item->sceneBoundingRect().size();
        free -= QPointF(size.width(), size.height());
    }
    // A single item has no gap, and the test avoids dividing by zero; it then keeps its place.
    const QPointF gap = items.size() >= 2 ? free / double(items.size() - 1) : QPointF();

    TLGraphicsItemDelegate* delegate = canvas->graphicsDelegate();
    QHash<unsigned long long, QVariant> moves;
    QPointF cur = start;
    for (TLTopLevelGraphicsItem* item : std::as_const(items)) {
        QPointF p = item->pos();
        // The cursor marks the edge of the drawn rectangle, so the distance from there to the
        // item's position is added back.
        const QPointF offset = item->pos() - item->sceneBoundingRect().topLeft();
        if (horizontal)
            p.setX(cur.x() + offset.x());
        else
            p.setY(cur.y() + offset.y());
        moves.insert(item->id(), delegate ? delegate->mapToDoc(p) : canvas->mapToDocument(p));
        const QSizeF size = item->sceneBoundingRect().size();
        cur += QPointF(size.width(), size.height()) + gap;
    }
    executeBoundingBoxes(moves);
}

#include "moc_tllayoutspreadaction.cpp"
