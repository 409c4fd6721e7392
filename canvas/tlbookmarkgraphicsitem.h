// A bookmark's frame: its colour for the banner, a darker outline, an optional light fill, and the
// object's pen colour for the title, each adjusted for contrast on the canvas.
#pragma once

#include "canvas/tlcontainergraphicsitem.h"

class TLBookmarkGraphicsItem : public TLContainerGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString zyv_colour READ getColourStr)
    Q_PROPERTY(QString zyv_headerColour READ getHeaderColourStr)

public:
    TLBookmarkGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);

    // The stored colour; the invalid colour when it does not convert.
    QColor getColour() const;
    // The colour drawn: the stored one when readable, else the theme's bookmark colour (the stored value
    // is left as it is).
    QColor drawnColour() const;
    QString getColourStr() const;
    QString getHeaderColourStr() const;

    TLObjProps::Property getContentsProperty() const override { return TLObjProps::BookmarkContentsProperty; }
    TLObjProps::ObjectType getContainerNodeType() const override { return TLObjProps::Bookmark; }
    double getAdditionalCollapsedHeight() const override { return 0; }
    double emptyCollapsedHeight() const override;
    ContainerPaintColors getPaintColors() const override;
};
