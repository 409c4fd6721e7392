/*
 * Answers canvas items from two hash tables: declared records by id, and live items by id. add
 * fills the first, and makeGraphicInfo copies a record from there into one the caller owns. Items
 * enter and leave the second through mapGraphicsItem and unmapGraphicsItem. The tables are
 * independent, so an id may have a record without an item, or the reverse.
 */
#include "fakeitemdelegate.h"

#include "canvas/tlgraphicsitem.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include <QMetaEnum>

namespace fakedelegate {

TLObjPropsRecord& FakeItemDelegate::add(TLObjectID id, unsigned type, TLObjectID parent,
                                          const QList<TLObjectID>& components)
{
    // The record is on the heap, so the returned reference survives growth of the table, but not a
    // second add or a remove of the same id.
    Entry& entry = objects_[id];
    entry.record = std::make_shared<TLObjPropsRecord>();
    entry.record->setObjectID(id);
    entry.record->setParentID(parent);
    entry.record->setObjectType(TLObjProps::ObjectType(type));
    entry.record->setVisible(true);
    entry.record->setProperty(TLObjProps::EnabledProperty, true);
    entry.components = components;
    return *entry.record;
}

bool FakeItemDelegate::makeGraphicInfo(TLObjectID id, TLObjProps*& info)
{
    const auto it = objects_.constFind(id);
    if (it == objects_.cend()) {
        // An unknown id costs the caller its record: it is deleted and the pointer nulled, so info
        // must be null or come from new.
        delete info;
        info = nullptr;
        return false;
    }
    // A null info fails this cast too, and gets a new record below.
    auto* record = dynamic_cast<TLObjPropsRecord*>(info);
    if (!record) {
        delete info;
        record = new TLObjPropsRecord;
        info = record;
    }
    const TLObjPropsRecord& source = *it->record;
    *record = source;
    record->setName(source.name());
    record->setObjectName(source.objectName());
    record->setZValue(source.zValue());
    record->setImage(source.image());
    record->setStatusTip(source.statusTip());
    record->setToolTip(source.toolTip());
    record->setMissing(source.isMissing());
    const QMetaEnum properties = QMetaEnum::fromType<TLObjProps::Property>();
    for (int i = 0; i < properties.keyCount(); ++i) {
        const auto property = TLObjProps::Property(properties.value(i));
        // Clearing what the source lacks keeps a reused record from carrying over a listed
        // property set earlier.
        if (source.hasProperty(property))
            record->setProperty(property, source.property(property));
        else
            record->clearProperty(property);
    }
    return true;
}

QList<TLObjectID> FakeItemDelegate::objectComponents(TLObjectID id)
{
    const auto it = objects_.constFind(id);
    if (!id || it == objects_.cend())
        return {};
    // The object comes first: 5 declared with components 6 and 7 gives 5, 6, 7.
    return QList<TLObjectID>{id} + it->components;
}

TLObjProps::ObjectType FakeItemDelegate::objectType(TLObjectID id)
{
    const auto it = objects_.constFind(id);
    return it == objects_.cend() ? TLObjProps::NoType : it->record->objectType();
}

TLGraphicsItem* FakeItemDelegate::selectableGraphicsItemFromID(TLObjectID id)
{
    TLGraphicsItem* item = items_.value(id);
    if (item && (item->flags() & QGraphicsItem::ItemIsSelectable))
        return item;
    return topLevelItemForID(id);
}

void FakeItemDelegate::mapGraphicsItem(TLGraphicsItem* item)
{
    items_.insert(item->id(), item);
}

void FakeItemDelegate::unmapGraphicsItem(TLGraphicsItem* item)
{
    // An item mapped later under the same id stays when the earlier one is unmapped.
    if (items_.value(item->id()) == item)
        items_.remove(item->id());
}

TLGUITheme* FakeItemDelegate::theme() const
{
    return themeUsed ? themeUsed : TLGUITheme::instance();
}

} // namespace fakedelegate
