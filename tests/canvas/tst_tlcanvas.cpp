#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlcomponentgraphicsitem.h"
#include "canvas/tlcomponentcontaineritem.h"
#include "canvas/tlgraphicsscene.h"
#include "canvas/tlgraphicstoolbarproxy.h"
#include "canvas/tlgraphicstextitem.h"
#include "canvas/tlgraphicsview.h"
#include "canvas/tlrasterline.h"
#include "canvas/tlresizeitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "componentindex/tlquickaddresultsview.h"
#include "componentindex/tltranslationcomponentmodel.h"
#include "componentindex/tltranslationcomponentproxymodel.h"
#include "componentindex/tltranslationcomponentquery.h"
#include "catalogue/formatutil.h"
#include "gallery/qzyvquicksearch.h"
#include "server/remotetransformermanager.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionGraphicsItem>
#include <QSignalSpy>
#include <QWheelEvent>

using namespace canvasfixture;

class TestTLCanvas : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void sceneFollowsTheDocument();
    void dragOfANodeIsOneNamedStep();
    void clickMakesNoStep();
    void zoomStepsAndClamps_data();
    void zoomStepsAndClamps();
    void wheelAndMiddleButton();
    void rubberBandSelects();
    void pressOnEmptyCanvas_data();
    void pressOnEmptyCanvas();
    void selectionSnapshotLastsItsScope();
    void selectionSnapshotKeptUntilSomethingChanges_data();
    void selectionSnapshotKeptUntilSomethingChanges();
    void galleryDrops_data();
    void galleryDrops();
    void storedViewOutOfRangeOpensAtNearestValid();
    void gridSpacingIsClamped_data();
    void gridSpacingIsClamped();
    void readOnlyRefusesEdits();
    void farOutNodesDrawAsBoxes_data();
    void farOutNodesDrawAsBoxes();
    void farOutDrawingFollowsItsParts_data();
    void farOutDrawingFollowsItsParts();
    void remoteChangesReloadFormatsWithoutPopup();
    void farOutFrameIsQtsFrame_data();
    void farOutFrameIsQtsFrame();
    void upCloseFrameIsQtsFrame_data();
    void upCloseFrameIsQtsFrame();
    void changesRepaintWhereItemsWere_data();
    void changesRepaintWhereItemsWere();
    void farOutPartialPaintStaysInItsArea_data();
    void farOutPartialPaintStaysInItsArea();
    void quickAddListWaitsForFirstUse_data();
    void quickAddListWaitsForFirstUse();
    void itemsBoundsFollowEveryChange_data();
    void itemsBoundsFollowEveryChange();
    void selectionOfManyRepaintsTheWholeView_data();
    void selectionOfManyRepaintsTheWholeView();
};

namespace {

// A shown canvas over the document, sized so that a few nodes fit.
struct ShownCanvas
{
    explicit ShownCanvas(CanvasDoc& d) : canvas(d.main())
    {
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
    }
    QWidget* viewport() const { return canvas.view()->viewport(); }
    QPoint viewPointOf(const TLNode* node) const
    {
        TLGraphicsItem* item = canvas.sceneController()->graphicsItemForID(node->id());
        return canvas.view()->mapFromScene(item->sceneBoundingRect().center());
    }
    int topLevelItems() const
    {
        int count = 0;
        for (QGraphicsItem* item : const_cast<TLCanvas&>(canvas).scene()->items())
            count += item->type() == TLTopLevelGraphicsItem::Type;
        return count;
    }
    mutable TLCanvas canvas;
};

void sendMouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(target, &event);
}

// Press, move in steps and release with one button.
void drag(QWidget* target, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
          Qt::KeyboardModifiers mods = {})
{
    sendMouse(target, QEvent::MouseButtonPress, from, button, button, mods);
    for (int i = 1; i <= 5; ++i)
        sendMouse(target, QEvent::MouseMove, from + (to - from) * i / 5, Qt::NoButton, button, mods);
    sendMouse(target, QEvent::MouseButtonRelease, to, button, Qt::NoButton, mods);
}

// A grid of Sorters, each linked to its right neighbour, wider and taller than a view far out shows.
QList<TLTransformerNode*> addSorterGrid(TLMainDoc* doc, int columns, int rows)
{
    QList<TLTransformerNode*> nodes;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            nodes.append(doc->addTransformer(QStringLiteral("Sorter"), QStringLiteral("N%1_%2").arg(row).arg(column),
                                             QPointF(column * 900, -row * 700 - (column % 2) * 120)));
            if (column > 0)
                doc->addFeatureLink(nodes[nodes.size() - 2]->outputs().first()->id(),
                                    nodes.last()->inputs().first()->id());
        }
    return nodes;
}

// The union of the areas a widget paints while it records.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

QMimeData* galleryPayload(qint32 count, const QStringList& names)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << count;
    for (const QString& name : names)
        out << qint32(1) << name;
    auto* mime = new QMimeData;
    mime->setData(TLCanvas::kGalleryMimeType, bytes);
    return mime;
}

// The ids of a component model's items, depth first in row order.
QStringList componentIds(const TLTranslationComponentModel& model, const QModelIndex& parent = QModelIndex())
{
    QStringList ids;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex index = model.index(row, 0, parent);
        ids.append(index.data(TLTranslationComponentModel::ItemIdRole).toString());
        ids += componentIds(model, index);
    }
    return ids;
}

QHash<QString, double> queryScores(TLTranslationComponentModel& model, const QString& phrase)
{
    TLTranslationComponentQuery query(model.searchIndex(), phrase);
    const std::optional<TLTranslationComponentQuery::Result> result = query.exec();
    return result ? result->scores : QHash<QString, double>();
}

// The union of the canvas items' scene rectangles, measured afresh over every item of the scene.
QRectF canvasItemsBounds(QGraphicsScene* scene)
{
    QRectF bounds;
    for (QGraphicsItem* item : scene->items())
        if (qobject_cast<TLGraphicsItem*>(item->toGraphicsObject()))
            bounds |= item->sceneBoundingRect();
    return bounds;
}

} // namespace

void TestTLCanvas::initTestCase()
{
    zyvtest::loadCatalogue();
}

void TestTLCanvas::sceneFollowsTheDocument()
{
    CanvasDoc d;
    ShownCanvas s(d);
    QVERIFY(s.canvas.isBlankCanvasHintVisible());
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    TLTransformerNode* b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(300, 0));
    TLFeatLink* link = d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
    QCOMPARE(s.topLevelItems(), 0); // nothing until the next turn of the event loop
    flush(d.notifier());
    QCOMPARE(s.topLevelItems(), 3);
    QVERIFY(!s.canvas.isBlankCanvasHintVisible());
    QVERIFY(s.canvas.sceneController()->graphicsItemForID(a->outputs().first()->id()));

    b->setVisible(false);
    flush(d.notifier());
    QCOMPARE(s.topLevelItems(), 2);
    QVERIFY(!s.canvas.sceneController()->graphicsItemForID(b->id()));
    b->setVisible(true);
    flush(d.notifier());
    QCOMPARE(s.topLevelItems(), 3);

    // Items stand where the model puts them, y turned over.
    a->setLocation(QPointF(40, 100));
    flush(d.notifier());
    QCOMPARE(s.canvas.sceneController()->topLevelItemForID(a->id())->pos(), QPointF(40, -100));

    d.main()->deleteObject(link->id());
    d.main()->deleteObject(a->id());
    d.main()->deleteObject(b->id());
    flush(d.notifier());
    QCOMPARE(s.topLevelItems(), 0);
    QCOMPARE(s.canvas.sceneController()->itemCount(), 0);
    QVERIFY(s.canvas.isBlankCanvasHintVisible());
}

