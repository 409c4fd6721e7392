#include "zyvtest.h"

#include "engine/zyvwktgeometry.h"
#include "viewer/qzyvfeaturetablemodel.h"
#include "viewer/qzyvlqmapview.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThreadPool>

namespace {

// A table of one geometry column.
QStandardItemModel* geometryTable(const QStringList& wkts, QObject* parent)
{
    auto* model = new QStandardItemModel(int(wkts.size()), 1, parent);
    for (int row = 0; row < wkts.size(); ++row)
        model->setData(model->index(row, 0), wkts.at(row));
    return model;
}

// A feature store of points (i, i) for i below `features`; every seventh has an escaped text before it
// and its geometry written in another key order, so that both ways of reading a line are taken.
QString writePointStore(const QTemporaryDir& folder, int features)
{
    const QString path = folder.filePath(QStringLiteral("points.kdq"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("{\"featureType\":\"points\",\"attributes\":[{\"name\":\"geometry\",\"type\":\"buffer\"}],\"geometry\":\"point\"}\n");
    for (int i = 0; i < features; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 7 == 3)
            file.write("{\"geometry\":\"POINT (" + n + " " + n + ")\",\"attributes\":{\"geometry\":\"say \\\"no\\\"\"}}\n");
        else
            file.write("{\"attributes\":{\"geometry\":\"POINT (-1 -1)\"},\"geometry\":\"POINT (" + n + " " + n + ")\"}\n");
    }
    return path;
}

} // namespace

class TestLQMapView : public QObject
{
    Q_OBJECT

private slots:
    void drawsEveryReadableGeometry()
    {
        QObject owner;
        QStandardItemModel* table = geometryTable({QStringLiteral("POINT (0 0)"), QStringLiteral("LINESTRING (0 0, 10 10)"),
                                                   QString(), QStringLiteral("POLYGON ((20 0, 30 0, 30 5, 20 5, 20 0))"),
                                                   QStringLiteral("NOT A GEOMETRY"), QStringLiteral("MULTIPOINT ((40 10), (40 -2))")},
                                                  &owner);
        QItemSelectionModel selection(table);
        QZYVLQMapView view;
        view.resize(420, 220);
        view.setModel(table, 0, &selection);
        QCOMPARE(view.drawnFeatures(), 4);
        const QRectF bounds = view.dataBounds();
        QVERIFY2(qAbs(bounds.left()) < 1e-6 && qAbs(bounds.top() + 2) < 1e-6 && qAbs(bounds.right() - 40) < 1e-6
                     && qAbs(bounds.bottom() - 10) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(bounds.left()).arg(bounds.top()).arg(bounds.right()).arg(bounds.bottom())));
        // Fitted: the bounds' corners lie inside the widget.
        const QRectF shown = view.viewTransform().mapRect(view.dataBounds());
        QVERIFY(QRectF(view.rect()).contains(shown));
    }

