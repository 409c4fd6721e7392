#include "zyvtest.h"

#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvlqdisplaystatusbar.h"
#include "viewer/qzyvlqdisplaytoolbar.h"
#include "viewer/qzyvlqmapview.h"
#include "viewer/qzyvlqslideshowwidget.h"

#include <QAction>
#include <QImage>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// A table of one geometry column; an empty text is a feature with nothing to draw.
QStandardItemModel* displayPartsTable(const QStringList& wkts, QObject* parent)
{
    auto* model = new QStandardItemModel(int(wkts.size()), 1, parent);
    for (int row = 0; row < wkts.size(); ++row)
        model->setData(model->index(row, 0), wkts.at(row));
    return model;
}

QImage grabView(QZYVLQMapView& view)
{
    return view.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestLQDisplayParts : public QObject
{
    Q_OBJECT

private slots:
    // Each action of the graphics view's tool bar: its name, whether it waits for data, and what it does.
    void toolBarActions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("needsData");
        QTest::addColumn<qreal>("zoomAfter");
        QTest::newRow("zoom in") << "DisplayZoomIn" << "Zoom In" << true << 2.0;
        QTest::newRow("zoom out") << "DisplayZoomOut" << "Zoom Out" << true << 0.5;
        QTest::newRow("whole dataset") << "DisplayZoomToExtent" << "Zoom to Full Extent" << true << 1.0;
        QTest::newRow("background map options") << "DisplayBackgroundMapOptions" << "Background Map Options..." << false << 1.0;
    }
    void toolBarActions()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(bool, needsData);
        QFETCH(qreal, zoomAfter);
        QObject owner;
        QZYVLQMapView view;
        view.resize(300, 200);
        QZYVLQDisplayToolBar toolBar(&view);
        QAction* action = toolBar.findChild<QAction*>(name);
        QVERIFY(action);
        QVERIFY(toolBar.actions().contains(action));
        QCOMPARE(action->text(), text);
        QCOMPARE(action->isEnabled(), !needsData);

        QStandardItemModel* table = displayPartsTable({QStringLiteral("LINESTRING (0 0, 10 10)")}, &owner);
        QItemSelectionModel selection(table);
        view.setModel(table, 0, &selection);
        QVERIFY(action->isEnabled());
        QSignalSpy options(&toolBar, &QZYVLQDisplayToolBar::backgroundMapOptionPageRequested);
        view.zoomIn(); // a step away from the fit first: the whole-dataset action comes back from it
        view.zoomOut();
        view.zoomOut();
        const qreal before = view.zoom();
        action->trigger();
        QCOMPARE(options.count(), name == QLatin1String("DisplayBackgroundMapOptions") ? 1 : 0);
        if (name == QLatin1String("DisplayZoomToExtent"))
            QCOMPARE(view.zoom(), 1.0);
        else if (options.isEmpty())
            QCOMPARE(view.zoom(), before * zoomAfter);
    }

    // Zooming in and out about the middle keeps the middle's data point where it is.
    void zoomStepsKeepTheMiddle()
    {
        QObject owner;
        QStandardItemModel* table = displayPartsTable({QStringLiteral("LINESTRING (0 0, 100 50)")}, &owner);
        QZYVLQMapView view;
        view.resize(300, 200);
        view.setModel(table, 0, nullptr);
        const QPointF middle = QRectF(view.rect()).center();
        const QPointF before = view.viewTransform().inverted().map(middle);
        view.zoomIn();
        QCOMPARE(view.viewTransform().inverted().map(middle), before);
        view.zoomOut();
        view.zoomOut();
        const QPointF after = view.viewTransform().inverted().map(middle);
        QVERIFY(qAbs(after.x() - before.x()) < 1e-9 && qAbs(after.y() - before.y()) < 1e-9);
    }

    // The slide show steps through the rows with something to draw, wrapping both ways, makes the shown
    // row the table's current one and says where it is; its controls show only in that mode.
    void slideShowStepping()
    {
        QObject owner;
        QStandardItemModel* table = displayPartsTable({QStringLiteral("POINT (0 0)"), QString(), QStringLiteral("POINT (5 5)"),
                                                       QStringLiteral("LINESTRING (1 1, 2 2)")},
                                                      &owner);
        QItemSelectionModel selection(table);
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* view = new QZYVLQMapView;
        auto* slides = new QZYVLQSlideShowWidget(view);
        layout->addWidget(view);
        layout->addWidget(slides);
        host.show();
        view->setModel(table, 0, &selection);
        QVERIFY(!slides->isVisible());
        view->setDisplayMode(QZYVLQMapView::DisplaySlideShow);
        QVERIFY(slides->isVisible());
        QCOMPARE(view->slideRow(), 0);
        QCOMPARE(slides->positionText(), QStringLiteral("Feature 1 of 4"));

        const struct
        {
            QAction* action;
            int row;
        } steps[] = {{slides->nextAction(), 2}, {slides->nextAction(), 3}, {slides->nextAction(), 0},
                     {slides->previousAction(), 3}, {slides->previousAction(), 2}, {slides->previousAction(), 0}};
        for (const auto& step : steps) {
            step.action->trigger();
            QCOMPARE(view->slideRow(), step.row);
            QCOMPARE(selection.currentIndex().row(), step.row);
            QCOMPARE(slides->positionText(), QStringLiteral("Feature %1 of 4").arg(step.row + 1));
        }
        view->setDisplayMode(QZYVLQMapView::Display2D);
        QVERIFY(!slides->isVisible());

        // Nothing to draw: the controls say so and do nothing.
        QStandardItemModel* empty = displayPartsTable({QString(), QString()}, &owner);
        view->setModel(empty, 0, nullptr);
        view->setDisplayMode(QZYVLQMapView::DisplaySlideShow);
        QCOMPARE(slides->positionText(), QStringLiteral("No feature to show"));
        QVERIFY(!slides->nextAction()->isEnabled());
    }

    // The status bar: the pointer's data coordinates (cleared when it leaves), the features and the
    // selection.
    void statusBarCoordinatesAndCounts()
    {
        QObject owner;
        QStandardItemModel* table = displayPartsTable({QStringLiteral("POINT (0 0)"), QStringLiteral("POINT (100 100)"),
                                                       QStringLiteral("POINT (50 20)")},
                                                      &owner);
        QItemSelectionModel selection(table);
        QZYVLQMapView view;
        view.resize(400, 400);
        QZYVLQDisplayStatusBar status(&view);
        QCOMPARE(status.countText(), QString());
        view.setModel(table, 0, &selection);
        QCOMPARE(status.countText(), QStringLiteral("Features: 3  Selected: 0"));
        selection.select(table->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QCOMPARE(status.countText(), QStringLiteral("Features: 3  Selected: 1"));

        // (100, 100) is the top right corner of what is fitted; a 400-pixel view shows about 3.8 pixels per
        // unit, so one decimal tells pixels apart.
        const QPoint corner = view.viewTransform().map(QPointF(100, 100)).toPoint();
        QMouseEvent move(QEvent::MouseMove, QPointF(corner), view.mapToGlobal(QPointF(corner)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&view, &move);
        QCOMPARE(status.coordinatesText(), QStringLiteral("X: 100.0  Y: 100.0"));
        view.zoomIn();
        view.zoomIn();
        const QPointF inside = view.viewTransform().map(QPointF(25, 75));
        QMouseEvent nearer(QEvent::MouseMove, inside, view.mapToGlobal(inside), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&view, &nearer);
        QCOMPARE(status.coordinatesText(), QStringLiteral("X: 25.00  Y: 75.00")); // 4 times nearer: two decimals
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&view, &leave);
        QCOMPARE(status.coordinatesText(), QString());
        QVERIFY(selection.isRowSelected(1, QModelIndex())); // moving the pointer selects nothing
    }

    // A background map lies under the features in every mode until cleared; a null image or an empty
    // extent clears it.
    void backgroundMapSetAndCleared()
    {
        QObject owner;
        QStandardItemModel* table = displayPartsTable({QStringLiteral("POINT (0 0)"), QStringLiteral("POINT (100 100)")}, &owner);
        QZYVLQMapView view;
        view.resize(500, 300);
        view.setModel(table, 0, nullptr);
        const QPoint middle = view.viewTransform().map(QPointF(50, 50)).toPoint();
        const QColor base = grabView(view).pixelColor(middle);
        QSignalSpy changed(&view, &QZYVLQMapView::backgroundMapChanged);
        QImage red(8, 8, QImage::Format_ARGB32);
        red.fill(Qt::red);
        view.setBackgroundMap(red, QRectF(0, 0, 100, 100));
        QVERIFY(view.hasBackgroundMap());
        QCOMPARE(grabView(view).pixelColor(middle), QColor(Qt::red));
        view.setDisplayMode(QZYVLQMapView::DisplaySlideShow);
        view.setDisplayMode(QZYVLQMapView::Display2D);
        QCOMPARE(grabView(view).pixelColor(middle), QColor(Qt::red));
        // Outside its extent the background stays the view's own.
        const QPoint outside = view.viewTransform().map(QPointF(110, 50)).toPoint();
        QCOMPARE(grabView(view).pixelColor(outside), base);

        view.clearBackgroundMap();
        QVERIFY(!view.hasBackgroundMap());
        QCOMPARE(grabView(view).pixelColor(middle), base);
        view.clearBackgroundMap(); // nothing to clear: no signal
        view.setBackgroundMap(red, QRectF(0, 0, 100, 100));
        view.setBackgroundMap(red, QRectF());
        QVERIFY(!view.hasBackgroundMap());
        view.setBackgroundMap(red, QRectF(0, 0, 100, 100));
        view.setBackgroundMap(QImage(), QRectF(0, 0, 100, 100));
        QVERIFY(!view.hasBackgroundMap());
        QCOMPARE(changed.count(), 6);
    }

    // The controller's embedded parts: the tool bar's clear action follows the background map, the
    // options request and files dropped on a part are reported.
    void controllerEmbeddedParts()
    {
        QTemporaryDir folder;
        QZYVLQController controller;
        QWidget host;
        controller.initForEmbedded(&host);
        QCOMPARE(controller.embeddedHost(), &host);
        QZYVLQDisplayToolBar* toolBar = controller.displayToolBar();
        QCOMPARE(controller.displayToolBar(), toolBar);
        QVERIFY(controller.slideShowWidget());
        QVERIFY(controller.displayStatusBar());
        QVERIFY(!toolBar->clearBackgroundMapAction()->isEnabled());
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        controller.setBackgroundMap(image, QRectF(0, 0, 1, 1));
        QVERIFY(controller.hasBackgroundMap());
        QVERIFY(toolBar->clearBackgroundMapAction()->isEnabled());
        toolBar->clearBackgroundMapAction()->trigger();
        QVERIFY(!controller.hasBackgroundMap());
        controller.setBackgroundMap(image, QRectF(0, 0, 1, 1));
        controller.clearBackgroundMap();
        QVERIFY(!controller.hasBackgroundMap());

        QSignalSpy options(&controller, &QZYVLQController::backgroundMapOptionPageRequested);
        toolBar->backgroundMapOptionsAction()->trigger();
        QCOMPARE(options.count(), 1);

        QSignalSpy dropped(&controller, &QZYVLQController::mimeDataDropped);
        QMimeData data;
        const QList<QUrl> urls{QUrl::fromLocalFile(folder.filePath(QStringLiteral("roads.kdq")))};
        data.setUrls(urls);
        for (QWidget* part : {controller.displayWidget(), controller.tableViewWidget()}) {
            QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(part, &enter);
            QVERIFY(enter.isAccepted());
            QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(part, &drop);
        }
        QCOMPARE(dropped.count(), 2);
        QCOMPARE(dropped.at(0).at(0).value<QList<QUrl>>(), urls);
        // Text without files is not taken.
        QMimeData text;
        text.setText(QStringLiteral("roads"));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(controller.displayWidget(), &enter);
        QVERIFY(!enter.isAccepted());
        // The parts belong to the host's layout in use; here nobody took them.
        delete controller.displayToolBar();
        delete controller.slideShowWidget();
        delete controller.displayStatusBar();
    }
};

ZYV_TEST_MAIN(TestLQDisplayParts)
#include "tst_lqdisplayparts.moc"
