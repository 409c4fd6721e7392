/*
 * Checks how QZYVResourceManager's static methods turn a name into a picture: a resource path, a
 * bare key or a file path goes in, and a path, icon, pixmap or cursor comes out, with a fallback
 * where nothing matches. The manager keeps an icon cache and a drop-in folder between calls, so
 * init() resets both before each test. Icons are compared by their pixels, through imageOf() and
 * isFallback(), since two icons that look the same are different objects.
 */
#include "zyvtest.h"

#include "resources/qzyvresicon.h"
#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvthemesettings.h"
#include "resources/zyvresourcesinit.h"

#include <QColor>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QSizeF>
#include <QSvgRenderer>
#include <QTemporaryDir>

namespace {

// One fixed size and one pixel format make two results comparable with ==; images that look alike
// but are stored in different formats would count as different.
QImage imageOf(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Tells the fallback by its pixels at 24 x 24, not by its path. A null icon gives false, which
// keeps "no icon" apart from "fallback icon".
bool isFallback(const QIcon& icon)
{
    return !icon.isNull() && imageOf(icon) == imageOf(QZYVResourceManager::fallbackIcon());
}

} // namespace

class TestResourceManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QZYVResourceManager::setDropInFolder(QString());
        // Clearing comes after the folder change, so no icon found through the previous test's
        // folder stays cached.
        QZYVResourceManager::clearIconCache();
    }

    void everyBuiltInImageDraws()
    {
        zyvInitResources();
        const QStringList images = QDir(QStringLiteral(":/images")).entryList(QDir::Files);
        // An empty listing would let the loop below pass without checking anything; this known
        // name rules that out.
        QVERIFY(images.contains(QStringLiteral("missing_image.svg")));
        for (const QString& name : images) {
            // PNG files are decoded by QImage, the rest must parse as SVG, so a file of another
            // kind in this folder fails the test.
            if (name.endsWith(QLatin1String(".png"))) {
                QVERIFY2(!QImage(QStringLiteral(":/images/") + name).isNull(), qPrintable(name));
                continue;
            }
            QSvgRenderer renderer(QStringLiteral(":/images/") + name);
            QVERIFY2(renderer.isValid(), qPrintable(name));
        }
        // The pictures of start-up and of the programs' windows are shipped.
        for (const char* program : {"zyvtrellan", "zyvmodrake", "zyvhastrel"}) {
            QVERIFY(QZYVResourceManager::hasResource(QStringLiteral(":/images/splash_%1.svg").arg(program)));
            QVERIFY(QZYVResourceManager::hasResource(QStringLiteral(":/images/app_%1.svg").arg(program)));
            // where the splash screen looks for it
            QVERIFY(!QImage(QStringLiteral(":/images/splash/%1.svg").arg(program)).isNull());
        }
    }

    void iconsByPathAndKey_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("resolved"); // empty: not shipped, the fallback stands in
        QTest::newRow("path constant") << QString(qzyvres::Icon::kGenericHome) << ":/images/generic_home.svg";
        QTest::newRow("key") << "transformer"
                             << ":/images/transformer.svg";
        QTest::newRow("key with extension") << "settings.svg"
                                            << ":/images/settings.svg";
        // The extension asked for does not bind: the .png name is answered with the .svg of the
        // same base name.
        QTest::newRow("png path served by the svg") << ":/images/view_ai_chat.png"
                                                    << ":/images/view_ai_chat.svg";
        QTest::newRow("dock toggle icon") << ":/images/view_lq_display_view.svg"
                                          << ":/images/view_lq_display_view.svg";
        // Stored under another file name, shipped under the name the dock's toggle asks for.
        QTest::newRow("dock toggle icon by alias") << ":/images/view_feature_inspector.png"
                                                   << ":/images/view_feature_inspector.svg";
        QTest::newRow("message box icon") << QString(qzyvres::Icon::kGenericWarning) << ":/images/generic_warning.svg";
        QTest::newRow("path not shipped") << ":/images/no_such_icon.svg"
                                          << "";
        QTest::newRow("key not shipped") << "no_such_icon"
                                         << "";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("file that does not exist") << "/nonexistent/folder/icon.svg"
                                                  << "";
        // Cleaned up, this path would be :/theme/Default.ini, which lies outside the image folder,
        // so it has to count as not shipped.
        QTest::newRow("escape attempt") << ":/images/../theme/Default.ini"
                                        << "";
    }

    void iconsByPathAndKey()
    {
        QFETCH(QString, name);
        QFETCH(QString, resolved);
        QCOMPARE(QZYVResourceManager::resolveResource(name), resolved);
        const QIcon icon = QZYVResourceManager::getResourceIcon(name);
        QVERIFY(!icon.isNull());
        QVERIFY(!icon.pixmap(16).isNull());
        // Checked in both directions: a shipped name must not draw as the fallback, and for
        // "no_such_icon", where resolved is empty, the icon must equal it.
        QCOMPARE(isFallback(icon), resolved.isEmpty());
        // resolveResource() reports a miss with an empty string, while getResource() puts the
        // fallback's path in its place.
        QCOMPARE(QZYVResourceManager::getResource(name),
                 resolved.isEmpty() ? QZYVResourceManager::fallbackImagePath() : resolved);
        // value(0) gives an empty string for an empty list, so a missing entry fails the
        // comparison instead of reading past the end.
        QCOMPARE(QZYVResourceManager::getResources(name).value(0), QZYVResourceManager::getResource(name));
    }

    void iconsAreCachedUntilCleared()
    {
        QZYVResourceManager::getResourceIcon(QString(qzyvres::Icon::kGenericNew));
        QZYVResourceManager::getResourceIcon(QString(qzyvres::Icon::kGenericNew));
        QZYVResourceManager::getResourceIcon(QStringLiteral("no_such_icon"));
        // Three requests make two entries: the repeated name reuses its entry, and the name that
        // is not shipped gets one of its own.
        QCOMPARE(QZYVResourceManager::cachedIconCount(), 2);
        QZYVResourceManager::clearIconCache();
        QCOMPARE(QZYVResourceManager::cachedIconCount(), 0);
    }

    void dropInFolderOverridesBuiltInImages()
    {
        QTemporaryDir dir;
        QZYVResourceManager::setDropInFolder(dir.path());
        QVERIFY(QZYVResourceManager::dropInFolderExists());
        // Fetched before the user's file exists, so that the cache holds the built-in picture when
        // the file appears.
        const QIcon builtIn = QZYVResourceManager::getResourceIcon(QString(qzyvres::Icon::kGenericHome));

        QDir(dir.path()).mkpath(QStringLiteral("images"));
        QVERIFY(QFile::copy(zyvtest::dataDir() + QStringLiteral("/theme/dropin/images/generic_home.svg"),
                            dir.filePath(QStringLiteral("images/generic_home.svg"))));
        // Cached until the cache is cleared (the Reload Resources command).
        QCOMPARE(imageOf(QZYVResourceManager::getResourceIcon(QString(qzyvres::Icon::kGenericHome))), imageOf(builtIn));
        QZYVResourceManager::clearIconCache();
        QCOMPARE(QZYVResourceManager::getResource(QString(qzyvres::Icon::kGenericHome)),
                 dir.filePath(QStringLiteral("images/generic_home.svg")));
        const QImage user = imageOf(QZYVResourceManager::getResourceIcon(QString(qzyvres::Icon::kGenericHome)));
        // Pixel 12,12 is the middle of the 24 x 24 image; the user's picture is red there.
        QCOMPARE(user.pixelColor(12, 12), QColor(Qt::red));

        // This subfolder is not created anywhere, so the setting names a folder that does not
        // exist.
        QZYVResourceManager::setDropInFolder(dir.filePath(QStringLiteral("gone")));
        QVERIFY(!QZYVResourceManager::dropInFolderExists());
    }

    void disabledIconsAreGrey()
    {
        const QIcon disabled = QZYVResourceManager::getDisabledResourceIcon(QString(qzyvres::Icon::kGenericRun));
        const QImage image = imageOf(disabled);
        int coloured = 0, opaque = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Fully transparent pixels show no colour, whatever their channels hold, so they
                // are left out of both counts.
                if (c.alpha() == 0)
                    continue;
                ++opaque;
                // Grey means equal channels: (90, 90, 90) adds 0, (90, 90, 91) adds 1.
                coloured += (c.red() != c.green() || c.green() != c.blue()) ? 1 : 0;
            }
        }
        // Without this check an entirely transparent image would pass as grey.
        QVERIFY(opaque > 0);
        QCOMPARE(coloured, 0);
        // A missing image is greyed too, not dropped.
        QVERIFY(!QZYVResourceManager::getDisabledResourceIcon(QStringLiteral("no_such_icon")).pixmap(16).isNull());
    }

    void pixmapsFromSvg()
    {
        const QPixmap pixmap = QZYVResourceManager::getPixmapFromSVG(QString(qzyvres::Icon::kGenericStop),
                                                                     QSize(16, 16), QIcon::Normal, QIcon::Off, 2.0);
        // size() counts device pixels: 16 x 16 at a ratio of 2.0 is 32 x 32.
        QCOMPARE(pixmap.size(), QSize(32, 32));
        QCOMPARE(pixmap.devicePixelRatio(), 2.0);
        const QPixmap themed = QZYVResourceManager::getPixmapFromSVG(
            QZYVThemeSettings::instance()->findImageFile(QStringLiteral("generic_stop"), QZYVThemeSettings::Svg),
            QSize(16, 16), QIcon::Normal, QIcon::Off, -1.0);
        // The call above passes -1.0 and so names no ratio of its own. The size is compared with
        // the ratio divided out, which gives 16 x 16 whatever ratio was used.
        QCOMPARE(themed.deviceIndependentSize(), QSizeF(16, 16));
        const QPixmap missing = QZYVResourceManager::getPixmapFromSVG(QStringLiteral("no_such_icon"), QSize(16, 16));
        QVERIFY(!missing.isNull());
        // QSize() is invalid, -1 by -1, so the result is a null pixmap and not the fallback
        // picture.
        QVERIFY(QZYVResourceManager::getPixmapFromSVG(QString(qzyvres::Icon::kGenericStop), QSize()).isNull());
    }

    void predefinedIconsAndCursors()
    {
        QVERIFY(!isFallback(QZYVResourceManager::getIcon(QZYVResourceManager::TextColorIcon)));
        QVERIFY(!isFallback(QZYVResourceManager::getIcon(QZYVResourceManager::BackgroundColorIcon)));
        QVERIFY(isFallback(QZYVResourceManager::getIcon(999)));
        const QCursor zoomIn = QZYVResourceManager::getCursor(QZYVResourceManager::ZoomInCursor);
        // Qt::BitmapCursor is the shape QCursor reports when it was built from a picture, so this
        // tells the zoom cursor from a standard one.
        QCOMPARE(zoomIn.shape(), Qt::BitmapCursor);
        QVERIFY(!zoomIn.pixmap().isNull());
        // An unknown cursor number gives the plain arrow, as an unknown icon number gives the
        // fallback icon.
        QCOMPARE(QZYVResourceManager::getCursor(42).shape(), Qt::ArrowCursor);
    }
};

ZYV_TEST_MAIN(TestResourceManager)
#include "tst_resourcemanager.moc"
