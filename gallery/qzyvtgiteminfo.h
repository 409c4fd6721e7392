// One entry of the gallery's drag payload: the item's kind and the transformer's name. The payload (mime
// type "Transformer Gallery Drag and Drop Item") is a QDataStream-written QList of these: a 32-bit count,
// then per entry a 32-bit kind and the name as QString.
#pragma once

#include "gallery/qzyvtgitem.h"

#include <QDataStream>
#include <QList>
#include <QString>

struct QZYVTgItemInfo
{
    QZYVTgItem::ItemType type = QZYVTgItem::NoType;
    QString name;

    friend bool operator==(const QZYVTgItemInfo&, const QZYVTgItemInfo&) = default;
};

struct QZYVTgItemMimeData
{
    QList<QZYVTgItemInfo> items;
};

QDataStream& operator<<(QDataStream& out, const QZYVTgItemInfo& info);
QDataStream& operator>>(QDataStream& in, QZYVTgItemInfo& info);
QDataStream& operator<<(QDataStream& out, const QZYVTgItemMimeData& data);
QDataStream& operator>>(QDataStream& in, QZYVTgItemMimeData& data);
