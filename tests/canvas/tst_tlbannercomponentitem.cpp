#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"
#include "fakeitemdelegate.h"
#include "themefixture.h"

#include "canvas/tlbannercomponentitem.h"
#include "canvas/tlcanvas.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcoveragemask.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tltransformernode.h"

#include <QImage>
#include <QRegion>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

using fakedelegate::FakeItemDelegate;
using themefixture::ThemeFixture;

// A banner's minimum size and whether it is drawn as a shape are kept between asks: they follow its
// record once the record is refreshed, and the theme once it changes. Up close a banner drawn as a shape
// is laid from masks: the pixels are the painter's own.
class TestTLBannerComponentItem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ui::core::SettingsManager::instance()->setSettingsFile(settingsDir.filePath(QStringLiteral("user.ini")));
        zyvtest::loadCatalogue();
    }

    void drawnAsAShapeFollowsItsInputs()
    {
        ThemeFixture f(QStringLiteral("[Object]\nMinimumWidth=120\nMinimumHeight=28\n"));
        FakeItemDelegate d;
        d.themeUsed = f.theme.get();
        d.add(7, 0x40).setImage(QStringLiteral("banner_of_its_own"));
        TLTopLevelGraphicsItem top(&d, 7);
        top.prepareForRefresh(TLObjProps::Modifications(0x143f));
        auto* banner = qobject_cast<TLBannerComponentItem*>(top.primaryItem());
        QVERIFY(banner);
        // No such image in the theme: a shape.
        QVERIFY(banner->drawsShape());
        QVERIFY(banner->drawsShape());
        // The theme gains the image.
        QVERIFY(f.png(QStringLiteral("banner_of_its_own"), 40));
        f.settings->reloadThemeSettings();
        QVERIFY(!banner->drawsShape());
        // The record names the shape drawn by hand: read once the record is refreshed.
        d.add(7, 0x40).setImage(TLBannerComponentItem::kManualOvalImage);
        banner->prepareForRefresh(TLObjProps::PropertiesModified);
        QVERIFY(banner->drawsShape());
        d.add(7, 0x40).setImage(QStringLiteral("banner_of_its_own"));
        banner->prepareForRefresh(TLObjProps::PropertiesModified);
        QVERIFY(!banner->drawsShape());
    }

    void laidAsThePainterDrawsIt_data()
    {
        QTest::addColumn<bool>("missing");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("zoom");
        // At 100 % a missing transformer's outline is laid along its node's rounded clip, which cuts
        // the banner's corners; larger, the outline is wider than a pixel; at 137 % the banners lie
        // at fractions of a pixel.
        for (const int zoom : {100, 137, 200, 300})
            for (const bool missing : {false, true})
                for (const bool selected : {false, true})
                    QTest::addRow("%s, %s, %d %%", missing ? "missing" : "available",
                                  selected ? "selected" : "not selected", zoom)
                        << missing << selected << zoom;
    }
    void laidAsThePainterDrawsIt()
    {
        QFETCH(bool, missing);
        QFETCH(bool, selected);
        QFETCH(int, zoom);
        canvasfixture::CanvasDoc d;
        const QString type = missing ? QStringLiteral("NoSuchTransformerAnywhere") : QStringLiteral("Sorter");
        TLTransformerNode* a = d.main()->addTransformer(type, QStringLiteral("A"), QPointF(0, 0));
        d.main()->addTransformer(type, QStringLiteral("A_second_one_with_a_longer_name"), QPointF(37.3, 141.6));
        const quint64 masks = TLCoverageMask::masksMade();
        TLCanvas canvas(d.main());
        canvas.resize(700, 500);
        canvas.show();
        canvasfixture::flush(d.notifier());
        zyvtest::drainEvents();
        canvas.setZoomLevel(zoom);
        TLTopLevelGraphicsItem* top = canvas.sceneController()->topLevelItemForID(a->id());
        QVERIFY(top);
        auto* banner = qobject_cast<TLBannerComponentItem*>(top->primaryItem());
        QVERIFY(banner && banner->drawsShape());
        canvas.view()->centerOn(top);
        if (selected)
            top->setSelected(true);
        canvasfixture::flush(d.notifier());
        zyvtest::drainEvents();

        QWidget* viewport = canvas.view()->viewport();
        QWidget* window = viewport->window();
        viewport->repaint();
        const QPoint origin = viewport->mapTo(window, QPoint(0, 0));
        const QImage shown =
            window->screen()
                ->grabWindow(window->winId(), origin.x(), origin.y(), viewport->width(), viewport->height())
                .toImage()
                .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(TLCoverageMask::masksMade() > masks); // laid from masks
        // Painted afresh into an image the masks are not laid in.
        QImage fresh(viewport->size(), QImage::Format_ARGB32);
        fresh.fill(Qt::transparent);
        viewport->render(&fresh);
        // Where the node's banners and their outlines lie (the view's own widgets, drawn over the
        // canvas, are another matter).
        QRegion banners;
        for (TLComponentGraphicsItem* part : top->componentItems())
            if (qobject_cast<TLBannerComponentItem*>(part))
                banners |= canvas.view()
                               ->mapFromScene(part->sceneBoundingRect())
                               .boundingRect()
                               .adjusted(-3, -3, 3, 3);
        banners &= shown.rect();
        QVERIFY(!banners.isEmpty());
        int apart = 0;
        for (const QRect& r : banners)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    apart += shown.pixel(x, y) != fresh.pixel(x, y);
        QVERIFY2(apart == 0, qPrintable(QStringLiteral("%1 pixels apart from the painter's").arg(apart)));
    }

    void minimumSizeFollowsItsInputs_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QSizeF>("after");
        QTest::newRow("record: another type") << QStringLiteral("type") << QSizeF(206, 40);
        QTest::newRow("record: drawn as an oval") << QStringLiteral("oval") << QSizeF(50, 8);
        QTest::newRow("theme changed") << QStringLiteral("theme") << QSizeF(96, 33);
    }
    void minimumSizeFollowsItsInputs()
    {
        QFETCH(QString, change);
        QFETCH(QSizeF, after);
        ThemeFixture f(QStringLiteral("[Object]\nMinimumWidth=120\nMinimumHeight=28\nDecorationBarWidth=6\n"
                                      "[Bookmark]\nMinimumWidth=200\nMinimumHeight=40\n"));
        QVERIFY(f.png(QStringLiteral("banner_xformfeat_t"), 50));
        FakeItemDelegate d;
        d.themeUsed = f.theme.get();
        d.add(7, 0x40);
        TLTopLevelGraphicsItem top(&d, 7);
        top.prepareForRefresh(TLObjProps::Modifications(0x143f));
        auto* primary = qobject_cast<TLBannerComponentItem*>(top.primaryItem());
        QVERIFY(primary);
        TLBannerComponentItem& banner = *primary;
        // The node's own decoration bar is part of its banner's minimum width.
        QCOMPARE(banner.minimumSize(), QSizeF(126, 28));
        QCOMPARE(banner.minimumSize(), QSizeF(126, 28));

        if (change == QLatin1String("theme")) {
            QVERIFY(f.write(QStringLiteral("bundled/Default.ini"),
                            QStringLiteral("[Object]\nMinimumWidth=90\nMinimumHeight=33\nDecorationBarWidth=6\n")));
            f.settings->reloadThemeSettings();
        } else {
            TLObjPropsRecord& record = d.add(7, change == QLatin1String("type") ? 0x1 : 0x40);
            if (change == QLatin1String("oval"))
                record.setImage(TLBannerComponentItem::kManualOvalImage);
            // Not read again until the record is refreshed.
            QCOMPARE(banner.minimumSize(), QSizeF(126, 28));
            banner.prepareForRefresh(TLObjProps::PropertiesModified);
        }
        QCOMPARE(banner.minimumSize(), after);
        QCOMPARE(banner.minimumSize(), after);
    }

private:
    QTemporaryDir settingsDir;
};

ZYV_TEST_MAIN(TestTLBannerComponentItem)
#include "tst_tlbannercomponentitem.moc"
