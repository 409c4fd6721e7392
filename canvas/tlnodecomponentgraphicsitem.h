// The body of a node (transformer, feature type, bookmark, annotation...): a box of the object's
// size with its title. Resizing and the selection outline work on it.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"

#include <QMarginsF>

class TLNodeComponentGraphicsItem : public TLComponentGraphicsItem
{
    Q_OBJECT

public:
    TLNodeComponentGraphicsItem(TLGraphicsItemDelegate* delegate, TLObjectID id, TLTopLevelGraphicsItem* topLevel);

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // The margins drawn around the selection outline.
    void setSelectionPadding(const QMarginsF& padding);
    QMarginsF selectionPadding() const { return selectionPadding_; }
    // The body in local coordinates (origin at the object's top-left corner).
    QRectF bodyRect() const;

protected:
    QRectF calculatedBoundingRect() const override;

private:
    QMarginsF selectionPadding_;
};
