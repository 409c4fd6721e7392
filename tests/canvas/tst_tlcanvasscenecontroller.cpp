#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "widgets/qzyvinteraction.h"

#include <QSignalSpy>

using namespace canvasfixture;

// What the scene controller does for the items' edit requests.
class TestTLCanvasSceneController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { zyvtest::loadCatalogue(); }

    // Editing a transformer opens its parameter dialog; an accepted edit is one undo step. A read-only
    // canvas opens nothing, and an object without a property editor is left to the item.
    void editingATransformerOpensItsParameters()
    {
        QZYVInteraction::clear();
        CanvasDoc d;
        TLTransformerNode* counter = d.main()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Counter"),
                                                              QPointF(0, 0));
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        TLCanvasSceneController* controller = canvas.sceneController();
        TLGraphicsItem* item = controller->graphicsItemForID(counter->id());
        QVERIFY(item);

        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Edit 'Counter' Parameters");
        answer.answer = QStringLiteral("Ok");
        answer.values = {{QStringLiteral("START_VALUE"), QStringLiteral("3")}};
        QZYVInteraction::pushAnswer(answer);
        const int steps = d.superDoc->operationStack().count();
        QVERIFY(controller->editObject(item));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        QCOMPARE(counter->getParameterValue(QStringLiteral("START_VALUE")), QStringLiteral("3"));
        QCOMPARE(d.superDoc->operationStack().count(), steps + 1);

        canvas.toggleReadOnly();
        QVERIFY(canvas.isReadOnly());
        QVERIFY(!controller->editObject(item));
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QVERIFY(!controller->editObject(nullptr));
    }

    // Clearing a scene whose items are selected (a canvas closing after Select All or a paste) removes
    // them in one pass: the selection's end is told once, not once per item (each listener looked at
    // everything still selected: quadratic in the items).
    void clearingASelectedSceneTellsTheSelectionOnce()
    {
        CanvasDoc d;
        for (int i = 0; i < 40; ++i)
            d.main()->addAnnotation(QStringLiteral("Note %1").arg(i))->setLocation(QPointF(i * 200.0, 0));
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        canvas.selectAll();
        QVERIFY(canvas.scene()->selectedItems().size() >= 40);
        QSignalSpy sceneSelection(canvas.scene(), &QGraphicsScene::selectionChanged);
        QSignalSpy canvasSelection(&canvas, &TLCanvas::selectionDone);
        canvas.sceneController()->clearScene();
        QCOMPARE(sceneSelection.count(), 1);
        QCOMPARE(canvasSelection.count(), 1);
        QVERIFY(canvas.scene()->selectedItems().isEmpty());
        QCOMPARE(canvas.sceneController()->itemCount(), 0);
    }

    // Selected objects deleted together leave the scene's selection in one change: Qt tells the
    // change for each selected item that goes, and the canvas walked all that was still selected
    // each time. Those left stay selected.
    void deletedSelectionIsToldOnce()
    {
        CanvasDoc d;
        QList<TLObjectID> doomed;
        for (int i = 0; i < 30; ++i) {
            TLAnnotationNode* note = d.main()->addAnnotation(QStringLiteral("Note %1").arg(i));
            note->setLocation(QPointF(i * 200.0, 0));
            if (i % 3)
                doomed.append(note->id());
        }
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        canvas.selectAll();
        QCOMPARE(canvas.selectedObjects().size(), 30);
        QSignalSpy sceneSelection(canvas.scene(), &QGraphicsScene::selectionChanged);
        QSignalSpy controllerSelection(canvas.sceneController(), &TLCanvasSceneController::selectionChanged);
        d.main()->deleteObjects(doomed);
        flush(d.notifier());
        QCOMPARE(sceneSelection.count(), 1);
        QVERIFY(controllerSelection.count() >= 1);
        QCOMPARE(canvas.selectedObjects().size(), 10);
        for (TLObjectID id : std::as_const(doomed))
            QVERIFY(!canvas.sceneController()->graphicsItemForID(id));
    }

    // The selection an operation asks for (an undo of a deletion selects what comes back) is one
    // change of the scene's selection, however many items it selects.
    void selectionAskedForIsToldOnce()
    {
        CanvasDoc d;
        TLDocCanvasNotifier::SelectionSet selection;
        for (int i = 0; i < 30; ++i)
            selection.insert(d.main()->addAnnotation(QStringLiteral("Note %1").arg(i))->id(), TLObjProps::NormalSelect);
        TLCanvas canvas(d.main());
        canvas.resize(800, 600);
        canvas.show();
        flush(d.notifier());
        QSignalSpy sceneSelection(canvas.scene(), &QGraphicsScene::selectionChanged);
        Q_EMIT d.notifier()->changeSelection(selection);
        QCOMPARE(sceneSelection.count(), 1);
        QCOMPARE(canvas.selectedObjects().size(), 30);
    }
};

ZYV_TEST_MAIN(TestTLCanvasSceneController)
#include "tst_tlcanvasscenecontroller.moc"