void TestTLCanvas::dragOfANodeIsOneNamedStep()
{
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Mover"), QPointF(0, 0));
    ShownCanvas s(d);
    TLSuperDocOperationStack& stack = d.superDoc->operationStack();
    const int before = stack.count();
    const QPoint from = s.viewPointOf(a);
    drag(s.viewport(), from, from + QPoint(60, 30));
    flush(d.notifier());
    QCOMPARE(stack.count(), before + 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Move 'Mover'"));
    QCOMPARE(a->location(), QPointF(60, -30));
    stack.undoLast();
    QCOMPARE(a->location(), QPointF(0, 0));
    flush(d.notifier());
    QCOMPARE(s.canvas.sceneController()->topLevelItemForID(a->id())->pos(), QPointF(0, 0));
}

void TestTLCanvas::clickMakesNoStep()
{
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    ShownCanvas s(d);
    const int before = d.superDoc->operationStack().count();
    QSignalSpy done(&s.canvas, &TLCanvas::selectionDone);
    const QPoint at = s.viewPointOf(a);
    sendMouse(s.viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    flush(d.notifier());
    QCOMPARE(d.superDoc->operationStack().count(), before);
    QVERIFY(!d.superDoc->operationStack().isFrozen());
    QVERIFY(s.canvas.sceneController()->topLevelItemForID(a->id())->isSelected());
    QVERIFY(done.count() >= 1);
}

void TestTLCanvas::zoomStepsAndClamps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("increment"); // 0: set the start level only
    QTest::addColumn<int>("expected");
    QTest::newRow("below the range") << 5 << 0 << 10;
    QTest::newRow("above the range") << 1000 << 0 << 400;
    QTest::newRow("a step in") << 100 << 10 << 110;
    QTest::newRow("a step out") << 100 << -10 << 90;
    QTest::newRow("in at the top") << 400 << 10 << 400;
    QTest::newRow("out near the bottom") << 15 << -10 << 13;
}

void TestTLCanvas::zoomStepsAndClamps()
{
    QFETCH(int, start);
    QFETCH(int, increment);
    QFETCH(int, expected);
    CanvasDoc d;
    ShownCanvas s(d);
    QSignalSpy zoomed(&s.canvas, &TLCanvas::zoomChanged);
    s.canvas.setZoomLevel(start);
    if (increment)
        QMetaObject::invokeMethod(&s.canvas, "incrementalZoom", Q_ARG(int, increment));
    QCOMPARE(s.canvas.currentZoomLevel(), expected);
    QCOMPARE(d.main()->zoomScale(), expected);
    QCOMPARE(zoomed.last().first().toInt(), expected);
}

void TestTLCanvas::wheelAndMiddleButton()
{
    CanvasDoc d;
    for (int i = 0; i < 20; ++i)
        d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("T%1").arg(i), QPointF(i * 400, -i * 300));
    ShownCanvas s(d);
    s.canvas.setZoomLevel(100);
    // Control and one wheel notch: ten percent.
    QWheelEvent wheel(QPointF(400, 300), s.viewport()->mapToGlobal(QPoint(400, 300)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(s.viewport(), &wheel);
    QCOMPARE(s.canvas.currentZoomLevel(), 110);

    // A middle-button drag pans and leaves the view in select mode.
    s.canvas.setZoomLevel(100);
    const int h = s.canvas.horizontalScrollBar()->value();
    const QPoint from(400, 300);
    sendMouse(s.viewport(), QEvent::MouseButtonPress, from, Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(s.canvas.dragMode(), TLCanvas::Pan);
    for (int i = 1; i <= 5; ++i)
        sendMouse(s.viewport(), QEvent::MouseMove, from - QPoint(30 * i, 0), Qt::NoButton, Qt::MiddleButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, from - QPoint(150, 0), Qt::MiddleButton, Qt::NoButton);
    QVERIFY2(s.canvas.horizontalScrollBar()->value() > h, "dragging to the left scrolls right");
    QCOMPARE(s.canvas.dragMode(), TLCanvas::Select);
    QCOMPARE(d.superDoc->operationStack().count(), 0);

    // A locked pan mode stays after the gesture; a right click returns to select without a menu.
    s.canvas.setDragMode(TLCanvas::Pan);
    drag(s.viewport(), from, from - QPoint(50, 0), Qt::MiddleButton);
    QCOMPARE(s.canvas.dragMode(), TLCanvas::Pan);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, from, s.viewport()->mapToGlobal(from));
    QApplication::sendEvent(s.viewport(), &menu);
    QCOMPARE(s.canvas.dragMode(), TLCanvas::Select);

    // A middle double-click asks for 100 %.
    s.canvas.setZoomLevel(250);
    sendMouse(s.viewport(), QEvent::MouseButtonDblClick, from, Qt::MiddleButton, Qt::MiddleButton);
    QCOMPARE(s.canvas.currentZoomLevel(), 100);
}

void TestTLCanvas::rubberBandSelects()
{
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    TLTransformerNode* b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(200, 0));
    TLTransformerNode* far = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), QPointF(0, -300));
    ShownCanvas s(d);
    s.canvas.view()->centerOn(QPointF(150, 0));
    QSignalSpy done(&s.canvas, &TLCanvas::selectionDone);
    const QPoint topLeft = s.canvas.view()->mapFromScene(QPointF(-40, -40));
    const QPoint bottomRight = s.canvas.view()->mapFromScene(QPointF(340, 60));
    drag(s.viewport(), topLeft, bottomRight);
    QList<TLObjectID> selected;
    for (TLObjProps* info : s.canvas.selectedObjects())
        selected << info->objectID();
    std::sort(selected.begin(), selected.end());
    QCOMPARE(selected, QList<TLObjectID>({a->id(), b->id()}));
    QVERIFY(done.count() >= 1);
    QCOMPARE(d.superDoc->operationStack().count(), 0);

    // Shift and a band over A only: A leaves the selection, B stays.
    const QPoint aCorner = s.canvas.view()->mapFromScene(QPointF(-20, -20));
    const QPoint aEnd = s.canvas.view()->mapFromScene(QPointF(60, 20));
    drag(s.viewport(), aCorner, aEnd, Qt::LeftButton, Qt::ShiftModifier);
    selected.clear();
    for (TLObjProps* info : s.canvas.selectedObjects())
        selected << info->objectID();
    QCOMPARE(selected, QList<TLObjectID>({b->id()}));
    Q_UNUSED(far);

    // A click on empty canvas clears the selection.
    const QPoint empty = s.canvas.view()->mapFromScene(QPointF(-200, 150));
    sendMouse(s.viewport(), QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
    sendMouse(s.viewport(), QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!s.canvas.hasSelection());
}

