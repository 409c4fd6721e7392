#include "zyvtest.h"

#include "opsfixture.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldisconnectpopupaction.h"
#include "canvas/tlcanvaslayout.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlguitheme.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "operations/addannotationoperation.h"
#include "operations/autolayoutscenerectoperation.h"
#include "operations/autoinsertoperation.h"
#include "operations/customtransformercreatefromselectionoperation.h"
#include "operations/customtransformercreateoperation.h"
#include "operations/transformerinsertoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QCursor>
#include <QDeadlineTimer>

using namespace opsfixture;

class TestInsertOnCanvas : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void placedRightOfWhatFeedsIt();
    void withoutTargetsOrPointerGoesIntoTheVisibleArea();
    void disconnectPopupTakesTheConnectionsBack();
    void undoneLayoutGivesTheViewBack();
    void nodeDroppedOnALinkSplicesItselfIn();
    void customTransformerInstancePlaced_data();
    void customTransformerInstancePlaced();
};

namespace {

class InsertCanvasDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// A shown canvas with its layout over a super document whose documents report to canvases.
struct InsertCanvas
{
    InsertCanvas() : superDoc(&delegate), canvas(superDoc.mainDocument())
    {
        canvas.resize(800, 600);
        canvas.show();
        settle();
    }
    void settle()
    {
        auto* notifier = qobject_cast<TLDocCanvasNotifier*>(superDoc.mainDocument()->appNotifier());
        QDeadlineTimer deadline(10000);
        while (notifier && notifier->deliveryPending() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    QRectF rectOf(unsigned long long id) { return canvas.sceneController()->topLevelItemForID(id)->sceneBoundingRect(); }

    InsertCanvasDelegate delegate;
    TLSuperDoc superDoc;
    TLCanvas canvas;
};

} // namespace

void TestInsertOnCanvas::init()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kConnectAfterQuickAddKey, true);
    QCursor::setPos(-10000, -10000); // the pointer is not over the canvas
}

// Inserted with A as its only target, the new transformer is linked from A and, once the canvas
// shows it, stands right of A by the horizontal spacer, level with A's top; one undo step.
void TestInsertOnCanvas::placedRightOfWhatFeedsIt()
{
    InsertCanvas c;
    TLDoc* doc = c.superDoc.mainDocument();
    // The shown canvas made the layout that insertion uses.
    QVERIFY(TLCanvasLayout::forDocument(doc));
    QCOMPARE(TLCanvasLayout::forDocument(doc)->canvas(), &c.canvas);
    TLTransformerNode* a = node(doc, "A", 0);
    c.settle();

    auto* op = new TransformerInsertOperation(doc, "Tester", false, -1, {a->id()}, TLLayout::NoPlacement, true, false,
                                              {});
    op->execute(false);
    c.settle();
    QCOMPARE(c.superDoc.operationStack().count(), 1);
    const QRectF anchor = c.rectOf(a->id());
    const QRectF placed = c.rectOf(op->addedNodeId());
    QCOMPARE(placed.left(), anchor.right() + TLGUITheme::instance()->horizontalSpacer());
    QCOMPARE(placed.top(), anchor.top());
    QCOMPARE(linkNames(doc), QStringList{"A>" + op->getAddedNode(doc)->name()});

    c.superDoc.operationStack().undoLast();
    c.settle();
    QVERIFY(!doc->nodeWithID(op->addedNodeId()));
}

void TestInsertOnCanvas::withoutTargetsOrPointerGoesIntoTheVisibleArea()
{
    InsertCanvas c;
    TLDoc* doc = c.superDoc.mainDocument();
    auto* op = new TransformerInsertOperation(doc, "Tester", false, -1, {}, TLLayout::NoPlacement, false, false, {});
    op->execute(false);
    c.settle();
    const QRectF r = c.canvas.visibleScene();
    const QPointF expected = c.canvas.graphicsDelegate()->mapToDoc(r.topLeft() + QPointF(r.width() / 6, r.height() / 3));
    QCOMPARE(op->getAddedNode(doc)->location(), expected);
}

// A node dropped on A → B is offered one "disconnect" pop-up; triggering it puts A → B back as a step
// of its own, which undoes to the spliced state again.
void TestInsertOnCanvas::disconnectPopupTakesTheConnectionsBack()
{
    InsertCanvas c;
    TLDoc* doc = c.superDoc.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 800);
    TLTransformerNode* n = node(doc, "N", 400);
    TLFeatLink* old = link(doc, a, b);
    c.settle();
    auto* op = new AutoInsertOperation(doc, n->id(), {old->id()});
    QCOMPARE(op->popupActionCount(), 1);
    op->execute(false);
    QCOMPARE(op->popupActionCount(), 0);
    c.settle();
    QCOMPARE(linkNames(doc), (QStringList{"A>N", "N>B"}));

    const auto popups = doc->appNotifier()->findChildren<TLDisconnectPopupAction*>();
    QCOMPARE(popups.size(), 1);
    QCOMPARE(popups.first()->objectName(), QStringLiteral("disconnect"));
    QCOMPARE(popups.first()->shortcut(), QKeySequence(Qt::Key_Space));
    popups.first()->trigger();
    c.settle();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QCOMPARE(c.superDoc.operationStack().count(), 2);
    QCOMPARE(c.superDoc.operationStack().undoText(), QStringLiteral("Undo Automatic Connection(s)"));
    QVERIFY(!popups.first()->isVisible());
    c.superDoc.operationStack().undoLast();
    QCOMPARE(linkNames(doc), (QStringList{"A>N", "N>B"}));
}