    // The text forms a dataset holds, each with the bounds it draws, or nothing drawn.
    void readsGeometryTexts_data()
    {
        QTest::addColumn<QString>("wkt");
        QTest::addColumn<QRectF>("bounds");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("point 3D") << "POINT Z (1 2 3)" << QRectF(1, 2, 0, 0) << true;
        QTest::newRow("lower case") << "linestring (0 0, 4 2)" << QRectF(0, 0, 4, 2) << true;
        QTest::newRow("polygon with hole") << "POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (2 2, 3 2, 3 3, 2 2))" << QRectF(0, 0, 10, 10) << true;
        QTest::newRow("multipolygon") << "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)), ((5 5, 6 5, 6 7, 5 5)))" << QRectF(0, 0, 6, 7) << true;
        QTest::newRow("multipoint without inner parentheses") << "MULTIPOINT (1 1, 3 4)" << QRectF(1, 1, 2, 3) << true;
        QTest::newRow("multilinestring measured") << "MULTILINESTRING M ((0 0 1, 1 1 2), (2 2 3, 3 -1 4))" << QRectF(0, -1, 3, 3) << true;
        QTest::newRow("collection, the general way") << "GEOMETRYCOLLECTION (POINT (1 1), LINESTRING (2 2, 3 5))" << QRectF(1, 1, 2, 4) << true;
        QTest::newRow("one number") << "POINT (1)" << QRectF() << false;
        QTest::newRow("unclosed") << "LINESTRING (0 0, 1 1" << QRectF() << false;
        QTest::newRow("trailing text") << "POINT (1 2) x" << QRectF() << false;
        QTest::newRow("not a number") << "POINT (a b)" << QRectF() << false;
        // Nesting beyond what geometry text may hold is not drawn, however deep (it took the stack before).
        auto collections = [](int levels) {
            return QStringLiteral("GEOMETRYCOLLECTION (").repeated(levels - 1) + QStringLiteral("POINT (1 1)")
                + QString(levels - 1, QLatin1Char(')'));
        };
        QTest::newRow("collections at the limit") << collections(ZYVWktGeometry::kMaxNesting) << QRectF(1, 1, 0, 0) << true;
        QTest::newRow("collections beyond the limit") << collections(ZYVWktGeometry::kMaxNesting + 1) << QRectF() << false;
        QTest::newRow("a hundred thousand collections") << collections(100000) << QRectF() << false;
        QTest::newRow("a hundred thousand parentheses")
            << QStringLiteral("MULTIPOLYGON ") + QString(100000, QLatin1Char('(')) + QStringLiteral("0 0, 1 1")
                   + QString(100000, QLatin1Char(')'))
            << QRectF() << false;
    }
    void readsGeometryTexts()
    {
        QFETCH(QString, wkt);
        QFETCH(QRectF, bounds);
        QFETCH(bool, drawn);
        QObject owner;
        QStandardItemModel* table = geometryTable({wkt}, &owner);
        QItemSelectionModel selection(table);
        QZYVLQMapView view;
        view.setModel(table, 0, &selection);
        QCOMPARE(view.drawnFeatures(), drawn ? 1 : 0);
        if (!drawn)
            return;
        const QRectF shown = view.dataBounds();
        QVERIFY2(qAbs(shown.left() - bounds.left()) < 1e-6 && qAbs(shown.top() - bounds.top()) < 1e-6
                     && qAbs(shown.right() - bounds.right()) < 1e-6 && qAbs(shown.bottom() - bounds.bottom()) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(shown.left()).arg(shown.top()).arg(shown.right()).arg(shown.bottom())));
    }

    // A click selects the feature under the pointer in the table's selection; Ctrl adds; a click on
    // nothing clears; a drag pans without selecting; the wheel zooms about the pointer.
    void clickSelectsDragPansWheelZooms()
    {
        QObject owner;
        QStandardItemModel* table = geometryTable({QStringLiteral("POINT (0 0)"), QStringLiteral("POINT (100 100)"),
                                                   QStringLiteral("LINESTRING (0 100, 100 0)")},
                                                  &owner);
        QItemSelectionModel selection(table);
        QZYVLQMapView view;
        view.resize(300, 300);
        view.setModel(table, 0, &selection);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QPoint first = view.viewTransform().map(QPointF(0, 0)).toPoint();
        const QPoint second = view.viewTransform().map(QPointF(100, 100)).toPoint();
        const QPoint onLine = view.viewTransform().map(QPointF(50, 50)).toPoint();
        QCOMPARE(view.rowAt(first), 0);
        QCOMPARE(view.rowAt(onLine), 2);
        QCOMPARE(view.rowAt(view.viewTransform().map(QPointF(80, 80)).toPoint()), -1);

        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, first);
        QCOMPARE(selection.selectedRows(), QModelIndexList{table->index(0, 0)});
        QTest::mouseClick(&view, Qt::LeftButton, Qt::ControlModifier, second);
        QCOMPARE(selection.selectedRows().size(), 2);
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, view.viewTransform().map(QPointF(80, 80)).toPoint());
        QVERIFY(selection.selectedRows().isEmpty());

        const QTransform before = view.viewTransform();
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
        QMouseEvent move(QEvent::MouseMove, QPointF(190, 170), view.mapToGlobal(QPointF(190, 170)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &move);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, QPoint(190, 170));
        QVERIFY(selection.selectedRows().isEmpty());
        QCOMPARE(view.viewTransform().map(QPointF(0, 0)), before.map(QPointF(0, 0)) + QPointF(40, 20));

        const QPointF anchorData = view.viewTransform().inverted().map(QPointF(120, 80));
        QWheelEvent wheel(QPointF(120, 80), view.mapToGlobal(QPointF(120, 80)), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&view, &wheel);
        QVERIFY(view.zoom() > 1.0);
        const QPointF anchorAfter = view.viewTransform().map(anchorData);
        QVERIFY(qAbs(anchorAfter.x() - 120) < 0.01 && qAbs(anchorAfter.y() - 80) < 0.01);
        view.fitAll();
        QCOMPARE(view.zoom(), 1.0);
    }

    // 3D draws what 2D draws, in the same projection; the slide show draws one feature at a time,
    // fitted, skipping rows with nothing to draw, wrapping around, and making it the current row.
    void displayModes()
    {
        QObject owner;
        QStandardItemModel* table = geometryTable({QStringLiteral("POINT (0 0)"), QString(),
                                                   QStringLiteral("LINESTRING (10 10, 20 30)"),
                                                   QStringLiteral("POLYGON ((50 0, 60 0, 60 5, 50 0))")},
                                                  &owner);
        QItemSelectionModel selection(table);
        QZYVLQMapView view;
        view.resize(300, 200);
        view.setModel(table, 0, &selection);
        const QList<int> all{0, 2, 3};
        QCOMPARE(view.shownRows(), all);
        const QTransform flat = view.viewTransform();
        view.setDisplayMode(QZYVLQMapView::Display3D);
        QCOMPARE(view.displayMode(), int(QZYVLQMapView::Display3D));
        QCOMPARE(view.shownRows(), all);
        QCOMPARE(view.viewTransform(), flat);

        view.setDisplayMode(QZYVLQMapView::DisplaySlideShow);
        QCOMPARE(view.slideRow(), 0);
        QCOMPARE(view.shownRows(), QList<int>{0});
        QCOMPARE(selection.currentIndex().row(), 0);
        view.showNextFeature();
        QCOMPARE(view.slideRow(), 2);
        QCOMPARE(selection.selectedRows().size(), 1);
        QCOMPARE(selection.selectedRows().first().row(), 2);
        // Fitted to the one feature: its corners lie inside the widget, and it fills one side.
        const QRectF shown = view.viewTransform().mapRect(QRectF(10, 10, 10, 20));
        QVERIFY(QRectF(view.rect()).contains(shown));
        QVERIFY(shown.height() > view.height() / 2);
        QCOMPARE(view.rowAt(view.viewTransform().map(QPointF(0, 0)).toPoint()), -1);
        view.showNextFeature();
        QCOMPARE(view.slideRow(), 3);
        view.showNextFeature();
        QCOMPARE(view.slideRow(), 0);
        view.showPreviousFeature();
        QCOMPARE(view.slideRow(), 3);

        view.setDisplayMode(99);
        QCOMPARE(view.displayMode(), int(QZYVLQMapView::DisplaySlideShow));
        view.setDisplayMode(QZYVLQMapView::Display2D);
        QCOMPARE(view.shownRows(), all);

        // A slide show over a table with nothing to draw shows nothing.
        QStandardItemModel* empty = geometryTable({QString(), QStringLiteral("NOT A GEOMETRY")}, &owner);
        view.setDisplayMode(QZYVLQMapView::DisplaySlideShow);
        view.setModel(empty, 0, nullptr);
        QCOMPARE(view.slideRow(), -1);
        QVERIFY(view.shownRows().isEmpty());
    }

    // A store's geometries beyond the first frame's share are read in the background and painted as
    // they come; the view is then fitted to all of them, and the table's own rows stay unread.
    void readsAStoreInTheBackground()
    {
        QTemporaryDir folder;
        constexpr int kFeatures = 3000;
        QZYVFeatureTableModel table;
        QVERIFY(table.open(writePointStore(folder, kFeatures)));
        QCOMPARE(table.rowCount(), kFeatures);
        QItemSelectionModel selection(&table);
        QZYVLQMapView view;
        view.resize(300, 300);
        view.setFirstFrameReadBudget(0);
        QSignalSpy done(&view, &QZYVLQMapView::geometriesRead);
        view.setModel(&table, table.columnCount() - 1, &selection);
        QVERIFY(view.isReading());
        QCOMPARE(view.readRows(), 256);
        QImage frame(view.size(), QImage::Format_ARGB32_Premultiplied);
        view.render(&frame); // the first frame shows what is read
        QVERIFY(done.wait(5000));
        QVERIFY(!view.isReading());
        QCOMPARE(view.readRows(), kFeatures);
        QCOMPARE(view.drawnFeatures(), kFeatures);
        // The attribute named "geometry" is never taken for the geometry.
        const QRectF bounds = view.dataBounds();
        QVERIFY2(qAbs(bounds.left()) < 1e-6 && qAbs(bounds.right() - (kFeatures - 1)) < 1e-6,
                 qPrintable(QStringLiteral("%1 %2").arg(bounds.left()).arg(bounds.right())));
        QVERIFY(QRectF(view.rect()).contains(view.viewTransform().mapRect(bounds)));
        QCOMPARE(table.parsedRows(), 0);
        // The last point drawn, and selectable.
        const QPoint last = view.viewTransform().map(QPointF(kFeatures - 1, kFeatures - 1)).toPoint();
        QCOMPARE(view.rowAt(last), kFeatures - 1);
        frame.fill(Qt::transparent);
        view.render(&frame);
        bool painted = false;
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                painted = painted || frame.pixelColor(last + QPoint(dx, dy)) == view.palette().text().color();
        QVERIFY(painted);
    }

    // Zoomed while reading: the view stays where the user put it. Another table while reading, or the
    // view going away, stops the reading.
    void readingRespectsTheUser()
    {
        QTemporaryDir folder;
        QZYVFeatureTableModel table;
        QVERIFY(table.open(writePointStore(folder, 3000)));
        {
            QZYVLQMapView view;
            view.resize(300, 300);
            view.setFirstFrameReadBudget(0);
            view.setModel(&table, table.columnCount() - 1, nullptr);
            QWheelEvent wheel(QPointF(150, 150), view.mapToGlobal(QPointF(150, 150)), QPoint(), QPoint(0, 240), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(&view, &wheel);
            const qreal zoom = view.zoom();
            QVERIFY(zoom > 1.0);
            QTRY_VERIFY(!view.isReading());
            QCOMPARE(view.zoom(), zoom);

            view.setModel(&table, table.columnCount() - 1, nullptr);
            QVERIFY(view.isReading());
            QObject owner;
            QStandardItemModel* small = geometryTable({QStringLiteral("POINT (5 5)")}, &owner);
            view.setModel(small, 0, nullptr);
            QVERIFY(!view.isReading());
            // The stopped reader has ended and the view has had its turns: nothing of it came through.
            QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
            zyvtest::drainEvents();
            QCOMPARE(view.drawnFeatures(), 1);
            view.setModel(&table, table.columnCount() - 1, nullptr);
        }
        // Gone while reading, with its table still reopened: nothing is left to crash on.
        QVERIFY(table.open(writePointStore(folder, 10)));
        QVERIFY(QThreadPool::globalInstance()->waitForDone(30000));
        zyvtest::drainEvents();
    }
};

ZYV_TEST_MAIN(TestLQMapView)
#include "tst_lqmapview.moc"