void TestTLCanvas::pressOnEmptyCanvas_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("keepsSelection");
    QTest::newRow("a press") << int(Qt::NoModifier) << false;
    QTest::newRow("a press with Ctrl") << int(Qt::ControlModifier) << true;
}

// A press where no item lies (answered from the scene's grid, without Qt's look-up of every item) does
// what Qt does with it: the focus item is cleared, the selection too unless Ctrl is held; the press
// beside a selected node, within its selection's bounds, and on a node still go through Qt.
void TestTLCanvas::pressOnEmptyCanvas()
{
    QFETCH(int, modifiers);
    QFETCH(bool, keepsSelection);
    const auto mods = Qt::KeyboardModifiers(modifiers);
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(200, 0));
    ShownCanvas s(d);
    s.canvas.view()->centerOn(QPointF(100, 0));
    QGraphicsScene* scene = s.canvas.scene();
    TLTopLevelGraphicsItem* top = s.canvas.sceneController()->topLevelItemForID(a->id());
    const auto press = [&](const QPointF& at, Qt::KeyboardModifiers held) {
        const QPoint point = s.canvas.view()->mapFromScene(at);
        sendMouse(s.viewport(), QEvent::MouseButtonPress, point, Qt::LeftButton, Qt::LeftButton, held);
        sendMouse(s.viewport(), QEvent::MouseButtonRelease, point, Qt::LeftButton, Qt::NoButton, held);
        flush(d.notifier());
    };

    s.canvas.selectAll();
    flush(d.notifier());
    QVERIFY(top->isSelected());
    scene->setFocusItem(top->primaryItem());
    QVERIFY(scene->focusItem());
    press(QPointF(-200, 150), mods);
    QCOMPARE(s.canvas.hasSelection(), keepsSelection);
    QCOMPARE(top->isSelected(), keepsSelection);
    QCOMPARE(scene->focusItem(), nullptr);

    // Just above A's box, where its selection shows: Qt looks, and no item takes the press.
    s.canvas.selectAll();
    flush(d.notifier());
    const QRectF box = top->primaryItem()->sceneBoundingRect();
    press(QPointF(box.center().x(), box.top() - 4), mods);
    QCOMPARE(top->isSelected(), keepsSelection);

    // On A: A alone selected (with Ctrl, added to the selection).
    s.canvas.selectAll();
    flush(d.notifier());
    scene->clearSelection();
    press(box.center(), mods);
    QVERIFY(top->isSelected());
    QCOMPARE(s.canvas.selectedObjects().size(), 1);
}

void TestTLCanvas::selectionSnapshotLastsItsScope()
{
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    TLTransformerNode* b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(200, 0));
    ShownCanvas s(d);
    const auto ids = [&s] {
        QList<TLObjectID> out;
        for (TLObjProps* info : s.canvas.selectedObjects())
            out << info->objectID();
        std::sort(out.begin(), out.end());
        return out;
    };
    s.canvas.selectObjects({a->id(), b->id()});
    QCOMPARE(s.canvas.selectionSnapshotId(), quint64(0));
    {
        const TLCanvas::SelectionSnapshot outer(&s.canvas);
        const quint64 id = s.canvas.selectionSnapshotId();
        QVERIFY(id != 0);
        QCOMPARE(ids(), (QList<TLObjectID>{a->id(), b->id()}));
        QVERIFY(s.canvas.hasSelection());
        // Inside the snapshot the first answer stands, a nested snapshot included.
        s.canvas.selectObject(a->id());
        {
            const TLCanvas::SelectionSnapshot inner(&s.canvas);
            QCOMPARE(s.canvas.selectionSnapshotId(), id);
            QCOMPARE(ids(), (QList<TLObjectID>{a->id(), b->id()}));
        }
        QCOMPARE(ids(), (QList<TLObjectID>{a->id(), b->id()}));
    }
    // Once it ends, the canvas reads the scene again.
    QCOMPARE(s.canvas.selectionSnapshotId(), quint64(0));
    QCOMPARE(ids(), QList<TLObjectID>{a->id()});
    s.canvas.scene()->clearSelection();
    QVERIFY(!s.canvas.hasSelection());
    QVERIFY(ids().isEmpty());
    {
        const TLCanvas::SelectionSnapshot next(&s.canvas);
        QVERIFY(s.canvas.selectionSnapshotId() != 0);
        QVERIFY(!s.canvas.hasSelection());
    }
}

void TestTLCanvas::selectionSnapshotKeptUntilSomethingChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("readAnew");

    // The idle refresh takes a snapshot at every tick: while nothing changes, the one read stands.
    QTest::newRow("nothing") << "nothing" << false;
    QTest::newRow("another selection") << "selection" << true;
    // The focus item leads the selected objects.
    QTest::newRow("another focus item") << "focus" << true;
    QTest::newRow("a step dragging the selection") << "drag" << true;
    QTest::newRow("a step undone") << "undo" << true;
}

void TestTLCanvas::selectionSnapshotKeptUntilSomethingChanges()
{
    QFETCH(QString, change);
    QFETCH(bool, readAnew);
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    TLTransformerNode* b = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), QPointF(200, 0));
    ShownCanvas s(d);
    TLSuperDocOperationStack& stack = d.superDoc->operationStack();
    const auto ids = [&s] {
        QList<TLObjectID> out;
        for (TLObjProps* info : s.canvas.selectedObjects())
            out << info->objectID();
        std::sort(out.begin(), out.end());
        return out;
    };
    if (change == QLatin1String("undo")) {
        drag(s.viewport(), s.viewPointOf(a), s.viewPointOf(a) + QPoint(40, 0));
        flush(d.notifier());
        QCOMPARE(stack.undoText(), QStringLiteral("Move 'A'"));
    }
    s.canvas.selectObjects({a->id(), b->id()});
    quint64 first = 0;
    {
        const TLCanvas::SelectionSnapshot snapshot(&s.canvas);
        first = s.canvas.selectionSnapshotId();
        QVERIFY(first != 0);
        QCOMPARE(ids(), (QList<TLObjectID>{a->id(), b->id()}));
        QVERIFY(s.canvas.hasSelection());
        QVERIFY(!s.canvas.isEditing());
    }
    QList<TLObjectID> expected{a->id(), b->id()};
    if (change == QLatin1String("selection")) {
        s.canvas.selectObject(a->id());
        expected = {a->id()};
    } else if (change == QLatin1String("focus")) {
        QGraphicsItem* item = s.canvas.sceneController()->graphicsItemForID(b->id());
        QVERIFY(item);
        s.canvas.scene()->setFocusItem(item);
        QCOMPARE(s.canvas.scene()->focusItem(), item);
    } else if (change == QLatin1String("drag")) {
        drag(s.viewport(), s.viewPointOf(b), s.viewPointOf(b) + QPoint(40, 0));
        flush(d.notifier());
        QCOMPARE(stack.undoText(), QStringLiteral("Move 2 Object(s)"));
    } else if (change == QLatin1String("undo")) {
        stack.undoLast();
        flush(d.notifier());
    }
    {
        const TLCanvas::SelectionSnapshot snapshot(&s.canvas);
        QCOMPARE(s.canvas.selectionSnapshotId() != first, readAnew);
        QCOMPARE(ids(), expected);
    }
}

