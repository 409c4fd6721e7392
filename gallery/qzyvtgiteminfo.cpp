/*
 * Writes and reads drag entries as kind, then name; both directions must keep this order and the
 * 32-bit width of the kind.
 */
#include "gallery/qzyvtgiteminfo.h"

QDataStream& operator<<(QDataStream& out, const QZYVTgItemInfo& info)
{
    return out << qint32(info.type) << info.name;
}

QDataStream& operator>>(QDataStream& in, QZYVTgItemInfo& info)
{
    qint32 type = 0;
    in >> type >> info.name;
    info.type = QZYVTgItem::ItemType(type);
    return in;
}

QDataStream& operator<<(QDataStream& out, const QZYVTgItemMimeData& data)
{
    return out << data.items;
}

QDataStream& operator>>(QDataStream& in, QZYVTgItemMimeData& data)
{
    return in >> data.items;
}
