/*
 * Moves the selected nodes so that one edge or centre line agrees with that of the first usable
 * node. The constructor picks the texts and icon for its alignment from a table. On a run, the
 * first node with a container sets the target coordinate and stays put, and the others get new
 * positions collected by object id. All moves go to executeBoundingBoxes in one call, so they form
 * a single change.
 */
#include "actions/tllayoutalignaction.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"

#include <optional>

TLLayoutAlignAction::TLLayoutAlignAction(Qt::AlignmentFlag alignment, QObject* trackerSource, QObject* parent,
                                         const QList<TLObjProps*>& objects)
    : TLTriggeredSelectionAction(QString(), trackerSource, 2, parent, objects),
      IAddToToolBarAction(true),
      alignment_(alignment)
{
    struct Kind
    {
        Qt::AlignmentFlag alignment;
        const char* id;
        const char* text;
        const char* tip;
        const char* status;
        const char* icon;
    };
    // The table is static and built once, so its texts are only marked for translation; tr()
    // translates them when an action is constructed. A new alignment needs a row here and a case
    // in both switches of onTriggered.
    static const Kind kinds[] = {
        {Qt::AlignLeft, "ToolsAlignLeft", QT_TR_NOOP("&Left"), QT_TR_NOOP("Align Left"),
         QT_TR_NOOP("Align objects horizontally along their left edge"), qzyvres::Icon::kAlignLeft},
        {Qt::AlignRight, "ToolsAlignRight", QT_TR_NOOP("&Right"), QT_TR_NOOP("Align Right"),
         QT_TR_NOOP("Align objects horizontally along their right edge"), qzyvres::Icon::kAlignRight},
        {Qt::AlignHCenter, "ToolsAlignCentersHorizontally", QT_TR_NOOP("&Center"), QT_TR_NOOP("Align Centers"),
         QT_TR_NOOP("Align objects horizontally along their center"), qzyvres::Icon::kAlignHorizontal},
        {Qt::AlignTop, "ToolsAlignTop", QT_TR_NOOP("&Top"), QT_TR_NOOP("Align Top"),
         QT_TR_NOOP("Align objects vertically along their top edge"), qzyvres::Icon::kAlignTop},
        {Qt::AlignBottom, "ToolsAlignBottom", QT_TR_NOOP("&Bottom"), QT_TR_NOOP("Align Bottom"),
         QT_TR_NOOP("Align objects vertically along their bottom edge"), qzyvres::Icon::kAlignBottom},
        {Qt::AlignVCenter, "ToolsAlignCentersVertically", QT_TR_NOOP("&Middle"), QT_TR_NOOP("Align Middle"),
         QT_TR_NOOP("Align objects vertically along their middle"), qzyvres::Icon::kAlignVertical},
    };
    for (const Kind& kind : kinds) {
        if (kind.alignment != alignment)
            continue;
        setObjectName(QString::fromLatin1(kind.id));
        setText(tr(kind.text));
        setToolTip(tr(kind.tip));
        setStatusTip(tr(kind.status));
        setIcon(QZYVResourceManager::getResourceIcon(QString::fromLatin1(kind.icon)));
    }
    updateState();
}

void TLLayoutAlignAction::onTriggered(const QList<TLObjProps*>& objects)
{
    TLCanvas* canvas = tracker()->currentCanvas();
    if (!canvas)
        return;
    TLGraphicsItemDelegate* delegate = canvas->graphicsDelegate();
    QHash<unsigned long long, QVariant> moves;
    // Stays empty until a node with a container turns up, so skipped objects at the front of the
    // selection do not become the reference.
    std::optional<double> target;
    for (const TLObjProps* object : objects) {
        if (!isNodeObject(object))
            continue;
        TLTopLevelGraphicsItem* top = topLevelItem(canvas, object);
        const TLComponentContainerItem* container = top ? top->container() : nullptr;
        if (!container)
            continue;
        const QRectF r = container->sceneBoundingRect();
        if (!target) {
            switch (alignment_) {
            case Qt::AlignLeft: target = r.left(); break;
            case Qt::AlignRight: target = r.right(); break;
            // AlignHCenter lines nodes up on a horizontal line and thus changes y, while
            // AlignVCenter changes x.
            case Qt::AlignHCenter: target = r.top() + r.height() / 2; break;
            case Qt::AlignTop: target = r.top(); break;
            case Qt::AlignBottom: target = r.bottom(); break;
            case Qt::AlignVCenter: target = r.left() + r.width() / 2; break;
            default: return;
            }
            continue;
        }
        // The target is turned into a new top left corner using the node's own size. With the
        // first right edge at 200, a node 50 wide gets its left edge at 150.
        const double t = *target;
        QPointF topLeft = r.topLeft();
        switch (alignment_) {
        case Qt::AlignLeft: topLeft.setX(t); break;
        case Qt::AlignRight: topLeft.setX(t - r.width()); break;
        case Qt::AlignHCenter: topLeft.setY(t - r.height() / 2); break;
        case Qt::AlignTop: topLeft.setY(t); break;
        case Qt::AlignBottom: topLeft.setY(t - r.height()); break;
        case Qt::AlignVCenter: topLeft.setX(t - r.width() / 2); break;
        default: break;
        }
        // The rectangle is the container's, but the position belongs to the top-level item, so
        // only the shift is carried over. An item at x 90 whose container starts at 100 goes to 30
        // when the container must start at 40.
        const QPointF scenePos = top->scenePos() + (topLeft - r.topLeft());
        moves.insert(object->objectID(), delegate ? delegate->mapToDoc(scenePos) : canvas->mapToDocument(scenePos));
    }
    executeBoundingBoxes(moves);
}

#include "moc_tllayoutalignaction.cpp"
