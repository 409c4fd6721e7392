/*
 * Implements one drawn part of a top-level canvas object: it fetches and caches the object's
 * properties, keeps its highlight up to date and answers mouse, hover and context menu events.
 * Properties are read through objectInfo(), which asks the delegate again only after the cached
 * record has been marked stale. Highlight requests change a stack, and updateHighlight() then
 * derives the highlight item's colours and visibility from that stack. The stack and the context
 * menu live in extras that are allocated on first write. The delegate and the top-level item can
 * both be null, so they are tested before use.
 */
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlcanvas.h"
#include "wsmodel/tlobjpropsrecord.h"

#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsitemdelegate.h"
#include "canvas/tlguitheme.h"
#include "canvas/tlhighlightitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QMetaEnum>

#include <algorithm>
#include <optional>

// Takes ownership of info, which the destructor deletes. Passing null marks the record stale, so
// the first objectInfo() call fetches it. The parent comes from the owner's container, so the item
// is created in its final place; without an owner or container it has no parent.
TLComponentGraphicsItem::TLComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* owner, TLObjProps* info)
    : TLGraphicsItem(owner ? owner->delegate() : nullptr,
                     owner && owner->container() ? owner->container()->parentFor(id) : nullptr),
      id_(id),
      topLevel_(owner),
      infoStale_(info == nullptr),
      info_(info)
{
    // Its moves reach itemChange, where the container holding it learns that its bounds changed.
    setFlags(flags() | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    // Registered last, once id_ and the other fields are set. A subclass's part is not constructed
    // yet at this point, so virtual calls made from here reach this class's versions.
    if (delegate())
        delegate()->mapGraphicsItem(this);
}

// For a part that is given its delegate and parent explicitly instead of taking them from the
// owner's container. It starts with no record, so the first objectInfo() call fetches one.
TLComponentGraphicsItem::TLComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id,
                                                 TLTopLevelGraphicsItem* topLevel, QGraphicsItem* parent)
    : TLGraphicsItem(delegate, parent),
      id_(id),
      topLevel_(topLevel),
      infoStale_(true)
{
    // Its moves reach itemChange, where the container holding it learns that its bounds changed.
    setFlags(flags() | ItemIsFocusable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
    if (delegate)
        delegate->mapGraphicsItem(this);
}

TLComponentGraphicsItem::~TLComponentGraphicsItem()
{
    if (QMenu* menu = contextMenu()) {
        menu->hide();
        delete menu;
    }
    // Unmapped while info_ still exists, so the delegate does not hold a mapping to an item whose
    // record is gone.
    if (delegate())
        delegate()->unmapGraphicsItem(this);
    delete info_;
}

// Returns the cached record, refilling it first when it is stale. The result may be null, and
// callers check for that. The pointer stays owned by this item and should not be kept across a
// refresh.
TLObjProps* TLComponentGraphicsItem::objectInfo() const
{
    if (info_ && !infoStale_)
        return info_;
    // Without a delegate nothing can be fetched, so the last record, stale or null, is the best
    // answer.
    if (!delegate())
        return info_;
    ++infoRevision_;
    // When the delegate reports failure the record stays stale, so the next call asks again
    // instead of settling for this result.
    infoStale_ = !delegate()->makeGraphicInfo(id_, info_);
    return info_;
}

// Fetches the record again and tells whether it now reads differently. It returns true whenever
// the two cannot be compared: the old record was already stale or of another class, or the new one
// is missing or of another class. False therefore means a comparison was made and found no
// difference.
bool TLComponentGraphicsItem::refillRecord()
{
    const auto* held = infoStale_ ? nullptr : dynamic_cast<const TLObjPropsRecord*>(info_);
    // A copy by value, because the refetch is handed info_ itself and the old contents may not
    // outlive it.
    std::optional<TLObjPropsRecord> before;
    if (held)
        before.emplace(*held);
    infoStale_ = true;
    if (topLevel_)
        topLevel_->forgetOwnZValue();
    const auto* after = dynamic_cast<const TLObjPropsRecord*>(objectInfo());
    return !before || !after || !after->readsSameAs(*before);
}

TLGraphicsItem* TLComponentGraphicsItem::primaryItem() const
{
    return topLevel_ ? topLevel_->primaryItem() : nullptr;
}

void TLComponentGraphicsItem::prepareForRefresh(TLObjProps::Modifications bits)
{
    // With KeepObjectInfo set the cached record and the owner's z value survive. Otherwise the
    // revision rises here and again at the fetch in objectInfo(), so compare revisions for
    // equality only and do not count refreshes by them.
    if (!(bits & TLObjProps::KeepObjectInfo)) {
        infoStale_ = true;
        ++infoRevision_;
        if (topLevel_)
            topLevel_->forgetOwnZValue();
    }
    TLGraphicsItem::prepareForRefresh(bits);
    TLObjProps* info = objectInfo();
    // The subclass hook runs before the signal, so listeners find the item already adjusted to the
    // new record.
    infoRefreshed();
    Q_EMIT infoChanged(info);
    update();
}

bool TLComponentGraphicsItem::componentEnabled() const
{
    const TLObjProps* info = objectInfo();
    return info && info->property(TLObjProps::EnabledProperty).toBool();
}

QString TLComponentGraphicsItem::bannerTitle() const
{
    const TLObjProps* info = objectInfo();
    return info ? info->title() : QString();
}

const TLHighlightStack& TLComponentGraphicsItem::highlights() const
{
    // One shared empty stack lets an item that was never highlighted be read without allocating
    // its extras.
    static const TLHighlightStack none;
    return extras_ ? extras_->highlights : none;
}

TLComponentGraphicsItem::Extras& TLComponentGraphicsItem::extras()
{
    if (!extras_)
        extras_ = std::make_unique<Extras>();
    return *extras_;
}

QString TLComponentGraphicsItem::highlightType() const
{
    return highlights().topName();
}

void TLComponentGraphicsItem::pushHighlight(TLObjProps::HighlightType type)
{
    extras().highlights.push(type);
    updateHighlight();
}

void TLComponentGraphicsItem::popHighlight()
{
    // Testing extras_ directly, not through extras(), keeps a pop on an untouched item from
    // allocating anything.
    if (extras_ && extras_->highlights.pop())
        updateHighlight();
}

void TLComponentGraphicsItem::setDiffHighlight(TLObjProps::HighlightType type)
{
    extras().highlights.setDiff(type);
    updateHighlight();
}

void TLComponentGraphicsItem::clearDiffHighlight()
{
    if (extras_ && extras_->highlights.clearDiff())
        updateHighlight();
}

void TLComponentGraphicsItem::showHighlight(bool show, TLObjProps::HighlightType type)
{
    highlightShown_ = type != TLObjProps::NormalHover;
    extras().highlights.show(show, type);
    updateHighlight();
}

// Brings the highlight item in line with the stack, and has to follow each change to it. An empty
// stack hides the item but keeps it for reuse.
void TLComponentGraphicsItem::updateHighlight()
{
    const TLHighlightStack& highlights = this->highlights();
    if (highlights.isEmpty()) {
        if (highlightItem_)
            highlightItem_->setShown(false);
        return;
    }
    const TLObjProps::HighlightType top = *highlights.top();
    TLHighlightItem* item = highlightItem(top != TLObjProps::NormalHover);
    // Null comes back only for a hover whose theme supplies a selected image; nothing is drawn
    // over it then.
    if (!item)
        return;
    TLGUITheme* theme = delegate() ? delegate()->theme() : TLGUITheme::instance();
    const QColor colour = TLHighlightStack::isDiffHighlight(top) ? theme->diffLinkColour(top) : selectionColour(top);
    // Two colours are used only when exactly two entries are stacked and the first is a diff
    // highlight. With a diff below a selection, for example, the selection gives the main colour
    // and the diff the second, so the diff stays visible while selected.
    std::optional<QColor> second;
    if (highlights.size() == 2 && TLHighlightStack::isDiffHighlight(highlights.entries().first()))
        second = theme->diffLinkColour(highlights.entries().first());
    item->setHighlightColour(colour, second);
    item->setShown(true);
}

QColor TLComponentGraphicsItem::selectionColour(TLObjProps::HighlightType type) const
{
    TLGUITheme* theme = delegate() ? delegate()->theme() : TLGUITheme::instance();
    if (type == TLObjProps::NormalHover) {
        const TLObjProps* info = objectInfo();
        const unsigned objectType = info ? unsigned(info->objectType()) : 0u;
        if (objectType == TLObjProps::FeaturePort) {
            // A feature port's hover colour depends on the object that owns the port, so the
            // top-level item's record is used here, not the port's own.
            const TLObjProps* ownerInfo = topLevel_ ? topLevel_->objectInfo() : nullptr;
            return ownerInfo ? theme->featPortHighlightColour(*ownerInfo) : theme->selectionColour(type);
        }
        if (objectType == TLObjProps::AttributePort)
            return theme->attrPortHighlightColour();
    }
    return theme->selectionColour(type);
}

// Returns the highlight item, made on first need as a child of this item. For a hover
// (forSelection false) it returns null when the theme has a selected PNG image for the object,
// even if a highlight item already exists.
TLHighlightItem* TLComponentGraphicsItem::highlightItem(bool forSelection)
{
    if (!forSelection) {
        TLGUITheme* theme = delegate() ? delegate()->theme() : TLGUITheme::instance();
        const TLObjProps* info = objectInfo();
        if (info
            && theme->themeHasImage(info->image(), QZYVThemeSettings::FileTypes(QZYVThemeSettings::Png),
                                    TLObjProps::ImageFlags(TLObjProps::Selected)))
            return nullptr;
    }
    if (!highlightItem_)
        highlightItem_ = new TLHighlightItem(this);
    return highlightItem_;
}

void TLComponentGraphicsItem::selectedChanged(bool selected)
{
    if (!selected) {
        highlightShown_ = false;
        if (QMenu* menu = contextMenu())
            menu->hide();
    }
    // A delegate that repaints the whole scene covers this item too, so its own update would be
    // redundant.
    if (!(delegate() && delegate()->repaintsWholeScene()))
        update();
}

bool TLComponentGraphicsItem::takesMoveCursor() const
{
    if (!editable_)
        return false;
    const TLObjProps* info = objectInfo();
    const unsigned type = info ? unsigned(info->objectType()) : 0u;
    // True when the type has a bit outside 0xc00: 0x400, 0x800 and 0xc00 give 0 and so false,
    // while 0x401 leaves 1. A missing record counts as type 0 and gives false too.
    return (type & ~0xc00u) != 0;
}

void TLComponentGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    TLGraphicsItem::mousePressEvent(event);
    if (takesMoveCursor())
        setCursor(Qt::SizeAllCursor);
}

void TLComponentGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    TLGraphicsItem::mouseReleaseEvent(event);
    if (takesMoveCursor())
        unsetCursor();
}

void TLComponentGraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    // A menu is already open for this item. Ignoring the event lets the scene offer it to the
    // items beneath.
    if (contextMenu()) {
        event->ignore();
        return;
    }
    // The selection is settled before the menu is made. If neither this part nor its object is
    // selected, the selection moves here, or to the primary item when this part is not selectable.
    // An existing selection that includes it is left whole.
    if (!isSelected() && !(topLevel_ && topLevel_->isSelected())) {
        if (QGraphicsScene* s = scene())
            s->clearSelection();
        if (flags() & ItemIsSelectable)
            setSelected(true);
        else if (TLGraphicsItem* primary = primaryItem())
            primary->setSelected(true);
    }
    QMenu* menu = delegate() ? delegate()->createContextMenu(this, event->scenePos()) : nullptr;
    if (!menu) {
        TLGraphicsItem::contextMenuEvent(event);
        return;
    }
    // Stored before the menu is run, so that a deselection or a second request meanwhile finds it
    // through contextMenu().
    extras().contextMenu = menu;
    menu->setObjectName(QStringLiteral("ComponentContextMenu"));
    TLCanvas::execContextMenu(*menu, event->screenPos());
    delete contextMenu();
    event->accept();
}

void TLComponentGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    if (const TLObjProps* info = objectInfo(); info && delegate())
        delegate()->setStatusText(info->statusTip(), true);
    hovering_ = true;
    // Null means the theme shows the hover with an image, so the stack is left alone.
    // hoverLeaveEvent() makes the same test.
    if (TLHighlightItem* item = highlightItem(false)) {
        // A hover must not cover the highlight of a selected item that is already showing one.
        if (!(isSelected() && highlightShown_))
            showHighlight(true, TLObjProps::NormalHover);
        item->update();
    }
    if (editable_) {
        if (isSelected())
            setCursor(Qt::SizeAllCursor);
        else
            unsetCursor();
    }
    TLGraphicsItem::hoverEnterEvent(event);
}

void TLComponentGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    if (delegate())
        delegate()->setStatusText(QString(), true);
    hovering_ = false;
    if (TLHighlightItem* item = highlightItem(false)) {
        // Only a hover highlight is withdrawn; when another kind was shown last, it stays after
        // the pointer leaves.
        if (!highlightShown_)
            showHighlight(false, TLObjProps::NormalHover);
        item->update();
    }
    TLGraphicsItem::hoverLeaveEvent(event);
}

#include "moc_tlcomponentgraphicsitem.cpp"
