// The body of a node-like object on the canvas: a transformer's or feature type's banner, an
// attribute row, a custom-transformer input or output node, a bookmark, a loop, an annotation. It
// holds the component size (clamped to the minimum and reported to the delegate), the banner parts
// that its banner layout manager makes and places, the selection and hover shapes, and the node
// gestures: in-place renaming, F1 help, F2 rename, Return and double-click edit, collapse toggling.
#pragma once

#include "canvas/tlcomponentgraphicsitem.h"

#include <QHash>
#include <QMarginsF>
#include <QPainterPath>

class TLBannerLayoutManager;
class TLGUITheme;
class TLGraphicsTextItem;

class TLNodeComponentGraphicsItem : public TLComponentGraphicsItem
{
    Q_OBJECT
    Q_PROPERTY(QString parameterState READ parameterState)

public:
    static constexpr QMarginsF kDefaultSelectionPadding{10, 12, 10, 12};
    static constexpr double kSelectionRadius = 20;

    struct PreferredSizingOptions
    {
        bool useMinimumSize = false;
        bool fitToContents = false;
    };

    TLNodeComponentGraphicsItem(TLObjectID id, TLTopLevelGraphicsItem* topLevel, TLObjProps* props);
    // The component managers' form: the delegate is the owner's.
    TLNodeComponentGraphicsItem(TLGraphicsItemDelegate*, TLObjectID id, TLTopLevelGraphicsItem* topLevel)
        : TLNodeComponentGraphicsItem(id, topLevel, nullptr)
    { }
    ~TLNodeComponentGraphicsItem() override;

    QString parameterState() const;
    QRectF textRect() const override;
    void prepareForRefresh(TLObjProps::Modifications flags) override;
    bool rename(bool forwardToPrimary, bool selectAll, TLSuperDocOperation* existingOperation) override;
    bool edit() override;
    virtual TLGraphicsTextItem* textItem() const;
    bool isEditing() const override;
    void endEdit() override;

    void setSize(const QSizeF& size) override;
    QSizeF componentSize() const { return size_; }
    void setSelectionPadding(const QMarginsF& padding);
    QMarginsF selectionPadding() const { return selectionPadding_; }
    // How many node components have a selection padding other than the default.
    static int paddedOtherwise() { return paddedOtherwise_; }
    virtual QPainterPath selectionShape(const QMarginsF& extra) const;
    virtual QPainterPath hoverShape() const { return selectionShape(QMarginsF()); }
    // Whether the bounds of selectionShape() change only with the selection padding and what the
    // component container counts as a change of its parts (their bounds, places, the theme): the
    // selection band keeps them until then.
    virtual bool selectionFollowsParts() const { return true; }
    virtual QRectF preferredBannerRect(const PreferredSizingOptions& options) const;
    QRectF preferredBannerRect(bool useMinimumSize, bool fitToContents) const override
    {
        return preferredBannerRect(PreferredSizingOptions{useMinimumSize, fitToContents});
    }
    // Measured on the parts once they exist; before, without making them (the layout manager's
    // measureWithoutParts gives what they would measure).
    virtual QSizeF preferredBannerSize() const;
    QRectF bannerRect() const override;
    // The banner parts, made and placed now if they were not yet (see ensureBannerParts).
    QHash<TLObjProps::BannerComponent, QGraphicsItem*>& bannerItems()
    {
        ensureBannerParts();
        return bannerItems_;
    }
    // A canvas holds thousands of banners of which few are ever seen up close, so a banner makes
    // its parts (name, buttons, image) and lays them out only on first need: when it is about to be
    // drawn at a legible scale, or when a caller asks for a part. Until then resizes and refreshes
    // only mark the layout as owed.
    void ensureBannerParts() const;
    bool hasBannerParts() const { return partsMade_; }
    // What the component makes only when it is about to be drawn up close: its banner parts, and for
    // a kind that measures its contents late, that measurement. The scene asks for it for the items in
    // the area a view is about to paint, and for those within detailReach() of it (a component whose
    // bounds are estimated until then may turn out larger).
    virtual bool lacksDetail() const { return !partsMade_; }
    virtual void makeDetail() { ensureBannerParts(); }
    virtual double detailReach() const { return 0; }
    TLBannerLayoutManager* layoutManager() const { return layoutManager_; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // A box of the body's size in its fill colour.
    void paintSimplified(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    bool paintsSimplified() const override { return true; }

public Q_SLOTS:
    void resize() override;

protected:
    QRectF calculatedBoundingRect() const override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

    // The size the body is drawn at: the component size once set, else the object's.
    QSizeF drawnSize() const;
    // The height the text asks for in the banner (the banner's own without a text).
    virtual double preferredTextHeight() const;
    // Sets the component size without clamping or reporting it (a collapsed container's height that
    // follows its components).
    void storeComponentSize(const QSizeF& size)
    {
        prepareGeometryChange();
        size_ = size;
    }
    int role() const;
    // Whether edits may start here: the component is editable and the canvas is not read-only.
    bool editsAllowed() const;

private:
    QSizeF size_{-1, -1};
    QMarginsF selectionPadding_ = kDefaultSelectionPadding;
    static inline int paddedOtherwise_ = 0;
    // selectionShape() as last made, for its rectangle: the selection band asks it at every look-up
    // of its bounds, and a rounded rectangle is a path of arcs to build.
    mutable QRectF selectionRect_;
    mutable QPainterPath selectionPath_;
    TLBannerLayoutManager* layoutManager_;
    QHash<TLObjProps::BannerComponent, QGraphicsItem*> bannerItems_;
    bool partsMade_ = false;
    // Places the parts (once they exist) and follows their visibility.
    void layoutBannerParts();
};
