/*
 * Keeps a themed image in step with the object behind its canvas item by reading the image name
 * and enabled state from each record it is handed.
 */
#include "canvas/tlobjectimageitem.h"

#include "canvas/tlgraphicsitem.h"

TLObjectImageItem::TLObjectImageItem(TLGUITheme* theme, TLGraphicsItem* item)
    : QObject(nullptr),
      TLThemeImageItem(QString(), theme, item)
{
    if (!item)
        return;
    connect(item, &TLGraphicsItem::infoChanged, this, &TLObjectImageItem::updateInfo);
    // The signal tells of later changes only, so the present record is read once here.
    updateInfo(item->objectInfo());
}

void TLObjectImageItem::updateInfo(TLObjProps* props)
{
    if (!props)
        return;
    setImage(props->property(TLObjProps::ObjectImageProperty).toString());
    setImageState(props->property(TLObjProps::EnabledProperty).toBool() ? QStringLiteral("enabled")
                                                                         : QStringLiteral("disabled"));
}

#include "moc_tlobjectimageitem.cpp"
