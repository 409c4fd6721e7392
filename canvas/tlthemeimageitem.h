// A small themed picture on the canvas (a banner image, a button, a port): one SVG image of the
// theme shown in the variant that its state word ("normal", "enabled", "terminated", ...) and its
// interaction flags (disabled, selected, hovered, pressed) ask for. A variant is an element of the
// image's own SVG file (state + flag suffix) or a separate file (name_state + flag suffix); when
// the exact variant is missing, Selected, Hovered and Pressed are dropped in turn, Disabled never.
// The renderers belong to the theme; after a theme switch the item asks for them again.
// The item draws its image itself from pictures rendered once per image, element and device size and
// shared by every item that shows the same (a canvas shows the same few images thousands of times).
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QGraphicsItem>
#include <QMetaObject>
#include <QPixmap>
#include <QString>

#include <functional>
#include <optional>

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

    // What is shown: the renderer (file) and the element of it (empty: the whole file).
    QSvgRenderer* renderer() const { return renderer_; }
    QString elementId() const { return element_; }
    // Shows another element of the current renderer.
    void setElementId(const QString& element);
    // "tl_theme_image_item_<image name>".
    QString objectName() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Forgets the shared rendered pictures (the theme switched)...
    static void forgetRenderedImages();
    // ... and the item's own: the next paint renders the image again.
    void rerender();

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

    // The size of what is shown: the element's bounds or the file's default size.
    void updateBounds();

    QString name_;
    QString state_;
    TLObjProps::ImageFlags flags_;
    QSvgRenderer* renderer_ = nullptr;
    QString element_;
    QRectF bounds_;
    // The picture last drawn and the device scale it was rendered for.
    QPixmap picture_;
    double pictureScale_ = 0;
    QMetaObject::Connection themeSwitch_;
    QMetaObject::Connection repaint_;
    QSvgRenderer* base_ = nullptr;
    // A renderer of this image (not the stand-in for a missing one) has been shown.
    bool shown_ = false;
    TLGUITheme* theme_;
};
