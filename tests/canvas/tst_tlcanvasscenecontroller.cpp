#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "canvasfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "widgets/qzyvinteraction.h"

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
};

ZYV_TEST_MAIN(TestTLCanvasSceneController)
#include "tst_tlcanvasscenecontroller.moc"
