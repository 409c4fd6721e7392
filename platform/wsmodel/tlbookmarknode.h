// A bookmark: a coloured area of the canvas. A sticky bookmark keeps the objects it was given;
// another one holds whatever lies inside its area.
#pragma once

#include "tlcontainernode.h"

#include "uicore/colour.h"

class TLBookmarkNode : public TLContainerNode
{
public:
    TLBookmarkNode(const QString& name, TLObjectID id = TLObject::INVALID_ID);

    // The search group of this kind of node.
    static QString getContext();
    bool sticky() const { return sticky_; }
    void setSticky(bool sticky);
    QList<TLObject*> containedObjects() const override;
    // The stored contents become the nodes that lie inside the bookmark's area now (recorded).
    void updateContents();
    // The area that holds objects: the expanded one, also while the bookmark is collapsed.
    QRectF holdingArea() const;
    // Drops what is gone and takes in every node that lies inside the bookmark's area.
    void refreshContents() override;
    // The colour as the workspace keeps it, and the palette entry it was chosen from (empty for a colour
    // of the user's own); both set together (recorded). An invalid colour: none of its own.
    ui::core::Colour<int> colourValue() const;
    QString paletteColourName() const;
    void setColour(const ui::core::Colour<int>& colour, const QString& paletteName);
    using TLNode::setColour;
    // Whether the bookmark navigator lists the bookmark: 0 by default, 1 listed, 2 left out (recorded).
    int navigatorSetting() const;
    void setNavigatorSetting(int setting);
    // The colour after `colour` in the chosen bookmark palette (its first for a colour it lacks), for
    // the next new bookmark.
    static QColor getNextPaletteColour(const QColor& colour);
    // The colour of a bookmark that frames data only (feature types and annotations).
    static QColor dataColour();
    // Gives a new bookmark its colour: the data colour when it frames data only, otherwise the
    // palette colour after that of the document's newest other bookmark (the first palette colour
    // when there is none).
    void resolveColour(bool onlyData);

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;
    // The bookmark dialog (the editor's editBookmark).
    bool edit(TLEditor& editor) override;
    // The help topic of bookmarks.
    static QString helpContext();

    // What a bookmark that is not sticky holds, looked for among `among` only (a caller that asks
    // many bookmarks passes the document's nodes, or those near the area, once), in their order.
    QList<TLObject*> objectsInArea(const QList<TLNode*>& among) const;

private:
    QList<TLObject*> objectsInArea() const;

    bool sticky_ = false;
};