void TestTLCanvas::galleryDrops_data()
{
    QTest::addColumn<qint32>("count");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("count larger than the data") << qint32(5) << QStringList{"Sorter"} << false;
    QTest::newRow("negative count") << qint32(-1) << QStringList{} << false;
    QTest::newRow("huge count") << qint32(0x7fffffff) << QStringList{"Sorter"} << false;
    QTest::newRow("count smaller than the data") << qint32(1) << QStringList{"Sorter", "Sorter"} << false;
    QTest::newRow("unknown transformer") << qint32(1) << QStringList{"NoSuchTransformerAnywhere"} << false;
    QTest::newRow("a known transformer") << qint32(1) << QStringList{"AttributeManager"} << true;
}

void TestTLCanvas::galleryDrops()
{
    QFETCH(qint32, count);
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    CanvasDoc d;
    ShownCanvas s(d);
    std::unique_ptr<QMimeData> mime(galleryPayload(count, names));
    QCOMPARE(s.canvas.dropGalleryItems(mime.get(), QPoint(100, 100)), accepted);
    flush(d.notifier());
    // An accepted drop inserts through one undo step; a refused one changes nothing.
    QCOMPARE(d.superDoc->operationStack().count(), accepted ? 1 : 0);
    QCOMPARE(d.main()->transformerNodes().size(), accepted ? names.size() : qsizetype(0));
}

void TestTLCanvas::storedViewOutOfRangeOpensAtNearestValid()
{
    CanvasDoc d;
    d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    d.main()->setZoomScale(5000);
    d.main()->setViewPosition(QPointF(1e300, -1e300));
    ShownCanvas s(d);
    QCOMPARE(s.canvas.currentZoomLevel(), 400);
    QCOMPARE(d.main()->zoomScale(), 400);
    const QPointF stored = d.main()->viewPosition();
    QVERIFY(std::isfinite(stored.x()) && std::isfinite(stored.y()));
    QVERIFY(std::abs(stored.x()) < 1e12 && std::abs(stored.y()) < 1e12);
}

void TestTLCanvas::gridSpacingIsClamped_data()
{
    QTest::addColumn<double>("setting");
    QTest::addColumn<int>("spacing");
    QTest::newRow("zero") << 0.0 << 150;
    QTest::newRow("negative") << -25.0 << 150;
    QTest::newRow("below one") << 0.5 << 150;
    QTest::newRow("not a number") << std::nan("") << 150;
    QTest::newRow("ordinary") << 75.0 << 75;
}

void TestTLCanvas::gridSpacingIsClamped()
{
    QFETCH(double, setting);
    QFETCH(int, spacing);
    QCOMPARE(TLGraphicsScene::gridSpacing(setting), spacing);
    // Drawing with such a setting ends.
    ui::core::SettingsManager::instance()->setValue(QStringLiteral("GridShow"), true);
    ui::core::SettingsManager::instance()->setValue(QStringLiteral("GridSizeH"), setting);
    CanvasDoc d;
    ShownCanvas s(d);
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    s.canvas.scene()->render(&painter, QRectF(), QRectF(-10, -10, 320, 320));
}

void TestTLCanvas::readOnlyRefusesEdits()
{
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    ShownCanvas s(d);
    s.canvas.toggleReadOnly();
    QVERIFY(s.canvas.isReadOnly());
    const QPoint from = s.viewPointOf(a);
    drag(s.viewport(), from, from + QPoint(60, 30));
    flush(d.notifier());
    QCOMPARE(a->location(), QPointF(0, 0));
    QCOMPARE(d.superDoc->operationStack().count(), 0);
    std::unique_ptr<QMimeData> mime(galleryPayload(1, {"AttributeManager"}));
    QVERIFY(!s.canvas.dropGalleryItems(mime.get(), QPoint(100, 100)));
    QVERIFY(!s.canvas.isBlankCanvasHintVisible());
}

void TestTLCanvas::farOutNodesDrawAsBoxes_data()
{
    QTest::addColumn<QPointF>("origin");
    QTest::newRow("at the origin") << QPointF(0, 0);
    // Away from the origin: a link measured before its ports were known kept bounds there, and far
    // out (where the object's item itself draws) it was left out.
    QTest::newRow("away from the origin") << QPointF(6000, -4000);
}

void TestTLCanvas::farOutNodesDrawAsBoxes()
{
    QFETCH(QPointF, origin);
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), origin);
    TLTransformerNode* b =
        d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("B"), origin + QPointF(400, 0));
    d.main()->addFeatureLink(a->outputs().first()->id(), b->inputs().first()->id());
    ShownCanvas s(d);
    auto* scene = qobject_cast<TLGraphicsScene*>(s.canvas.scene());
    QVERIFY(scene);
    TLTopLevelGraphicsItem* top = s.canvas.sceneController()->topLevelItemForID(a->id());
    QVERIFY(top);
    s.canvas.setZoomLevel(100);
    s.viewport()->repaint();
    QVERIFY(!scene->isSimplified());
    QVERIFY(!top->isSimplified());
    QCOMPARE(top->container()->opacity(), 1.0);
    QVERIFY(top->resizeItem());
    QVERIFY(!(top->resizeItem()->flags() & QGraphicsItem::ItemHasNoContents));

    // Far out the nodes are boxes in their colours and their parts are left alone (the grips too).
    s.canvas.setZoomLevel(TLCanvas::kMinZoom);
    QVERIFY(s.canvas.view()->transform().m11() < TLGraphicsTextItem::kLegibleScale);
    if (!origin.isNull())
        s.canvas.view()->centerOn(s.canvas.sceneController()->graphicsItemForID(a->id())->sceneBoundingRect().center());
    s.viewport()->repaint();
    QVERIFY(scene->isSimplified());
    QVERIFY(top->isSimplified());
    QCOMPARE(top->container()->opacity(), 0.0);
    QVERIFY(top->resizeItem()->flags() & QGraphicsItem::ItemHasNoContents);
    QVERIFY(s.canvas.sceneController()->topLevelItemForID(b->id())->isSimplified());
    const QImage image = s.viewport()->grab().toImage();
    const QPoint centre = s.viewPointOf(a);
    QVERIFY(image.rect().contains(centre));
    const QColor background = scene->backgroundBrush().color();
    QVERIFY2(image.pixelColor(centre) != background, "the far-out node is drawn");
    // The link between the two nodes is still drawn: some pixel on the way differs from the canvas.
    const QPoint other = s.viewPointOf(b);
    bool linkDrawn = false;
    const int y = (centre.y() + other.y()) / 2;
    for (int x = centre.x() + 1; x < other.x() && !linkDrawn; ++x)
        for (int dy = -6; dy <= 6 && !linkDrawn; ++dy)
            linkDrawn = image.rect().contains(x, y + dy) && image.pixelColor(x, y + dy) != background
                && image.pixelColor(x, y + dy) != image.pixelColor(centre);
    QVERIFY2(linkDrawn, "the link between the far-out nodes is drawn");
    // The node is still found where it is drawn: it can be picked and moved.
    const QGraphicsItem* hit = scene->itemAt(s.canvas.view()->mapToScene(centre), s.canvas.view()->transform());
    QVERIFY(hit);
    QCOMPARE(hit->topLevelItem(), top);

    // A node added while far out joins in; coming back in makes every node whole again.
    TLTransformerNode* c =
        d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("C"), origin + QPointF(0, 300));
    flush(d.notifier());
    TLTopLevelGraphicsItem* late = s.canvas.sceneController()->topLevelItemForID(c->id());
    QVERIFY(late);
    QVERIFY(late->isSimplified());
    s.canvas.setZoomLevel(100);
    s.viewport()->repaint();
    QVERIFY(!scene->isSimplified());
    for (TLTopLevelGraphicsItem* item : {top, late}) {
        QVERIFY(!item->isSimplified());
        QCOMPARE(item->container()->opacity(), 1.0);
        QVERIFY(item->resizeItem() && !(item->resizeItem()->flags() & QGraphicsItem::ItemHasNoContents));
    }
}

