/*
 * Compares QZYVSvgIconEngine, which draws an SVG icon late, with a reference icon that
 * drawnUpFront() fills with ready pictures: sizes, pixels and painted position must be equal. The
 * engine is given its drawing function from outside, and countedDrawing() raises a shared counter
 * there, so a test can see when and how often drawing happens. The same comparison is then made
 * for an icon handed out by QZYVResourceManager.
 */
#include "zyvtest.h"

#include "resources/qzyvresourcemanager.h"
#include "resources/qzyvsvgiconengine.h"
#include "resources/zyvresourcesinit.h"

#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTemporaryFile>
#include <QDir>

#include <memory>

namespace {

const QString kImage = QStringLiteral(":/images/generic_home.svg");

// The icon as drawn up front: the SVG at every icon size, one picture each.
QIcon drawnUpFront(QSvgRenderer& renderer)
{
    QIcon icon;
    for (int side : {16, 20, 24, 32, 48, 64}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents, so it is cleared before the SVG is drawn over it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter);
        // Painting has to end before the image is turned into a pixmap.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Counts the drawings, so that a test sees when the engine draws.
int drawings = 0;
QIcon countedDrawing(QSvgRenderer& renderer)
{
    ++drawings;
    return drawnUpFront(renderer);
}

// The QIcon takes ownership of the engine, and the engine shares ownership of the renderer, which
// so outlives this function until the drawing is asked for.
QIcon lazyIcon()
{
    return QIcon(new QZYVSvgIconEngine(std::make_shared<QSvgRenderer>(kImage), &countedDrawing));
}

QImage imageOf(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestSvgIconEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // kImage lies in the resources set up here, so this has to run before a test opens it.
    void initTestCase() { zyvInitResources(); }

    void answersAsTheIconDrawnUpFront_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("mode");
        // Sizes drawn, between two drawn sizes, below the smallest and above the largest, in every mode.
        for (int side : {8, 16, 22, 24, 40, 64, 100})
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
                QTest::addRow("%d px, mode %d", side, int(mode)) << side << int(mode);
    }

    void answersAsTheIconDrawnUpFront()
    {
        QFETCH(int, side);
        QFETCH(int, mode);
        QSvgRenderer renderer(kImage);
        const QIcon reference = drawnUpFront(renderer);
        const QIcon lazy = lazyIcon();
        const QSize size(side, side);
        const auto m = QIcon::Mode(mode);
        QCOMPARE(lazy.actualSize(size, m), reference.actualSize(size, m));
        const QPixmap got = lazy.pixmap(size, m);
        const QPixmap wanted = reference.pixmap(size, m);
        QCOMPARE(got.size(), wanted.size());
        // size() counts device pixels, so equal sizes alone do not show that both appear equally
        // large on screen.
        QCOMPARE(got.devicePixelRatio(), wanted.devicePixelRatio());
        QCOMPARE(imageOf(got), imageOf(wanted));
        QCOMPARE(lazy.availableSizes(m), reference.availableSizes(m));

        // Painted into a rectangle larger than the picture: centred at the same place.
        QImage paintedLazy(side + 10, side + 6, QImage::Format_ARGB32_Premultiplied);
        // Copied before the fills, so both targets have one size and format. For side 16 they are
        // 26 x 22, which leaves 5 px at each side and 3 px above and below the picture.
        QImage paintedReference = paintedLazy;
        paintedLazy.fill(Qt::white);
        paintedReference.fill(Qt::white);
        {
            // The block destroys the painter, and so ends the painting, before the two images are
            // compared.
            QPainter painter(&paintedLazy);
            lazy.paint(&painter, paintedLazy.rect(), Qt::AlignCenter, m);
        }
        {
            QPainter painter(&paintedReference);
            reference.paint(&painter, paintedReference.rect(), Qt::AlignCenter, m);
        }
        QCOMPARE(paintedLazy, paintedReference);
    }

    void drawsOnceWhenFirstAsked()
    {
        // The counter is shared by the whole program, and tests that ran earlier have raised it.
        drawings = 0;
        const QIcon icon = lazyIcon();
        // isNull() has to answer without drawing, which the next check shows.
        QVERIFY(!icon.isNull());
        QCOMPARE(drawings, 0);
        const QIcon copy = icon; // shares the engine
        QVERIFY(!copy.pixmap(QSize(24, 24)).isNull());
        QVERIFY(!icon.pixmap(QSize(48, 48)).isNull());
        // Two sizes asked for through two QIcon objects cost one drawing, since it yields every
        // size at once.
        QCOMPARE(drawings, 1);
    }

    void keepsPicturesAddedLater()
    {
        QIcon icon = lazyIcon();
        QPixmap red(16, 16);
        red.fill(Qt::red);
        icon.addPixmap(red, QIcon::Disabled);
        QCOMPARE(imageOf(icon.pixmap(QSize(16, 16), QIcon::Disabled)), imageOf(red));
        // The red picture was added for Disabled only, so Normal still shows the SVG.
        QVERIFY(imageOf(icon.pixmap(QSize(16, 16))) != imageOf(red));
    }

    void resourceIconsAreDrawnWhenShown()
    {
        // The manager's icon of an SVG answers like the icon drawn up front.
        QZYVResourceManager::clearIconCache();
        const QIcon icon = QZYVResourceManager::getResourceIcon(kImage);
        QSvgRenderer renderer(kImage);
        const QIcon reference = drawnUpFront(renderer);
        // 16 and 64 are sizes that were drawn; 30 falls between the drawn 24 and 32.
        for (int side : {16, 30, 64})
            QCOMPARE(imageOf(icon.pixmap(QSize(side, side))), imageOf(reference.pixmap(QSize(side, side))));
        QCOMPARE(icon.availableSizes(), reference.availableSizes());
        // A file that holds no image still gives the fallback icon.
        QTemporaryFile broken(QDir::tempPath() + QStringLiteral("/brokenXXXXXX.svg"));
        // Opening creates the file and settles its name; the object removes the file when the test
        // ends.
        QVERIFY(broken.open());
        broken.write("<svg");
        // Closing writes the buffered bytes out, so the manager finds them when it opens the file
        // by name.
        broken.close();
        const QIcon fallback = QZYVResourceManager::getResourceIcon(broken.fileName());
        QCOMPARE(imageOf(fallback.pixmap(QSize(24, 24))), imageOf(QZYVResourceManager::fallbackIcon().pixmap(QSize(24, 24))));
    }
};

ZYV_TEST_MAIN(TestSvgIconEngine)
#include "tst_svgiconengine.moc"
