// The coloured bar a node shows along one side of its body when its object has a decoration: a theme
// image, scaled to the theme's decoration image width, centred in a bar filled with the decoration
// colour. The component container makes, places, refreshes and deletes it; a right click on the bar
// opens the node's own context menu.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QGraphicsItem>

class TLComponentContainerItem;
class TLGUITheme;
class TLThemeImageItem;

class TLDecorationBarItem : public QGraphicsItem
{
public:
    TLDecorationBarItem(TLComponentContainerItem* container, QGraphicsItem* parent);

    void prepareForRefresh(TLObjProps::Modifications flags);
    // Centres the image in the bar; the container calls it after its own layout.
    void resize();
    // Scales the image about its centre to the theme's decoration image width.
    void scaleImage();
    double getBarWidth() const;
    double getImageWidth() const;
    TLThemeImageItem* image() const { return image_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
    const TLObjProps* primaryInfo() const;
    TLObjProps::ObjectType primaryType() const;
    TLGUITheme* theme() const;

    TLComponentContainerItem* container_;
    TLThemeImageItem* image_;
};
