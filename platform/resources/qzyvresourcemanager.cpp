/*
 * Turns resource names into files, icons, pixmaps and cursors. A name goes through resolveResource
 * to a path, the icon and pixmap getters draw that file, and the fallback image stands in for what
 * is missing or unreadable. Icons are kept by name in two caches, and a greyed icon is made from
 * the normal one, so both caches are emptied together when the drop-in folder changes. Pixmaps and
 * cursors are drawn anew at each call. The folder and the caches sit in one shared state without a
 * lock, which is why the calls belong on the GUI thread.
 */
#include "resources/qzyvresourcemanager.h"

#include "resources/qzyvsvgiconengine.h"

#include "resources/qzyvthemesettings.h"
#include "resources/zyvresourcesinit.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QStandardPaths>
#include <QSvgRenderer>

#include <memory>

namespace {

const QString kBuiltInPrefix = QStringLiteral(":/images/");
const QString kFallbackImage = QStringLiteral(":/images/missing_image.svg");
const QList<int> kIconSizes{16, 20, 24, 32, 48, 64};

struct ResourceState
{
    // Empty means that dropInFolder() works out the default location.
    QString dropInFolder;
    QHash<QString, QIcon> icons;
    QHash<QString, QIcon> disabledIcons;
};

ResourceState& state()
{
    static ResourceState s;
    return s;
}

// The icon kept in the cache under the name; on first use it is made by make() and kept.
template <typename Make>
QIcon cachedIcon(QHash<QString, QIcon>& cache, const QString& name, Make make)
{
    // Names are compared as given, so two names that lead to the same file get an entry each.
    auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return it.value();
    // make() may call back into the manager, as a disabled icon does for its normal one, so the
    // iterator found above is not used again after it.
    const QIcon icon = make();
    cache.insert(name, icon);
    return icon;
}

// Swaps the last four characters whatever their case: "a/cut.PNG" gives "a/cut.svg". A path with
// neither ending gives an empty string, which isFile() turns down.
QString otherExtension(const QString& path)
{
    if (path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return path.left(path.size() - 4) + QStringLiteral(".svg");
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return path.left(path.size() - 4) + QStringLiteral(".png");
    return QString();
}

bool isFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

// The image greyed out: grey levels, half as opaque.
QImage greyed(const QImage& source)
{
    // This format stores colour apart from alpha, so the alpha can be halved without touching the
    // grey. In a premultiplied format the colour values would have to be scaled along with it.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int grey = qGray(line[x]);
            // The halving is a whole-number division: an opaque pixel goes from 255 to 127, a
            // fully transparent one stays at 0.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) / 2);
        }
    }
    return image;
}

