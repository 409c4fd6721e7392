/*
 * Supplies the default font for items that do not override font().
 */
#include "gallery/tltemplateitem.h"

TLTemplateItem::~TLTemplateItem() = default;

QFont TLTemplateItem::font() const
{
    return QFont();
}
