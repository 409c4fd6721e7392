// The outline drawn around a highlighted item (hover, selection, comparison state): a rounded
// frame around its parent item's bounding rectangle in the highlight colour, with an optional
// second colour drawn just outside it. It never takes mouse input.
#pragma once

#include <QColor>
#include <QGraphicsItem>

class TLHighlightItem : public QGraphicsItem
{
public:
    explicit TLHighlightItem(QGraphicsItem* parent);

    void setHighlightColour(const QColor& colour, const QColor& secondColour = QColor());
    QColor highlightColour() const { return colour_; }
    QColor secondColour() const { return secondColour_; }

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    // The rectangle outlined, in this item's coordinates.
    virtual QRectF outlinedRect() const;

private:
    QColor colour_;
    QColor secondColour_;
};

// The selection outline of a top-level item, around all of its components.
class TLSelectionHighlightItem : public TLHighlightItem
{
public:
    explicit TLSelectionHighlightItem(QGraphicsItem* topLevel);
};
