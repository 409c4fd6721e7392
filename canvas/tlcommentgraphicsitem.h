// An annotation on the canvas. Its bubble draws it and its rich text says it; the item itself draws
// nothing. It sizes the annotation around its text (free, or wrapped at the annotation's width), keeps
// an attached annotation from covering the object it points at, and attaches a loose annotation that
// is dragged onto an object: the object under the pointer is highlighted, and the release attaches the
// annotation there as one undoable step, leaving it where it was.
#pragma once

#include "canvas/tlnodecomponentgraphicsitem.h"

#include "uicore/colour.h"

#include <QFont>
#include <QRect>

#include <memory>
#include <unordered_map>
#include <vector>

class QGraphicsScene;
class TLGraphicsScene;
class TLBubbleItem;
class TLTopLevelGraphicsItem;

class TLCommentGraphicsItem : public TLNodeComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString zyv_anchor_id READ getAnchorId)
    Q_PROPERTY(QString zyv_colour READ getColourStr)
    Q_PROPERTY(QString htmlText READ htmlText)
    Q_PROPERTY(QString plainText READ plainText)

public:
    // The size policies the annotation knows: sized to its text, or wrapped at its width.
    static constexpr int kSizeToText = 8;
    static constexpr int kWordWrap = 10;
    // Room around the text: left and right, top and bottom.
    static constexpr double kTextMarginX = 25;
    static constexpr double kTextMarginY = 15;

    TLCommentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* info);
    ~TLCommentGraphicsItem() override;

    // The rich text, made when it is first asked for: an annotation is drawn with its text only once
    // it is shown up close, and until then it keeps its text and size itself and estimates its box.
    TLGraphicsTextItem* textItem() const override;
    bool hasTextItem() const { return text_ != nullptr; }
    QRectF textRect() const override { return textBounds(); }
    bool isEditing() const override;
    void endEdit() override;
    TLBubbleItem* bubble() const { return bubble_; }
    ui::core::Colour<int> fillColour() const;
    QString getAnchorId() const;
    QString getColourStr() const;
    QString htmlText() const;
    QString plainText() const;
    // The annotation's size policy: word wrap when the annotation has a wrap width, else sized to its
    // text.
    int sizePolicy() const;
    // The object highlighted as the place a release would attach the annotation to; null when none.
    TLTopLevelGraphicsItem* dropTarget() const { return dropTarget_; }
    void highlightDragOverItem(bool on);

    bool edit() override;
    void resize() override;
    void prepareForRefresh(TLObjProps::Modifications flags) override;
    // About to be drawn up close: the text is laid out (its document made), and the annotation takes
    // its laid-out size.
    bool lacksDetail() const override;
    void makeDetail() override;
    double detailReach() const override;
    QPainterPath selectionShape(const QMarginsF& margins) const override;
    // The bubble changes its outline on its own.
    bool selectionFollowsParts() const override { return false; }
    QPainterPath hoverShape() const override;
    QSizeF preferredBannerSize() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }
    void paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The left button went down on the annotation: a drag may start.
    void dragStarted();
    // The pointer moved or was released while the annotation is dragged (the press went to its owner,
    // which moves it and passes the gesture on).
    void dragMoved(QGraphicsSceneMouseEvent* event);
    // True when the release attached the annotation.
    bool dragReleased(QGraphicsSceneMouseEvent* event);

protected:
    QRectF calculatedBoundingRect() const override;
    // A rich text asks for no height of its own.
    double preferredTextHeight() const override { return -1; }
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    struct PendingText;
    bool isAttached() const;
    // Whether the box is the text's laid-out size (never before the text item is made).
    bool textMeasured() const;
    // The box the text would have, in this item's coordinates: the text item's, else the estimate.
    QRectF textBounds() const;
    // Before the text item is made: its font and scale, brought up to date with the theme.
    const PendingText& pendingText() const;
    // Before the text item is made: the annotation's properties or the theme's fonts changed.
    void pendingTextChanged(TLObjProps* info);
    void pendingFontChanged();
    void fileDropTargets(TLGraphicsScene* canvasScene);
    // The components whose shape holds a scene point, topmost first.
    QList<TLComponentGraphicsItem*> componentsAt(QGraphicsScene* scene, const QPointF& point);

    TLBubbleItem* bubble_;
    // selectionShape() as last stroked, with the bubble outline it was stroked from: the selection
    // band asks for it whenever its bounds are measured.
    mutable QPainterPath selectionFrom_;
    mutable QPainterPath selection_;
    mutable TLGraphicsTextItem* text_ = nullptr;
    // What the text item is made with, kept until it is: the text, the size given to it (in its own
    // coordinates), its font, and the estimate of its box made from them.
    struct PendingText
    {
        QString html;
        QSizeF size{-1, -1};
        QFont font;
        double scale = 1;
        bool fontStale = true;
        QRectF estimate;
        bool estimateStale = true;
        // Set during a refresh after which the owner lays the annotation out anyway (a new size or
        // new components).
        bool ownerLaysOut = false;
    };
    mutable std::unique_ptr<PendingText> pending_;
    TLTopLevelGraphicsItem* dropTarget_ = nullptr;
    // The moves that kept the annotation off its object while its text's box was an estimate, and
    // where they left it: taken back when the text is laid out, so that the annotation ends where
    // its laid-out size puts it.
    QPointF estimatedShift_;
    QPointF shiftedTo_;
    // Where the other objects lie, filed by the press of a drag and dropped with its release: square
    // cells of the scene, and a list of the objects too large to file (long connections).
    struct DropIndex
    {
        static constexpr double kCellSize = 256;
        static constexpr qint64 kMaxCells = 64;
        struct Entry
        {
            TLTopLevelGraphicsItem* item;
            QRectF rect;
        };
        static QRect cellsOf(const QRectF& rect);
        static quint64 key(int x, int y) { return (quint64(quint32(x)) << 32) | quint32(y); }
        std::unordered_map<quint64, std::vector<Entry>> cells;
        std::vector<Entry> large;
    };
    std::unique_ptr<DropIndex> dropIndex_;
};
