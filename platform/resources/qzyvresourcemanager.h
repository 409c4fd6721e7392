// Icons, images and cursors of the suite. Resources are named either by path (":/images/<file>", or a
// file on disk) or by key (an image name such as "transformer", looked up in the theme's image folders).
// The user's drop-in folder (<user data folder>/zyv/resources) overrides built-in images: an image
// <drop-in>/images/<file> replaces ":/images/<file>". A ".png" path that is not shipped is served by the
// ".svg" of the same name, and the other way round. Anything that cannot be found gives the visible
// fallback image (a crossed-out box), never a null icon. Icons are cached per name until clearIconCache.
// GUI thread.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

class QZYVResourceManager
{
public:
    // Icons by number.
    enum PredefinedIcon { BackgroundColorIcon = 11, TextColorIcon = 12 };
    // Cursors by number.
    enum CursorType { ZoomInCursor = 0, ZoomOutCursor = 1 };

    // The user's drop-in folder of resources and theme overrides; settable (tests), empty restores the
    // default.
    static QString dropInFolder();
    static void setDropInFolder(const QString& folder);
    static bool dropInFolderExists();

    // The path that serves the name; empty when nothing does.
    static QString resolveResource(const QString& name);
    static bool hasResource(const QString& name);
    // The path that serves the name, or the fallback image's path.
    static QString getResource(const QString& name);
    static QStringList getResources(const QString& name);
    static QString fallbackImagePath();

    static QIcon getResourceIcon(const QString& name);
    // The same icon drawn greyed out in every mode.
    static QIcon getDisabledResourceIcon(const QString& name);
    static QIcon getIcon(int predefinedIcon);
    static QIcon fallbackIcon();

    // The image rendered at the size (in device-independent pixels) for the mode and state; ratio is the
    // device pixel ratio, -1 for the application's. Missing images render the fallback image.
    static QPixmap getPixmapFromSVG(const QString& path, const QSize& size, QIcon::Mode mode = QIcon::Normal,
                                    QIcon::State state = QIcon::Off, double ratio = -1.0);

    static QCursor getCursor(int cursorType);

    static void clearIconCache();
    // Number of icons held in the cache.
    static int cachedIconCount();
};
