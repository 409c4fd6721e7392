// The theme's state images as the canvas items ask for them, kept per theme, image name and state
// flags until the theme changes: asking the theme searches the image folders on disk every time, and
// a large workspace asks for the same few images thousands of times.
#pragma once

#include "wsmodel/tlobjprops.h"

#include <QPixmap>
#include <QString>

class TLGUITheme;

class TLItemImageCache
{
public:
    static QPixmap objectPixmap(TLGUITheme* theme, const QString& name, TLObjProps::ImageFlags flags);
    // How many times the theme was asked (not answered from the cache) since the process started.
    static qint64 themeAsks();
};