// A layout step that starts with the before-layout view step: undoing the layout puts the scene
// rectangle and the zoom back as they were when the step was made.
void TestInsertOnCanvas::undoneLayoutGivesTheViewBack()
{
    InsertCanvas c;
    TLDoc* doc = c.superDoc.mainDocument();
    const QRectF sceneRect = c.canvas.scene()->sceneRect();
    const int zoom = c.canvas.currentZoomLevel();
    auto* before = new AutoLayoutSceneRectOperation(&c.canvas, false);
    QCOMPARE(before->zoomLevel(), zoom);
    auto* layout = new TLSuperDocCompoundOperation(c.superDoc);
    layout->addOperation(before);
    layout->addOperation(new AddAnnotationOperation(doc, false, TLObject::INVALID_ID, QPointF(40, -40), QSizeF(-1, -1),
                                                    QStringLiteral("moved")));
    layout->setDescription(QStringLiteral("Auto Layout"));
    layout->execute(false);
    c.settle();
    QCOMPARE(c.superDoc.operationStack().count(), 1);

    c.canvas.setCurrentZoomLevel(zoom == 200 ? 150 : 200);
    c.canvas.scene()->setSceneRect(sceneRect.adjusted(-5000, -5000, 5000, 5000));
    c.superDoc.operationStack().undoLast();
    QCOMPARE(c.canvas.currentZoomLevel(), zoom);
    QCOMPARE(c.canvas.scene()->sceneRect(), sceneRect);
}

// A node dragged onto a link on the canvas goes into it: the link's ends are joined to the node, the
// old link goes, and the whole is one "Connect" step.
void TestInsertOnCanvas::nodeDroppedOnALinkSplicesItselfIn()
{
    InsertCanvas c;
    TLDoc* doc = c.superDoc.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 600);
    TLTransformerNode* n = node(doc, "N", 300);
    const unsigned long long old = link(doc, a, b)->id();
    c.settle();
    TLCanvasSceneController* controller = c.canvas.sceneController();
    TLGraphicsItem* dragged = controller->graphicsItemForID(n->id());
    TLGraphicsItem* target = controller->graphicsItemForID(old);
    QVERIFY(dragged && target);

    controller->connectObjects(dragged, target);
    c.settle();
    QCOMPARE(linkNames(doc), (QStringList{"A>N", "N>B"}));
    QVERIFY(!doc->linkWithID(old));
    QCOMPARE(c.superDoc.operationStack().count(), 1);
    QVERIFY(c.superDoc.operationStack().undoText().startsWith(QLatin1String("Connect")));

    c.superDoc.operationStack().undoLast();
    c.settle();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QVERIFY(doc->linkWithID(old));
}

void TestInsertOnCanvas::customTransformerInstancePlaced_data()
{
    QTest::addColumn<bool>("fromSelection");
    QTest::newRow("empty: into the visible area") << false;
    QTest::newRow("from a selection: at its centre") << true;
}

// The instance of a new custom transformer is placed by the canvas as part of the creation's one
// step: an empty one where an insert without a pointer goes, one made from B of A > B > C by where
// B stood (nothing else is there once B has left).
void TestInsertOnCanvas::customTransformerInstancePlaced()
{
    QFETCH(bool, fromSelection);
    InsertCanvas c;
    TLDoc* doc = c.superDoc.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 300);
    TLTransformerNode* cc = node(doc, "C", 600);
    link(doc, a, b);
    link(doc, b, cc);
    c.settle();
    const QPointF whereB = b->location();
    const QHash<QString, QString> metadata{{QStringLiteral("TITLE"), QStringLiteral("Placed")}};
    unsigned long long instance = 0;
    if (fromSelection) {
        auto* op = new CustomTransformerCreateFromSelectionOperation(doc, false, metadata, {b->id()});
        op->execute(false);
        instance = op->instanceId();
    } else {
        auto* op = new CustomTransformerCreateOperation(doc, metadata);
        op->execute(false);
        instance = op->instanceId();
    }
    c.settle();
    QCOMPARE(c.superDoc.operationStack().count(), 1);
    TLNode* placed = doc->nodeWithID(instance);
    QVERIFY(placed);
    if (fromSelection) {
        // The canvas puts the item by the point (within its placement margin), off A and C.
        QVERIFY2((placed->location() - whereB).manhattanLength() <= 20, qPrintable(QStringLiteral("at %1, %2")
                                                                                  .arg(placed->location().x())
                                                                                  .arg(placed->location().y())));
        for (TLNode* other : {static_cast<TLNode*>(a), static_cast<TLNode*>(cc)})
            QVERIFY(!c.rectOf(instance).intersects(c.rectOf(other->id())));
    } else {
        // In the visible area, off A, B and C wherever the collision pass had to take it.
        const QRectF shown = c.rectOf(instance);
        QVERIFY(c.canvas.visibleScene().contains(shown.topLeft()));
        QVERIFY(placed->location() != QPointF(0, 0));
        for (TLNode* other : {static_cast<TLNode*>(a), static_cast<TLNode*>(b), static_cast<TLNode*>(cc)})
            QVERIFY(!shown.intersects(c.rectOf(other->id())));
    }
    c.superDoc.operationStack().undoLast();
    c.settle();
    QVERIFY(!doc->nodeWithID(instance));
}

ZYV_TEST_MAIN(TestInsertOnCanvas)
#include "tst_insertoncanvas.moc"
