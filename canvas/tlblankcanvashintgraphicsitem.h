// The card in the middle of an empty workspace canvas: a dashed rounded box with "Add Data Source",
// a line of explanation and a plus icon. A click opens quick add filtered to sources. It keeps its
// pixel size at every zoom and sits on the centre of the visible area, following the view; hovering
// fades its background in and makes its border solid. The scene controller decides when it shows.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsWidget>
#include <QSize>
#include <QSvgRenderer>

class QVariantAnimation;
class TLCanvas;

class TLBlankCanvasHintGraphicsItem : public QGraphicsWidget
{
    Q_OBJECT

public:
    TLBlankCanvasHintGraphicsItem(TLCanvas& canvas, QGraphicsItem* parent = nullptr);

    // The card's size; also sets the fonts and the sizes of both texts.
    QSize computeSizeHint();
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    QRectF iconRenderRect() const;
    QRectF titleRenderRect() const;
    QRectF subTitleRenderRect() const;

    double hoverProgress() const { return hoverProgress_; }
    bool isHovered() const { return hovered_; }
    QVariantAnimation* hoverAnimation() const { return hoverAnimation_; }
    QString title() const { return title_; }
    QString subtitle() const { return subtitle_; }

public Q_SLOTS:
    // Sized to the card and centred on the centre of the canvas's visible area.
    void updatePosition();

Q_SIGNALS:
    void triggered();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void showEvent(QShowEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void startHoverAnimation(bool forward);

    TLCanvas& canvas_;
    QVariantAnimation* hoverAnimation_;
    double hoverProgress_ = 0.0;
    bool hovered_ = false;
    bool pressed_ = false;
    const int cornerRadius_ = 12;
    const int horizontalMargin_ = 24;
    const int verticalMargin_ = 24;
    const int textToIconSpacing_ = 24;
    const int iconInset_ = 8;
    const int titleToSubtitleSpacing_ = 8;
    const int subtitleIndent_ = 8;
    const int iconWidth_ = 42;
    const int iconHeight_ = 42;
    const int fontIncrease_ = 4;
    QString title_;
    QFont titleFont_;
    QSize titleSize_;
    QString subtitle_;
    QFont subtitleFont_;
    QSize subtitleSize_;
    QColor contentColour_;
    QColor hoverBackgroundColour_;
    QSvgRenderer iconRenderer_;
};