// The formats are read again when the remote catalogue changes, from the first canvas on, before the
// popup that used to ask for it is made, and no more often once it is.
void TestTLCanvas::remoteChangesReloadFormatsWithoutPopup()
{
    CanvasDoc d;
    ShownCanvas s(d);
    QVERIFY(s.canvas.findChildren<QZYVQuickSearch*>().isEmpty());
    QSignalSpy reloads(&ui::param::model::FormatUtil::instance(), &ui::param::model::FormatUtil::formatsUpdated);
    const auto reloadsOfOneChange = [&reloads] {
        reloads.clear();
        Q_EMIT zyv::pellox_rest_api::RemoteTransformerManager::object()->documentsChanged();
        QCoreApplication::processEvents();
        return reloads.count();
    };
    const int withoutPopup = reloadsOfOneChange();
    QVERIFY(withoutPopup >= 1);
    QVERIFY(TLCanvas::quickSearch());
    QCOMPARE(reloadsOfOneChange(), withoutPopup);
}

void TestTLCanvas::quickAddListWaitsForFirstUse_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed on the canvas (shown)") << true;
    QTest::newRow("a query before any showing") << false;
}

void TestTLCanvas::quickAddListWaitsForFirstUse()
{
    QFETCH(bool, typed);
    CanvasDoc d;
    auto s = std::make_unique<ShownCanvas>(d);
    // Opening a canvas does not make the popup either; it is made on first need, in the canvas's window.
    QVERIFY(s->canvas.findChildren<QZYVQuickSearch*>().isEmpty());
    QZYVQuickSearch* popup = TLCanvas::quickSearch();
    QVERIFY(popup);
    QCOMPARE(popup->parentWidget(), s->canvas.window());
    QVERIFY(!popup->isVisible());
    TLTranslationComponentModel* list = popup->results()->model();
    TLTranslationComponentProxyModel* proxy = popup->results()->proxyModel();
    // Opening a canvas does not build the quick-add list.
    QVERIFY(!list->isBuilt());
    QCOMPARE(list->rowCount(), 0);
    QCOMPARE(proxy->rowCount(), 0);

    if (typed) {
        QTest::keyClick(&s->canvas, Qt::Key_C);
        QVERIFY(popup->isVisible());
        QVERIFY(list->isBuilt());
        QVERIFY(proxy->rowCount() > 0);
        QCOMPARE(popup->searchField()->text(), QStringLiteral("c"));
        popup->hide();
    } else {
        proxy->setCompletionText(QStringLiteral("creator"));
        QVERIFY(list->isBuilt());
        QVERIFY(proxy->rowCount() > 0);
        QVERIFY(popup->itemTypeTrustFilterCount(Transformer) > 0);
    }

    // What it holds and finds is what a list built at once holds and finds.
    TLTranslationComponentModel reference;
    reference.grouping = list->grouping;
    reference.reset(TLTranslationComponentModel::KeepIndex);
    const QStringList ids = componentIds(reference);
    QVERIFY(ids.size() > 90);
    QCOMPARE(componentIds(*list), ids);
    QCOMPARE(list->searchIndex().ids(), reference.searchIndex().ids());
    for (const QString& phrase : {QStringLiteral("creator"), QStringLiteral("csv"), QStringLiteral("atribute")}) {
        const QHash<QString, double> found = queryScores(*list, phrase);
        QVERIFY2(!found.isEmpty(), qPrintable(phrase));
        QCOMPARE(found, queryScores(reference, phrase));
    }
    s.reset();
}

void TestTLCanvas::farOutFrameIsQtsFrame_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("as opened") << QStringLiteral("plain");
    QTest::newRow("a node selected") << QStringLiteral("selected");
    QTest::newRow("a node raised") << QStringLiteral("raised");
    QTest::newRow("a node hidden") << QStringLiteral("hidden");
    QTest::newRow("a node moved into another's place") << QStringLiteral("moved");
    QTest::newRow("a node moved out of view, then panned to") << QStringLiteral("panned");
    QTest::newRow("a link across many grid cells, its ends out of view") << QStringLiteral("long");
    QTest::newRow("a tool bar shown") << QStringLiteral("toolbar");
    QTest::newRow("part of the view painted") << QStringLiteral("part");
    QTest::newRow("the scene paints no background") << QStringLiteral("no background");
    QTest::newRow("missing transformers among them, drawn half seen") << QStringLiteral("missing");
}

