// A bookmark: a coloured area of the canvas. A sticky bookmark keeps the objects it was given;
// another one holds whatever lies inside its area.
#pragma once

#include "tlcontainernode.h"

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
    // The palette colour after `colour`, for the next new bookmark.
    static QColor getNextPaletteColour(const QColor& colour);

    void fillInObjectInfo(TLObjPropsSetter* setter) const override;

private:
    QList<TLObject*> objectsInArea() const;

    bool sticky_ = false;
};
