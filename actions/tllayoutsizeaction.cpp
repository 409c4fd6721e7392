#include "actions/tllayoutsizeaction.h"

#include "app/tldoctracker.h"
#include "canvas/tlcanvas.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <algorithm>

TLLayoutSizeAction::TLLayoutSizeAction(TLResizeType type, QObject* trackerSource, QObject* parent,
                                       const QList<TLObjProps*>& objects)
    : TLTriggeredSelectionAction(QString(), trackerSource, 1, parent, objects),
      IAddToToolBarAction(true),
      resizeType_(type)
{
    const bool one = objects.size() == 1;
    if (type == TLResizeToText) {
        setObjectName(QStringLiteral("ToolsSizeToText"));
        setText(tr("&Text Width"));
        setToolTip(one ? tr("Set Width to Fit Text") : tr("Set Widths to Fit Text and Match"));
    } else if (type == TLResizeMinimum) {
        setObjectName(QStringLiteral("ToolsSizeFixed"));
        setText(tr("&Minimum Width"));
        setToolTip(one ? tr("Set Width to Minimum") : tr("Set Widths to Match"));
    }
    updateState();
}

void TLLayoutSizeAction::onTriggered(const QList<TLObjProps*>& objects)
{
    TLCanvas* canvas = tracker()->currentCanvas();
    if (!canvas || (resizeType_ != TLResizeToText && resizeType_ != TLResizeMinimum))
        return;
    // The width each node wants, then the widest of them for all.
    QList<const TLObjProps*> nodes;
    double width = 0;
    for (const TLObjProps* object : objects) {
        const TLTopLevelGraphicsItem* top = isNodeObject(object) ? topLevelItem(canvas, object) : nullptr;
        const TLComponentContainerItem* container = top ? top->container() : nullptr;
        const QRectF wanted =
            container ? container->preferredPrimaryBannerRect(resizeType_ == TLResizeMinimum, false) : QRectF();
        if (wanted.width() <= 0)
            continue;
        nodes.append(object);
        width = std::max(width, wanted.width());
    }
    QHash<unsigned long long, QVariant> sizes;
    for (const TLObjProps* object : std::as_const(nodes))
        sizes.insert(object->objectID(), QSizeF(width, object->size().height()));
    executeBoundingBoxes(sizes);
}

#include "moc_tllayoutsizeaction.cpp"
