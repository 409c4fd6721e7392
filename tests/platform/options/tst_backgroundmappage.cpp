/*
 * Checks the background map page of the options dialog against the stored settings. Each test
 * stores a choice first, because the dialog fills its controls when it is built, and then calls
 * apply() to see what is written back.
 */
#include "zyvtest.h"

#include "options/zyvoptions.h"
#include "options/zyvoptionsdialog.h"
#include "uicore/backgroundmapsettings.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QTabWidget>

class TestBackgroundMapPage : public QObject
{
    Q_OBJECT

private slots:
    // The options open on the background map's page when asked (flag 8), show the stored choice, and
    // write what the user enters when applied.
    void pageShowsAndWritesTheChoice()
    {
        // The corners are (west, south) and (east, north), so the rectangle's top is the southern
        // edge. The spin boxes list west, south, east and north, which gives 1, 2, 3, 4.
        ui::core::backgroundmap::set(QStringLiteral("/maps/old.png"), QRectF(QPointF(1, 2), QPointF(3, 4)));
        ZYVOptionsDialog dialog(nullptr, ZYVOptions::BackgroundMap, ZYVOptions::General);
        QCOMPARE(dialog.currentPage(), int(ZYVOptions::BackgroundMap));
        QCOMPARE(dialog.tabs()->tabText(dialog.tabs()->currentIndex()), QStringLiteral("Background Map"));
        QVERIFY(dialog.backgroundMapImage());
        QCOMPARE(dialog.backgroundMapImage()->text(), QStringLiteral("/maps/old.png"));
        const QList<QDoubleSpinBox*> edges = dialog.backgroundMapExtent();
        QCOMPARE(edges.size(), 4);
        QCOMPARE(edges.at(0)->value(), 1.0); // west
        QCOMPARE(edges.at(1)->value(), 2.0); // south
        QCOMPARE(edges.at(2)->value(), 3.0); // east
        QCOMPARE(edges.at(3)->value(), 4.0); // north

        // The blanks around the path must be gone from the stored value.
        dialog.backgroundMapImage()->setText(QStringLiteral("  /maps/new.png "));
        // A QDoubleSpinBox starts at 0 unless its range is widened, so negative edges also check
        // that the page allows them.
        edges.at(0)->setValue(-10);
        edges.at(1)->setValue(-5);
        edges.at(2)->setValue(10);
        edges.at(3)->setValue(5);
        dialog.apply();
        QCOMPARE(ui::core::backgroundmap::image(), QStringLiteral("/maps/new.png"));
        QCOMPARE(ui::core::backgroundmap::extent(), QRectF(QPointF(-10, -5), QPointF(10, 5)));
    }

    // Other pages leave the background map page out and its settings alone.
    void notOfferedElsewhere()
    {
        ui::core::backgroundmap::set(QStringLiteral("/maps/kept.png"), QRectF(0, 0, 1, 1));
        ZYVOptionsDialog dialog(nullptr, ZYVOptions::General, ZYVOptions::General);
        QVERIFY(!dialog.backgroundMapImage());
        // Without the page there are no controls to read, and applying must not overwrite the
        // stored path with an empty one.
        dialog.apply();
        QCOMPARE(ui::core::backgroundmap::image(), QStringLiteral("/maps/kept.png"));
    }
};

ZYV_TEST_MAIN(TestBackgroundMapPage)
#include "tst_backgroundmappage.moc"
