// The small label that shows how many features passed a link or a port during a run. It only
// displays the counts the run leaves on the owner's object (label text and count mode); its colours
// tell the mode (normal, rejected, unavailable, old) and a double click opens the data that passed.
// The two kinds differ in placement and drawing: see TLLinkFeatureCountItem and TLPortFeatureCountItem.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QGraphicsObject>

class TLGraphicsItem;
class TLGUITheme;

class TLFeatureCountItem : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(QString label READ getLabel)
    Q_PROPERTY(QString state READ getState)

public:
    static constexpr double kCountZ = 10.5;

    explicit TLFeatureCountItem(TLGraphicsItem* owner);

    QString getLabel() const;
    QString getState() const;
    TLObjProps::FeatureCountMode mode() const;
    bool isLabelHovered() const { return hovered_; }
    TLGraphicsItem* owner() const { return owner_; }

    QRectF boundingRect() const override;
    // The label box, relative to the text's baseline; the kinds place it.
    virtual QRectF textRect() const;

    // The box of a text in a font: never narrower than high.
    static QRectF labelBox(const QFont& font, const QString& text);
    // Whether other labels show this count already, so that this one stays hidden.
    virtual bool shownElsewhere() const { return false; }

public Q_SLOTS:
    void prepareForUpdate();

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    // The owner's feature-count menu (the cached data, the rejected-feature handling) at the pointer;
    // without one the event goes on to the owner.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    TLGUITheme* theme() const;
    const TLObjProps* ownerInfo() const;
    // The box filled, outlined with the painter's pen in the outline colour.
    void paintBox(QPainter* painter, const QRectF& box, const QColor& fill, const QColor& outline) const;
    // The text drawn centred in the box with half the painter's pen width.
    void paintText(QPainter* painter, const QRectF& box, const QColor& colour, const QString& text) const;

private:
    bool hovered_ = false;
    TLGraphicsItem* owner_;
};

// The count on a link: centred on the middle of the link, whose line stops around it; plain text
// unless the label or the link is hovered or selected, or the link is hidden.
class TLLinkFeatureCountItem : public TLFeatureCountItem
{
    Q_OBJECT

public:
    using TLFeatureCountItem::TLFeatureCountItem;

    QRectF textRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};

// The count of a port (of an output port only while no link leaves it): just right of the whole node
// (its ports' markers included), level with the port; a pill for rejected features, a box for the
// others only while the port is hovered.
class TLPortFeatureCountItem : public TLFeatureCountItem
{
    Q_OBJECT

public:
    using TLFeatureCountItem::TLFeatureCountItem;

    QRectF textRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    // An output port's links carry its count on their own labels: the port's label would sit on their
    // stems.
    bool shownElsewhere() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
};
