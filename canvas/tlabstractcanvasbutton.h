// Base of the small buttons in a node's banner: a themed picture that follows hover and press, can
// select its node when pressed, turns a click into clicked(bool) (the negation of its checked state)
// and, when asked, swallows the second click of a double click.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QGraphicsObject>
#include <QPixmap>

class QTimer;
class TLGraphicsItem;
class TLGraphicsItemDelegate;
class TLGUITheme;

class TLAbstractCanvasButton : public QGraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(QString imageState READ imageState)

public:
    // The side of the picture drawn when the theme has no image for the button.
    static constexpr double kDrawnSize = 12;

    TLAbstractCanvasButton(TLGraphicsItem* owner, const QString& imageName);

    QString imageState() const { return state_; }
    void changeState(const QString& state);
    bool isChecked() const { return checked_; }
    TLObjProps::ImageFlags imageFlags() const { return flags_; }
    void setDoubleClickGuard(bool on) { doubleClickGuard_ = on; }
    void setSelectsOwner(bool on) { selectOwner_ = on; }

    QRectF boundingRect() const override;
    // The box of a button showing the picture of a name in a state, as made (no interaction flags).
    static QSizeF sizeFor(TLGUITheme* theme, const QString& imageName, const QString& state);
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public Q_SLOTS:
    virtual void updateInfo(TLObjProps* props) = 0;

Q_SIGNALS:
    void clicked(bool checked);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    // The drawn picture of a button whose theme image is missing.
    virtual void paintFallback(QPainter* painter, const QRectF& rect) const;
    void setFlagOn(TLObjProps::ImageFlag flag, bool on);
    void reloadImage();
    // The theme the button draws with: its owner's, else the program's.
    TLGUITheme* theme() const;

    bool checked_ = false;

private:
    QString imageName_;
    QString state_;
    QPixmap pixmap_;
    TLObjProps::ImageFlags flags_;
    TLGraphicsItemDelegate* delegate_;
    bool doubleClickGuard_ = false;
    bool selectOwner_ = true;
    QTimer* clickTimer_;
    QPointF pressPos_;
};