// Far out the view paints only the items the scene finds in view, itself: its picture is the one
// Qt paints by walking every item.
void TestTLCanvas::farOutFrameIsQtsFrame()
{
    QFETCH(QString, state);
    CanvasDoc d;
    const QList<TLTransformerNode*> nodes = addSorterGrid(d.main(), 12, 12);
    QList<TLObjectID> unknown;
    if (state == QLatin1String("missing"))
        // Of a kind the catalogue does not know, between the middle rows, linked to their neighbours.
        for (int column = 3; column < 9; ++column) {
            TLTransformerNode* node = d.main()->addTransformer(QStringLiteral("NoSuchKind%1").arg(column),
                                                               QStringLiteral("M%1").arg(column),
                                                               QPointF(column * 900 + 300, -6 * 700 + 330));
            unknown.append(node->id());
            if (!node->inputs().isEmpty())
                d.main()->addFeatureLink(nodes[5 * 12 + column]->outputs().first()->id(), node->inputs().first()->id());
        }
    ShownCanvas s(d);
    s.canvas.setZoomLevel(TLCanvas::kMinZoom);
    TLCanvasSceneController* controller = s.canvas.sceneController();
    for (const TLObjectID id : std::as_const(unknown)) {
        const TLTopLevelGraphicsItem* top = controller->topLevelItemForID(id);
        QVERIFY(top && top->primaryItem() && top->primaryItem()->objectInfo());
        QVERIFY(top->primaryItem()->objectInfo()->isMissing());
    }
    TLTopLevelGraphicsItem* middle = controller->topLevelItemForID(nodes[6 * 12 + 6]->id());
    TLTopLevelGraphicsItem* neighbour = controller->topLevelItemForID(nodes[6 * 12 + 7]->id());
    QVERIFY(middle && neighbour);
    s.canvas.view()->centerOn(middle);
    s.viewport()->repaint();
    auto* scene = qobject_cast<TLGraphicsScene*>(s.canvas.scene());
    QVERIFY(scene && scene->isSimplified());
    const QRectF visible = s.canvas.visibleScene();
    QVERIFY2(!visible.contains(scene->itemsBoundingRect()), "some items lie outside the view");

    if (state == QLatin1String("selected")) {
        middle->setSelected(true);
    } else if (state == QLatin1String("raised")) {
        neighbour->moveToForeground(true);
        middle->setPos(neighbour->pos() + QPointF(-60, 40));
    } else if (state == QLatin1String("hidden")) {
        middle->setVisible(false);
    } else if (state == QLatin1String("moved")) {
        middle->setPos(neighbour->pos() + QPointF(60, 40));
    } else if (state == QLatin1String("panned")) {
        middle->setPos(middle->pos() + QPointF(0, 3 * visible.height()));
        s.viewport()->repaint();
        s.canvas.view()->centerOn(middle);
    } else if (state == QLatin1String("long")) {
        // The link from the middle node's left neighbour now runs far out of view on both sides.
        middle->setPos(middle->pos() + QPointF(30000, 24000));
        TLTopLevelGraphicsItem* left = controller->topLevelItemForID(nodes[6 * 12 + 5]->id());
        QVERIFY(left);
        left->setPos(left->pos() - QPointF(30000, 24000));
        QCoreApplication::processEvents();
        s.viewport()->repaint();
        s.canvas.view()->centerOn((middle->sceneBoundingRect().center() + left->sceneBoundingRect().center()) / 2);
    } else if (state == QLatin1String("toolbar")) {
        middle->setSelected(true);
        TLGraphicsToolbarProxy* toolbar = controller->createToolbar(middle);
        QVERIFY(toolbar);
        auto* action = new QAction(QStringLiteral("Run To This"), toolbar);
        toolbar->addAction(action);
        middle->showToolbar();
        QVERIFY(toolbar->isVisible());
        toolbar->setScale(4); // readable far out
    } else if (state == QLatin1String("no background")) {
        // Only the viewport's own fill lies under the items.
        scene->setBackgroundBrush(Qt::NoBrush);
    }
    QCoreApplication::processEvents();

    QGraphicsView* view = s.canvas.view();
    const QRect area = state == QLatin1String("part") ? QRect(130, 90, 300, 200) : s.viewport()->rect();
    const auto frame = [&](bool indexed) {
        s.canvas.view()->setIndexedFarOutPainting(indexed);
        return view->viewport()->grab(area).toImage();
    };
    const quint64 linesBefore = TLRasterLine::frameLinesDrawn();
    const quint64 boxesBefore = TLRasterLine::frameBoxesFilled();
    const QImage ours = frame(true);
    // The links' one-pixel lines went straight into the view's own image (after the pan, only
    // the moved node's links are in view, and they leave it: the painter draws those), and the
    // nodes' boxes.
    if (state != QLatin1String("panned"))
        QVERIFY(TLRasterLine::frameLinesDrawn() > linesBefore);
    QVERIFY(TLRasterLine::frameBoxesFilled() > boxesBefore);
    const QImage qts = frame(false);
    QCOMPARE(ours.size(), area.size());
    QCOMPARE(ours, qts);
    const QColor background = scene->backgroundBrush().color();
    int drawn = 0;
    for (int y = 0; y < ours.height(); y += 2)
        for (int x = 0; x < ours.width(); x += 2)
            drawn += ours.pixelColor(x, y) != background;
    QVERIFY2(drawn > 50, "the frame shows items");
}

void TestTLCanvas::upCloseFrameIsQtsFrame_data()
{
    QTest::addColumn<QString>("state");
    QTest::newRow("as opened") << QStringLiteral("plain");
    QTest::newRow("a node selected") << QStringLiteral("selected");
    QTest::newRow("everything selected") << QStringLiteral("all");
    QTest::newRow("a node moved into another's place") << QStringLiteral("moved");
    QTest::newRow("snap lines shown") << QStringLiteral("snap");
}

// Up close too the view paints only the items the scene finds in view, itself: its picture is the one Qt
// paints by walking every item, the plain items of a gesture (snap lines) included.
void TestTLCanvas::upCloseFrameIsQtsFrame()
{
    QFETCH(QString, state);
    CanvasDoc d;
    const QList<TLTransformerNode*> nodes = addSorterGrid(d.main(), 6, 6);
    ShownCanvas s(d);
    s.canvas.setZoomLevel(100);
    TLCanvasSceneController* controller = s.canvas.sceneController();
    TLTopLevelGraphicsItem* middle = controller->topLevelItemForID(nodes[3 * 6 + 3]->id());
    TLTopLevelGraphicsItem* neighbour = controller->topLevelItemForID(nodes[3 * 6 + 4]->id());
    QVERIFY(middle && neighbour);
    s.canvas.view()->centerOn(middle);
    s.viewport()->repaint();
    auto* scene = qobject_cast<TLGraphicsScene*>(s.canvas.scene());
    QVERIFY(scene && !scene->isSimplified());
    if (state == QLatin1String("selected")) {
        middle->setSelected(true);
    } else if (state == QLatin1String("all")) {
        s.canvas.selectAll();
    } else if (state == QLatin1String("moved")) {
        middle->setPos(neighbour->pos() + QPointF(30, 20));
    } else if (state == QLatin1String("snap")) {
        const QRectF r = middle->sceneBoundingRect();
        middle->createSnapHighlights({QLineF(r.topLeft() - QPointF(200, 0), r.topRight() + QPointF(200, 0))});
        QCOMPARE(middle->snapHighlights().size(), 1);
    }
    QCoreApplication::processEvents();
    QGraphicsView* view = s.canvas.view();
    const auto frame = [&](bool indexed) {
        s.canvas.view()->setIndexedUpClosePainting(indexed);
        return view->viewport()->grab().toImage();
    };
    const QImage ours = frame(true);
    const QImage qts = frame(false);
    QCOMPARE(ours, qts);
    if (state == QLatin1String("snap")) {
        // The line is there: without it the picture differs.
        middle->clearSnapHighlights();
        QVERIFY(frame(true) != ours);
    }
}

