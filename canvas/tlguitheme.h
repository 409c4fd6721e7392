// The canvas theme: sizes, spacing and banner layouts of the canvas objects, read from the theme
// settings by object kind (the kind's own group, then containers, then objects in general).
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QString>
#include <QStringList>

class QZYVThemeSettings;

class TLGUITheme
{
public:
    // The theme of the process, over the process's theme settings.
    static TLGUITheme* instance();

    explicit TLGUITheme(QZYVThemeSettings* settings);

    double bannerHeight(TLObjProps::ObjectType type) const;
    double componentMargin(TLObjProps::ObjectType type) const;
    // Names of the banner components of a kind, in order ("ExpandButton", "Image", "Text", ...).
    QStringList bannerLayout(TLObjProps::ObjectType type) const;
    // "Layout/HorizontalSpace" and "Layout/VerticalSpace"; 0 when the theme gives none.
    double horizontalSpacer() const;
    double verticalSpacer() const;

    // The settings group of an object kind ("Bookmark", "Transformer", ...).
    static QString groupFor(TLObjProps::ObjectType type);

private:
    // The groups a value of the kind is looked up in, in order: the kind's own, containers, objects.
    static QStringList lookupGroups(TLObjProps::ObjectType type);
    double number(TLObjProps::ObjectType type, const QString& key) const;

    QZYVThemeSettings* settings_;
};
