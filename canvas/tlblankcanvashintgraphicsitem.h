// The card in the middle of an empty workspace canvas ("Add Data Source"); a click opens quick add
// filtered to sources. The scene controller decides when it shows.
#pragma once

#include <QGraphicsWidget>

class TLCanvas;

class TLBlankCanvasHintGraphicsItem : public QGraphicsWidget
{
    Q_OBJECT

public:
    TLBlankCanvasHintGraphicsItem(TLCanvas& canvas, QGraphicsItem* parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    TLCanvas& canvas_;
    QString title_;
    QString subtitle_;
    bool pressed_ = false;
};