void TestTLCanvas::changesRepaintWhereItemsWere_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("farOut");
    for (const bool farOut : {true, false}) {
        const char* zoom = farOut ? "far out" : "up close";
        for (const char* change : {"drag", "select", "hide", "delete"})
            QTest::addRow("%s, %s", zoom, change) << QString::fromLatin1(change) << farOut;
    }
}

// At every zoom the view paints the items itself, so Qt's note of where it last painted each item is
// never written: after a change the view still paints again where the item was and where it is. The
// scene is updated as a whole before the view first paints (as a new theme's background does), which
// Qt marks done only in a frame of its own: the changes after it must reach the view all the same.
void TestTLCanvas::changesRepaintWhereItemsWere()
{
    QFETCH(QString, change);
    QFETCH(bool, farOut);
    CanvasDoc d;
    const QList<TLTransformerNode*> nodes = addSorterGrid(d.main(), 6, 6);
    ShownCanvas s(d);
    s.canvas.scene()->update();
    s.viewport()->repaint();
    if (farOut)
        s.canvas.setZoomLevel(TLCanvas::kMinZoom);
    TLTopLevelGraphicsItem* item = s.canvas.sceneController()->topLevelItemForID(nodes[14]->id());
    QVERIFY(item);
    s.canvas.view()->centerOn(item);
    s.viewport()->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(qobject_cast<TLGraphicsScene*>(s.canvas.scene())->isSimplified(), farOut);
    const auto viewRect = [&] {
        return s.canvas.view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    };
    const QRect before = viewRect();
    QVERIFY(s.viewport()->rect().contains(before));

    PaintRecorder recorder(s.viewport());
    QRect after = before;
    if (change == QLatin1String("drag")) {
        const QPoint from = s.viewPointOf(nodes[14]);
        drag(s.viewport(), from, from + QPoint(before.width() * 2, before.height() * 2));
        after = viewRect();
        QVERIFY(!after.intersects(before));
    } else if (change == QLatin1String("select")) {
        item->setSelected(true);
    } else if (change == QLatin1String("hide")) {
        item->setVisible(false);
    } else {
        d.main()->deleteObjects({nodes[14]->id()});
        flush(d.notifier());
        item = nullptr;
    }
    // (QRegion::contains() answers whether a rectangle overlaps the region, not whether it lies within.)
    QTRY_VERIFY2((QRegion(before) - recorder.painted).isEmpty(), "painted again where the item was");
    QVERIFY2((QRegion(after) - recorder.painted).isEmpty(), "painted where the item is");
    // What the window shows (its backing store, painted piece by piece) is the whole frame painted
    // afresh: nothing of the item is left where it was. Up close, a one-pixel link crossing the view's
    // edge comes out a shade apart in the window and in a picture of the view alone (the stroker
    // starts it from another device pixel; Qt's own frames alike): there the pictures are compared
    // where the item was and is.
    QWidget* window = s.viewport()->window();
    const QPoint origin = s.viewport()->mapTo(window, QPoint(0, 0));
    const QImage shown = window->screen()
                             ->grabWindow(window->winId(), origin.x(), origin.y(), s.viewport()->width(),
                                          s.viewport()->height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const QImage afresh = s.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), afresh.size());
    if (farOut) {
        QVERIFY2(shown == afresh, "no ghost");
        return;
    }
    for (const QRect& area : {before, after})
        QVERIFY2(shown.copy(area) == afresh.copy(area), "no ghost");
}

void TestTLCanvas::farOutPartialPaintStaysInItsArea_data()
{
    QTest::addColumn<bool>("twoPieces");
    QTest::newRow("one rectangle: the links draw themselves") << false;
    QTest::newRow("two rectangles: the painter draws the links") << true;
}

// Far out the links draw straight into the window's image: only within the area being painted, and
// only when that area is one rectangle (else the painter, which clips to the area, draws them).
void TestTLCanvas::farOutPartialPaintStaysInItsArea()
{
    QFETCH(bool, twoPieces);
    CanvasDoc d;
    const QList<TLTransformerNode*> nodes = addSorterGrid(d.main(), 6, 6);
    ShownCanvas s(d);
    s.canvas.setZoomLevel(TLCanvas::kMinZoom);
    TLCanvasSceneController* controller = s.canvas.sceneController();
    TLTopLevelGraphicsItem* item = controller->topLevelItemForID(nodes[14]->id());
    QVERIFY(item);
    s.canvas.view()->centerOn(item);
    s.viewport()->repaint();
    QCoreApplication::processEvents();
    QVERIFY(qobject_cast<TLGraphicsScene*>(s.canvas.scene())->isSimplified());
    QWidget* window = s.viewport()->window();
    const QPoint origin = s.viewport()->mapTo(window, QPoint(0, 0));
    const auto shown = [&] {
        return window->screen()
            ->grabWindow(window->winId(), origin.x(), origin.y(), s.viewport()->width(), s.viewport()->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = shown();
    // The node moves down; before the view repaints where it was and is, a small area across the
    // middle of its outgoing link is painted alone: the link's new course shows only there.
    const QRect was = s.canvas.view()->mapFromScene(item->sceneBoundingRect()).boundingRect();
    item->setPos(item->pos() + QPointF(0, 3 * item->sceneBoundingRect().height()));
    const QRect right = s.canvas.view()->mapFromScene(
        controller->topLevelItemForID(nodes[15]->id())->sceneBoundingRect()).boundingRect();
    const QRect middle(was.right() + (right.left() - was.right()) / 3, was.top() - 4,
                       std::max(2, (right.left() - was.right()) / 3), 3 * was.height() + 8);
    QRegion area(middle);
    if (twoPieces)
        area += QRect(2, 2, 6, 6);
    const quint64 linesBefore = TLRasterLine::frameLinesDrawn();
    s.viewport()->repaint(area);
    QCOMPARE(TLRasterLine::frameLinesDrawn() > linesBefore, !twoPieces);
    const QImage after = shown();
    int changed = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (after.pixel(x, y) != before.pixel(x, y)) {
                QVERIFY2(area.contains(QPoint(x, y)), qPrintable(QStringLiteral("changed at %1,%2").arg(x).arg(y)));
                ++changed;
            }
    QVERIFY2(changed > 0, "the link's new course shows in the area");
}

void TestTLCanvas::farOutDrawingFollowsItsParts_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("part hidden") << QStringLiteral("hide");
    QTest::newRow("part shown again") << QStringLiteral("show");
    QTest::newRow("part moved") << QStringLiteral("move");
    QTest::newRow("other parts moved") << QStringLiteral("others");
    QTest::newRow("parts listed again") << QStringLiteral("relist");
}

// Far out an object's item draws its parts from a list it keeps between frames: after each kind of
// change it draws what it draws once it lists them afresh.
void TestTLCanvas::farOutDrawingFollowsItsParts()
{
    QFETCH(QString, change);
    CanvasDoc d;
    TLTransformerNode* a = d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("A"), QPointF(0, 0));
    ShownCanvas s(d);
    s.canvas.setZoomLevel(TLCanvas::kMinZoom);
    s.viewport()->repaint();
    TLTopLevelGraphicsItem* top = s.canvas.sceneController()->topLevelItemForID(a->id());
    QVERIFY(top && top->isSimplified());
    const QRectF bounds = top->boundingRect().adjusted(-40, -40, 40, 40);
    const auto draw = [&] {
        QImage image((bounds.size() * 0.2).toSize(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.2, 0.2);
        painter.translate(-bounds.topLeft());
        QStyleOptionGraphicsItem option;
        option.exposedRect = bounds;
        top->paint(&painter, &option, nullptr);
        return image;
    };
    const QImage before = draw();
    QImage blank(before.size(), before.format());
    blank.fill(Qt::white);
    QVERIFY2(before != blank, "the object is drawn");
    TLComponentGraphicsItem* primary = top->container()->primaryItem();
    QVERIFY(primary);
    if (change == QLatin1String("hide")) {
        primary->setVisible(false);
    } else if (change == QLatin1String("show")) {
        primary->setVisible(false);
        draw();
        primary->setVisible(true);
    } else if (change == QLatin1String("move")) {
        primary->setPos(primary->pos() + QPointF(60, 30));
    } else if (change == QLatin1String("others")) {
        for (TLComponentGraphicsItem* component : top->container()->components())
            if (component != primary)
                component->setPos(component->pos() + QPointF(0, 50));
    } else {
        top->prepareForRefresh(TLObjProps::ComponentsModified);
    }
    const QImage kept = draw();
    top->forgetBounds();
    const QImage afresh = draw();
    QCOMPARE(kept, afresh);
    if (change == QLatin1String("show") || change == QLatin1String("relist"))
        QCOMPARE(kept, before);
    else
        QVERIFY(kept != before);
}

ZYV_TEST_MAIN(TestTLCanvas)
#include "tst_tlcanvas.moc"

void TestTLCanvas::itemsBoundsFollowEveryChange_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("farOut");
    for (const bool farOut : {false, true}) {
        const char* at = farOut ? " far out" : " up close";
        for (const char* change :
             {"move", "drag", "add", "delete", "hide", "rename", "link", "unlink", "resize", "foreign item"})
            QTest::newRow((QByteArray(change) + at).constData()) << QString::fromLatin1(change) << farOut;
    }
}