// The SVG drawn at a size; null when the renderer holds no valid image.
QPixmap renderSvg(QSvgRenderer& renderer, const QSize& size, double ratio)
{
    if (!renderer.isValid())
        return QPixmap();
    // The image is made in device pixels: a size of 16x16 at ratio 1.5 gives 24x24.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter has to finish with the image before it is converted.
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(image);
    // Set after the drawing, so that the renderer filled the whole pixel area; from here on the 24
    // pixels of the example count as 16 points.
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

QPixmap render(const QString& path, const QSize& size, double ratio)
{
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    QPixmap pixmap;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        QSvgRenderer renderer(path);
        return renderSvg(renderer, size, ratio);
    } else {
        const QPixmap loaded(path);
        if (loaded.isNull())
            return QPixmap();
        // The proportions are kept, so the result can be smaller than asked for on one side: a
        // 100x50 picture asked for at 32x32 becomes 32x16.
        pixmap = loaded.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The read SVG drawn at every icon size; null when the file holds no valid image.
QIcon iconFromSvg(QSvgRenderer& renderer)
{
    QIcon icon;
    for (int side : kIconSizes) {
        const QPixmap pixmap = renderSvg(renderer, QSize(side, side), 1.0);
        if (pixmap.isNull())
            return QIcon();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon iconFromFile(const QString& path)
{
    QIcon icon;
    if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
        // Read once, drawn at every size.
        QSvgRenderer renderer(path);
        return iconFromSvg(renderer);
    } else {
        // A raster image goes in once, at its own size, and QIcon scales it down from there when
        // asked for less.
        const QPixmap pixmap(path);
        if (pixmap.isNull())
            return QIcon();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QString QZYVResourceManager::dropInFolder()
{
    const QString& set = state().dropInFolder;
    if (!set.isEmpty())
        return set;
    // The location can be unknown, and then the folder is an empty string, which callers have to
    // test before building a path on it.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(QStringLiteral("zyv/resources"));
}

void QZYVResourceManager::setDropInFolder(const QString& folder)
{
    state().dropInFolder = folder;
    // Cached icons may have been read from the former folder. Icons already handed out are copies
    // and keep their picture.
    clearIconCache();
}

bool QZYVResourceManager::dropInFolderExists()
{
    const QString folder = dropInFolder();
    return !folder.isEmpty() && QFileInfo(folder).isDir();
}

QString QZYVResourceManager::resolveResource(const QString& name)
{
    // Compiled-in images have to be registered before a ":/" path can be tested for existence
    // below.
    zyvInitResources();
    if (name.isEmpty())
        return QString();
    QStringList candidates;
    if (name.startsWith(kBuiltInPrefix)) {
        const QString relative = name.mid(kBuiltInPrefix.size());
        // Names of built-in images only: nothing that climbs out of the image folders.
        if (relative.contains(QLatin1String("..")) || relative.contains(QLatin1Char('\\')))
            return QString();
        // The drop-in file is listed ahead of the built-in one, which is what lets it take its
        // place.
        const QString folder = dropInFolder();
        if (!folder.isEmpty())
            candidates << QDir(folder).filePath(QStringLiteral("images/") + relative);
        candidates << name;
    } else if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1String(":/"))) {
        candidates << name;
    } else {
        // A key: an image of the theme.
        return QZYVThemeSettings::instance()->findImageFile(name, QZYVThemeSettings::Svg | QZYVThemeSettings::Png);
    }
    // Exact names are tried in all candidates before any swapped extension. For ":/images/cut.png"
    // the order is the drop-in cut.png, the built-in cut.png, the drop-in cut.svg, the built-in
    // cut.svg.
    for (const QString& candidate : std::as_const(candidates)) {
        if (isFile(candidate))
            return candidate;
    }
    for (const QString& candidate : std::as_const(candidates)) {
        const QString other = otherExtension(candidate);
        if (isFile(other))
            return other;
    }
    return QString();
}

bool QZYVResourceManager::hasResource(const QString& name)
{
    return !resolveResource(name).isEmpty();
}

QString QZYVResourceManager::fallbackImagePath()
{
    zyvInitResources();
    return kFallbackImage;
}

QString QZYVResourceManager::getResource(const QString& name)
{
    const QString path = resolveResource(name);
    return path.isEmpty() ? fallbackImagePath() : path;
}

QStringList QZYVResourceManager::getResources(const QString& name)
{
    return {getResource(name)};
}

QIcon QZYVResourceManager::fallbackIcon()
{
    // Made once and held outside the caches, so clearIconCache() leaves it in place.
    static const QIcon icon = [] {
        zyvInitResources();
        return iconFromFile(kFallbackImage);
    }();
    return icon;
}

QIcon QZYVResourceManager::getResourceIcon(const QString& name)
{
    // A fallback is cached under the name too, so an image that appears on disk later shows up
    // only after clearIconCache().
    return cachedIcon(state().icons, name, [&name] {
        const QString path = resolveResource(name);
        // On screens of one pixel per point an SVG is read now and drawn when first shown (see
        // QZYVSvgIconEngine); elsewhere it is drawn now.
        if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive) && qGuiApp
            && qGuiApp->devicePixelRatio() <= 1.0) {
            // Shared ownership lets copies of the engine use the one renderer until each has drawn
            // its pictures.
            auto renderer = std::make_shared<QSvgRenderer>(path);
            if (renderer->isValid())
                return QIcon(new QZYVSvgIconEngine(std::move(renderer), &iconFromSvg));
            return fallbackIcon();
        }
        const QIcon icon = path.isEmpty() ? QIcon() : iconFromFile(path);
        return icon.isNull() ? fallbackIcon() : icon;
    });
}

QIcon QZYVResourceManager::getDisabledResourceIcon(const QString& name)
{
    return cachedIcon(state().disabledIcons, name, [&name] {
        // This also puts the normal icon into its own cache.
        const QIcon normal = getResourceIcon(name);
        QIcon disabled;
        for (int side : kIconSizes) {
            const QPixmap pixmap = normal.pixmap(QSize(side, side));
            if (pixmap.isNull())
                continue;
            const QPixmap grey = QPixmap::fromImage(greyed(pixmap.toImage()));
            // The same grey picture is registered for every mode, so that Qt does not derive a
            // look of its own for the disabled or selected one.
            disabled.addPixmap(grey, QIcon::Normal);
            disabled.addPixmap(grey, QIcon::Disabled);
            disabled.addPixmap(grey, QIcon::Active);
            disabled.addPixmap(grey, QIcon::Selected);
        }
        return disabled;
    });
}

QIcon QZYVResourceManager::getIcon(int predefinedIcon)
{
    switch (predefinedIcon) {
    case BackgroundColorIcon: return getResourceIcon(QStringLiteral(":/images/background_color.svg"));
    case TextColorIcon: return getResourceIcon(QStringLiteral(":/images/text_color.svg"));
    default: return fallbackIcon();
    }
}

QPixmap QZYVResourceManager::getPixmapFromSVG(const QString& path, const QSize& size, QIcon::Mode mode,
                                              QIcon::State state, double ratio)
{
    Q_UNUSED(state)
    if (size.isEmpty())
        return QPixmap();
    // Zero and negative ratios both mean the application's own; without an application it is 1.
    if (ratio <= 0.0)
        ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QString file = isFile(path) ? path : resolveResource(path);
    QPixmap pixmap = file.isEmpty() ? QPixmap() : render(file, size, ratio);
    // Catches both a name that resolved to nothing and a file that could not be read.
    if (pixmap.isNull())
        pixmap = render(fallbackImagePath(), size, ratio);
    // Disabled is the one mode that changes the picture; active and selected give the normal one.
    if (mode == QIcon::Disabled) {
        QPixmap grey = QPixmap::fromImage(greyed(pixmap.toImage()));
        grey.setDevicePixelRatio(ratio);
        return grey;
    }
    return pixmap;
}

QCursor QZYVResourceManager::getCursor(int cursorType)
{
    QString path;
    if (cursorType == ZoomInCursor)
        path = QStringLiteral(":/images/cursor_zoom_in.svg");
    else if (cursorType == ZoomOutCursor)
        path = QStringLiteral(":/images/cursor_zoom_out.svg");
    else
        return QCursor(Qt::ArrowCursor);
    // The fixed ratio of 1 keeps the picture at 32x32 pixels, and the hot spot given below is a
    // position within it.
    const QPixmap pixmap = getPixmapFromSVG(path, QSize(32, 32), QIcon::Normal, QIcon::Off, 1.0);
    return QCursor(pixmap, 13, 13);
}

void QZYVResourceManager::clearIconCache()
{
    state().icons.clear();
    state().disabledIcons.clear();
}

int QZYVResourceManager::cachedIconCount()
{
    // Counts the normal icons; the disabled ones are left out.
    return int(state().icons.size());
}
