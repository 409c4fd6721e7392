/*
 * Turns a group of objects into an operation that inserts a container around them. insertOp
 * collects the ids, adds what is attached to them, keeps those drawn on the canvas and measures
 * their common frame; the subclass then makes the actual operation in createContainerOp. The
 * insertion point is shared state: insertOp moves it to the frame's corner, and onTriggered puts
 * it back afterwards.
 */
#include "commands/tlinsertcontaineraction.h"

#include "canvas/tltoplevelgraphicsitem.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "operations/nodeinsertoperation.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

#include <algorithm>

TLInsertContainerAction::TLInsertContainerAction(const QString& iconKey, const QString& text, const QString& identifier,
                                                 QWidget* target, const QPointF& point,
                                                 const QSet<unsigned long long>& ids, bool useSelection,
                                                 QObject* parent)
    : TLInsertNodeAction(iconKey, text, identifier, target, point, parent),
      ids_(ids),
      useSelection_(useSelection)
{ }

NodeInsertOperation* TLInsertContainerAction::insertOp()
{
    TLCanvas* canvas = this->canvas();
    TLDoc* doc = canvas ? canvas->document() : nullptr;
    if (!doc)
        return nullptr;
    QSet<unsigned long long> members = ids_;
    // Ids given at construction take precedence; the selection is read only when there are none.
    if (members.isEmpty() && useSelection_) {
        for (const TLObjProps* record : canvas->selectedObjects())
            members.insert(record->objectID());
    }
    // The loop runs over a copy because it inserts into members, which could invalidate the
    // iterators. Additions are therefore not visited themselves: an object attached to an attached
    // object is not followed.
    for (unsigned long long id : QSet<unsigned long long>(members)) {
        const TLObject* object = doc->objectWithID(id);
        if (!object)
            continue;
        for (const TLObject* attached : object->attachedObjects())
            members.insert(attached->id());
        if (const auto* note = dynamic_cast<const TLAnnotationNode*>(object)) {
            // A note brings along the object it is anchored to, unless it has no anchor.
            if (note->anchorID() != TLObject::INVALID_ID)
                members.insert(note->anchorID());
        }
    }

    QRectF bounds;
    QList<unsigned long long> kept;
    TLGraphicsItemDelegate* delegate = canvas->graphicsDelegate();
    for (unsigned long long id : std::as_const(members)) {
        TLGraphicsItem* item = delegate ? delegate->graphicsItemForID(id) : nullptr;
        const TLObjProps* record = canvas->objectInfo(id);
        // Objects without an item or a record on this canvas are dropped, as are types from 0x80
        // up. The cast makes a negative type a large number, so it is dropped too.
        if (!item || !record || unsigned(record->objectType()) >= 0x80)
            continue;
        kept.append(id);
        // The whole object, its rows with its banner, as the container will show it inside.
        const TLTopLevelGraphicsItem* top = item->topLevelCanvasItem();
        bounds = bounds.united(top ? top->sceneBoundingRect() : item->sceneBoundingRect());
    }
    // The objects the entry was made for have all gone since: no empty container in their place.
    if (!ids_.isEmpty() && std::none_of(ids_.begin(), ids_.end(), [doc](unsigned long long id) { return doc->objectWithID(id); }))
        return nullptr;
    // A QSet has no dependable order; sorting gives the operation the same list for the same
    // objects.
    std::sort(kept.begin(), kept.end());
    // An empty frame leaves the point as given. It also keeps a null delegate from being used
    // below, since without a delegate no item was found and bounds stayed empty.
    if (bounds.width() > 0 && bounds.height() > 0) {
        const TLGUITheme* theme = TLGUITheme::instance();
        const double horizontal = theme->horizontalSpacer() * horizontalSpacingMultiplier();
        const double vertical = theme->verticalSpacer() * verticalSpacingMultiplier();
        // The top edge moves further to make room for the container's banner. With spacings of 10
        // and 5 and a banner of 20, a frame at (100, 100) of 200 by 80 becomes one at (90, 75) of
        // 220 by 110.
        bounds.adjust(-horizontal, -(theme->bannerHeight(TLObjProps::Container) + vertical), horizontal, vertical);
        setPoint(delegate->mapToDoc(bounds.topLeft()));
    }
    return createContainerOp(kept, bounds.size());
}

void TLInsertContainerAction::onTriggered()
{
    // Remembered because insertOp may overwrite it; otherwise the next trigger would start from
    // the previous container's corner.
    const QPointF given = point();
    executeInsert(insertOp());
    setPoint(given);
}

#include "moc_tlinsertcontaineraction.cpp"
