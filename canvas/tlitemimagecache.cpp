/*
 * Answers image requests from one process-wide table and asks the theme only on a miss; a theme's
 * entries go when it reports a change or is destroyed.
 */
#include "canvas/tlitemimagecache.h"

#include "canvas/tlguitheme.h"

#include <QHash>
#include <QObject>

namespace {

struct ItemImageCacheState
{
    // By image name and flags (a key of its own, not a text made for each ask).
    QHash<TLGUITheme*, QHash<std::pair<QString, int>, QPixmap>> images;
    qint64 asks = 0;
};

ItemImageCacheState& itemImageCache()
{
    static ItemImageCacheState state;
    return state;
}

} // namespace

QPixmap TLItemImageCache::objectPixmap(TLGUITheme* theme, const QString& name, TLObjProps::ImageFlags flags)
{
    // A null theme or an empty name gives a null pixmap and is neither counted nor stored.
    if (!theme || name.isEmpty())
        return QPixmap();
    ItemImageCacheState& state = itemImageCache();
    auto themeIt = state.images.find(theme);
    if (themeIt == state.images.end()) {
        themeIt = state.images.insert(theme, {});
        QObject::connect(theme, &TLGUITheme::themeChanged, theme, [theme] { itemImageCache().images.remove(theme); });
        QObject::connect(theme, &QObject::destroyed, theme, [theme] { itemImageCache().images.remove(theme); });
    }
    const std::pair<QString, int> key(name, int(flags));
    const auto found = themeIt->constFind(key);
    if (found != themeIt->cend())
        return *found;
    ++state.asks;
    const QPixmap pixmap = theme->objectPixmap(name, flags);
    // Whatever the theme returned is stored, a null pixmap included, so a name without an image is
    // not searched for again at each request.
    themeIt->insert(key, pixmap);
    return pixmap;
}

qint64 TLItemImageCache::themeAsks()
{
    return itemImageCache().asks;
}
