// A small themed picture on the canvas (a banner image, a button, a port): one SVG image of the
// theme shown in the variant that its state word ("normal", "enabled", "terminated", ...) and its
// interaction flags (disabled, selected, hovered, pressed) ask for. A variant is an element of the
// image's own SVG file (state + flag suffix) or a separate file (name_state + flag suffix); when
// the exact variant is missing, Selected, Hovered and Pressed are dropped in turn, Disabled never.
// The renderers belong to the theme; after a theme switch the item asks for them again.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QGraphicsItem>
#include <QMetaObject>
#include <QString>

#include <functional>
#include <optional>

class QGraphicsSvgItem;
class QSvgRenderer;
class TLGUITheme;

class TLThemeImageItem : public QGraphicsItem
{
public:
    static const QString kDefaultState; // "normal"

    TLThemeImageItem(const QString& name, TLGUITheme* theme, QGraphicsItem* parent);
    ~TLThemeImageItem() override;

    void setImage(const QString& name);
    QString image() const { return name_; }
    // An empty state counts as "normal".
    void setImageState(const QString& state);
    QString imageState() const { return state_; }
    void setImageFlags(TLObjProps::ImageFlags flags, bool on);
    TLObjProps::ImageFlags imageFlags() const { return flags_; }

    QGraphicsSvgItem* svgItem() const { return svg_; }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) override { }

protected:
    void setRenderer(QSvgRenderer* renderer);
    void updateImage();
    QString currentElement(TLObjProps::ImageFlags flags) const;
    QSvgRenderer* currentSVGRenderer(TLObjProps::ImageFlags flags) const;
    std::optional<QString> makeFlagSuffix(TLObjProps::ImageFlags flags,
                                          const std::function<bool(const QString&)>& predicate) const;
    QString elementName(const QString& suffix) const { return state_ + suffix; }
    QString svgName(const QString& suffix) const { return name_ + QLatin1Char('_') + state_ + suffix; }

private:
    // The theme switched: its old renderers are gone, so the current image is looked up again.
    void reloadFromTheme();

    QString name_;
    QString state_;
    TLObjProps::ImageFlags flags_;
    QGraphicsSvgItem* svg_ = nullptr;
    QMetaObject::Connection repaint_;
    QSvgRenderer* base_ = nullptr;
    // A renderer of this image (not the stand-in for a missing one) has been shown.
    bool shown_ = false;
    TLGUITheme* theme_;
};