// The canvas measures its items' bounding rectangle once and keeps it while nothing changes (each
// zoom step in asks it): after any change of the items it is the rectangle measured afresh.
void TestTLCanvas::itemsBoundsFollowEveryChange()
{
    QFETCH(QString, change);
    QFETCH(bool, farOut);
    CanvasDoc d;
    const QList<TLTransformerNode*> nodes = addSorterGrid(d.main(), 3, 2);
    ShownCanvas s(d);
    auto* scene = qobject_cast<TLGraphicsScene*>(s.canvas.scene());
    s.canvas.setZoomLevel(farOut ? TLCanvas::kMinZoom : 100);
    s.viewport()->repaint();
    QCOMPARE(scene->isSimplified(), farOut);
    const QRectF before = scene->tlGraphicsItemsBoundingRect();
    QCOMPARE(before, canvasItemsBounds(scene));

    // The last node of the first row, at the right edge: its changes move the items' edges.
    TLTransformerNode* edge = nodes[2];
    if (change == QLatin1String("move")) {
        edge->setLocation(edge->location() + QPointF(700, 300));
    } else if (change == QLatin1String("drag")) {
        TLTopLevelGraphicsItem* item = s.canvas.sceneController()->topLevelItemForID(edge->id());
        s.canvas.view()->centerOn(item);
        const QPoint from = s.viewPointOf(edge);
        drag(s.viewport(), from, from + QPoint(80, 60));
    } else if (change == QLatin1String("add")) {
        d.main()->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Far"), QPointF(-2500, 1800));
    } else if (change == QLatin1String("delete")) {
        d.main()->deleteObjects({edge->id()});
    } else if (change == QLatin1String("hide")) {
        edge->setVisible(false);
    } else if (change == QLatin1String("rename")) {
        edge->setName(QStringLiteral("A name much longer than any Sorter's, widening its banner"));
    } else if (change == QLatin1String("link")) {
        d.main()->addFeatureLink(nodes[2]->outputs().first()->id(), nodes[3]->inputs().first()->id());
    } else if (change == QLatin1String("unlink")) {
        d.main()->deleteObjects({d.main()->featureLinks().first()->id()});
    } else if (change == QLatin1String("resize")) {
        edge->setSize(edge->size() + QSizeF(400, 250));
    } else {
        // An item of no canvas class, far from the nodes: not counted.
        scene->addRect(QRectF(5000, 5000, 40, 40));
    }
    flush(d.notifier());
    s.viewport()->repaint();
    QCoreApplication::processEvents();
    const QRectF after = canvasItemsBounds(scene);
    QCOMPARE(scene->tlGraphicsItemsBoundingRect(), after);
    // Zooming in grows the scene rectangle from the rectangle as it is now.
    s.canvas.setZoomLevel(s.canvas.currentZoomLevel() + 10);
    QVERIFY(s.canvas.view()->sceneRect().contains(after));
}

void TestTLCanvas::selectionOfManyRepaintsTheWholeView_data()
{
    QTest::addColumn<bool>("clear");
    QTest::newRow("everything selected") << false;
    QTest::newRow("everything selected, then a press on empty canvas") << true;
}

// A selection change of hundreds of items repaints the scene whole instead of the areas of each
// changed item: the view paints all it shows again, and the change is announced once.
void TestTLCanvas::selectionOfManyRepaintsTheWholeView()
{
    QFETCH(bool, clear);
    CanvasDoc d;
    addSorterGrid(d.main(), 20, 15); // 300 nodes and 285 links
    ShownCanvas s(d);
    s.viewport()->repaint();
    QCoreApplication::processEvents();
    // A point of the view over empty canvas.
    QPoint empty(-1, -1);
    for (int y = 4; y < s.viewport()->height() && empty.x() < 0; y += 9)
        for (int x = 4; x < s.viewport()->width() && empty.x() < 0; x += 9)
            if (!s.canvas.view()->itemAt(QPoint(x, y)))
                empty = QPoint(x, y);
    QVERIFY(empty.x() >= 0);
    if (clear) {
        s.canvas.selectAll();
        s.viewport()->repaint();
        QCoreApplication::processEvents();
    }
    QSignalSpy notices(s.canvas.sceneController(), &TLCanvasSceneController::selectionChanged);
    PaintRecorder recorder(s.viewport());
    if (clear) {
        sendMouse(s.viewport(), QEvent::MouseButtonPress, empty, Qt::LeftButton, Qt::LeftButton);
        sendMouse(s.viewport(), QEvent::MouseButtonRelease, empty, Qt::LeftButton, Qt::NoButton);
    } else {
        s.canvas.selectAll();
    }
    QTRY_VERIFY2((QRegion(s.viewport()->rect()) - recorder.painted).isEmpty(), "the whole view painted again");
    QCOMPARE(s.canvas.scene()->selectedItems().size(), clear ? 0 : 585);
    QCOMPARE(notices.size(), 1);
}
