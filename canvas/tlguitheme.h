// The canvas theme: sizes, spacing and banner layouts of the canvas objects, read from the theme
// settings by object kind (the kind's own group, then containers, then objects in general).
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

class QZYVThemeSettings;

class TLGUITheme : public QObject
{
    Q_OBJECT

public:
    // The theme of the process, over the process's theme settings.
    static TLGUITheme* instance();

    explicit TLGUITheme(QZYVThemeSettings* settings);

    // The canvas background, the floating toolbars' background and the pull of ports on a dragged
    // link end ("Port/ConnectionGravity").
    QColor canvasColor() const;
    QColor popupToolBarColour() const;
    double portConnectionGravity() const;

    // The background grid, from the user settings that the grid-and-guides dialog writes.
    bool showGrid() const;
    QColor gridColor() const;
    double gridHSize() const;
    double gridVSize() const;
    bool defaultGridGuideSettingBool(const QString& key) const;
    double defaultGridGuideSettingReal(const QString& key) const;
    QColor defaultGridGuideSettingColor(const QString& key) const;

    double bannerHeight(TLObjProps::ObjectType type) const;
    double componentMargin(TLObjProps::ObjectType type) const;
    // Names of the banner components of a kind, in order ("ExpandButton", "Image", "Text", ...).
    QStringList bannerLayout(TLObjProps::ObjectType type) const;
    // "Layout/HorizontalSpace" and "Layout/VerticalSpace"; 0 when the theme gives none.
    double horizontalSpacer() const;
    double verticalSpacer() const;

    // The settings group of an object kind ("Bookmark", "Transformer", ...).
    static QString groupFor(TLObjProps::ObjectType type);

Q_SIGNALS:
    void themeChanged();

private:
    // The groups a value of the kind is looked up in, in order: the kind's own, containers, objects.
    static QStringList lookupGroups(TLObjProps::ObjectType type);
    double number(TLObjProps::ObjectType type, const QString& key) const;

    QZYVThemeSettings* settings_;
};
