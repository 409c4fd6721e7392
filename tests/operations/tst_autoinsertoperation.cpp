#include "zyvtest.h"

#include "opsfixture.h"

#include <QPointer>

#include "canvas/tldisconnectpopupaction.h"
#include "canvas/tlgraphicpopmoreaction.h"
#include "operations/tlreverseoperation.h"
#include "canvas/tlreconnectpopupaction.h"
#include "operations/autoinsertoperation.h"
#include "operations/nodeexpandcollapseoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/zqwattributedef.h"

using namespace opsfixture;

class TestAutoInsertOperation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void droppedOnALinkSplicesItselfIn();
    void withoutOutputsTheOldLinkStays();
    void portsDownstreamNeverFeedTheNode();
    void allPortsLinksEveryPair();
    void portSelection_data();
    void portSelection();
    void loopChainNodeJoinsTheLoop();
    void otherKindsAndNothingToJoinAreNoOps();
    void reconnectChoiceForSeveralPorts();
    void disconnectActsOnlyWhileTheStepIsDone();
    void dynamicInputsAndSeveralOutputs_data();
    void dynamicInputsAndSeveralOutputs();
};

void TestAutoInsertOperation::init()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kInputPortSelectionKey, 0);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kOutputPortSelectionKey, 0);
}

// A → B with a styled link, second among A's links, carrying an attribute link; N dropped on it.
void TestAutoInsertOperation::droppedOnALinkSplicesItselfIn()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* other = node(doc, "Other", 200);
    TLTransformerNode* b = node(doc, "B", 400);
    TLTransformerNode* n = node(doc, "N", 200);
    link(doc, a, other);
    TLFeatLink* old = link(doc, a, b);
    const unsigned long long oldId = old->id();
    old->setLinkStyle(ui::core::LinkStyle(QStringLiteral("Red"), ui::core::Colour<int>(255, 0, 0), 8, 2));
    const ui::core::LinkStyle style = old->linkStyle();
    zqw::AttributeDef def;
    def.name = QStringLiteral("id");
    TLAttribute* x = out(a)->featureType()->addAttribute(def, false, -1, TLObject::INVALID_ID);
    TLAttribute* y = in(b)->featureType()->addAttribute(def, false, -1, TLObject::INVALID_ID);
    doc->addAttributeLink(x->showPort()->id(), y->showPort()->id());
    zqw::AttributeDef nd;
    nd.name = QStringLiteral("id");
    in(n)->featureType()->addAttribute(nd, false, -1, TLObject::INVALID_ID);
    out(n)->featureType()->addAttribute(nd, false, -1, TLObject::INVALID_ID);

    auto* op = new AutoInsertOperation(doc, n->id(), {oldId});
    op->setDescription(QStringLiteral("Connect Transformer"));
    op->execute(false);

    QCOMPARE(sd.operationStack().count(), 1);
    QVERIFY(!doc->linkWithID(oldId));
    QCOMPARE(linkNames(doc), (QStringList{"A>N", "A>Other", "N>B"}));
    for (TLFeatLink* l : doc->featureLinks())
        if (l->toPort() == in(n) || l->fromPort() == out(n)) {
            QCOMPARE(l->linkStyle(), style);
            QCOMPARE(l->attributeConnections().size(), 1);
        }
    // In the old link's place among A's links.
    QCOMPARE(out(a)->connectedPorts().at(1), in(n));

    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), (QStringList{"A>B", "A>Other"}));
    QVERIFY(doc->linkWithID(oldId));
    QCOMPARE(out(a)->linkIndex(oldId), 1);
    sd.operationStack().redoLast();
    QCOMPARE(linkNames(doc), (QStringList{"A>N", "A>Other", "N>B"}));
}

void TestAutoInsertOperation::withoutOutputsTheOldLinkStays()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 400);
    TLTransformerNode* sink = node(doc, "Sink", 200, 1, 0);
    TLFeatLink* old = link(doc, a, b);
    auto* op = new AutoInsertOperation(doc, sink->id(), {old->id()});
    op->execute(false);
    QCOMPARE(linkNames(doc), (QStringList{"A>B", "A>Sink"}));
}

// N → X → Y: dropping N on X's output port would feed N from its own downstream: that side is left
// out and X → Y is kept.
void TestAutoInsertOperation::portsDownstreamNeverFeedTheNode()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* n = node(doc, "N", 0);
    TLTransformerNode* x = node(doc, "X", 200);
    TLTransformerNode* y = node(doc, "Y", 400);
    link(doc, n, x);
    link(doc, x, y);
    auto* op = new AutoInsertOperation(doc, n->id(), {out(x)->id()});
    op->execute(false);
    QCOMPARE(linkNames(doc), (QStringList{"N>X", "N>Y", "X>Y"}));
}

void TestAutoInsertOperation::allPortsLinksEveryPair()
{
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kInputPortSelectionKey, 2);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* n = node(doc, "N", 400, 2, 1);
    QList<unsigned long long> targets;
    for (int i = 0; i < 3; ++i)
        targets.append(node(doc, QStringLiteral("U%1").arg(i), 0)->id());
    auto* op = new AutoInsertOperation(doc, n->id(), targets);
    op->execute(false);
    QCOMPARE(in(n, 0)->connectedPorts().size(), 3);
    QCOMPARE(in(n, 1)->connectedPorts().size(), 3);
    QCOMPARE(doc->featureLinks().size(), 6);
}

void TestAutoInsertOperation::portSelection_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("firstUsed");
    QTest::addColumn<QList<int>>("chosen"); // indexes of N's inputs

    QTest::newRow("first port") << 0 << true << QList<int>{0};
    QTest::newRow("first unused port") << 1 << true << QList<int>{1};
    QTest::newRow("first unused, none used") << 1 << false << QList<int>{0};
    QTest::newRow("all ports") << 2 << false << QList<int>{0, 1, 2};
}

void TestAutoInsertOperation::portSelection()
{
    QFETCH(int, mode);
    QFETCH(bool, firstUsed);
    QFETCH(QList<int>, chosen);
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kInputPortSelectionKey, mode);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* n = node(doc, "N", 400, 3, 1);
    if (firstUsed)
        doc->addFeatureLink(out(node(doc, "Feed", 0))->id(), in(n, 0)->id());
    QList<int> got;
    for (TLFeatPort* p : AutoInsertOperation::portSelection(n->inputs()))
        got.append(n->inputs().indexOf(p));
    QCOMPARE(got, chosen);

    // With all ports in use, "first unused" falls back to the last.
    if (mode == 1 && firstUsed) {
        for (int i = 1; i < 3; ++i)
            doc->addFeatureLink(out(node(doc, "More", 0))->id(), in(n, i)->id());
        QCOMPARE(AutoInsertOperation::portSelection(n->inputs()), QList<TLFeatPort*>{in(n, 2)});
    }
}

void TestAutoInsertOperation::loopChainNodeJoinsTheLoop()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLLoopNode* loop = doc->addLoop(QStringLiteral("Loop"), QRectF(0, 500, 800, 600));
    TLFeatPort* back = loop->addLoopbackPort(QStringLiteral("Again"));
    TLTransformerNode* start = node(doc, "Start", 100);
    TLFeatLink* chain = doc->addFeatureLink(out(start)->id(), back->id());
    TLTransformerNode* n = node(doc, "N", 300);
    auto* op = new AutoInsertOperation(doc, n->id(), {chain->id()});
    op->execute(false);
    QVERIFY(loop->contains(n->id()));
    sd.operationStack().undoLast();
    QVERIFY(!loop->contains(n->id()));
}

void TestAutoInsertOperation::otherKindsAndNothingToJoinAreNoOps()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* n = node(doc, "N", 0);
    TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("note"));
    AutoInsertOperation onNote(doc, note->id(), {n->id()});
    QVERIFY(onNote.isNoOp());
    AutoInsertOperation nothing(doc, n->id(), {987654321ULL});
    QVERIFY(nothing.isNoOp());
    AutoInsertOperation onItself(doc, n->id(), {n->id()});
    QVERIFY(onItself.isNoOp());
}

// N has two inputs and one output: dropped on A → B, its first input takes A. The pop-ups offered are
// the disconnect action and the choice among N's inputs (none for its single output). In that choice,
// the first input is checked; checking the second links A into it as one step, unchecking the first
// removes that link; both undo.
void TestAutoInsertOperation::reconnectChoiceForSeveralPorts()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 400);
    TLTransformerNode* n = node(doc, "N", 200, 2, 1);
    TLFeatLink* old = link(doc, a, b);

    auto* op = new AutoInsertOperation(doc, n->id(), {old->id()});
    QCOMPARE(op->popupActionCount(), 2);
    QVERIFY(!AutoInsertOperation::makeReconnectAction(n->outputs(), {in(b)}, {}));
    QVERIFY(!AutoInsertOperation::makeReconnectAction(n->inputs(), {}, {}));
    op->execute(false);
    QCOMPARE(linkNames(doc), (QStringList{"A>N", "N>B"}));

    std::unique_ptr<QZYVAction> choice(AutoInsertOperation::makeReconnectAction(n->inputs(), {out(a)}, {}));
    auto* more = qobject_cast<TLGraphicPopMoreAction*>(choice.get());
    QVERIFY(more);
    QCOMPARE(more->text(), QStringLiteral("Change input port connection"));
    QCOMPARE(more->actions().size(), 2);
    auto* first = qobject_cast<TLReconnectPopupAction*>(more->actions().at(0));
    auto* second = qobject_cast<TLReconnectPopupAction*>(more->actions().at(1));
    QVERIFY(first && second);
    QVERIFY(first->isChecked());
    QVERIFY(!second->isChecked());

    const int steps = sd.operationStack().count();
    second->trigger();
    QCOMPARE(sd.operationStack().count(), steps + 1);
    QVERIFY(second->isChecked());
    QCOMPARE(in(n, 1)->connectedPorts(), QList<TLFeatPort*>{out(a)});
    first->trigger();
    QVERIFY(!first->isChecked());
    QVERIFY(in(n, 0)->connectedPorts().isEmpty());
    QCOMPARE(sd.operationStack().count(), steps + 2);

    sd.operationStack().undoLast();
    sd.operationStack().undoLast();
    more->updateState();
    QVERIFY(first->isChecked());
    QVERIFY(!second->isChecked());
    QCOMPARE(linkNames(doc), (QStringList{"A>N", "N>B"}));
}

// The disconnect pop-up takes automatic connections back as a step of its own, which undoes to the
// connections. Once the connections themselves are undone, or their step is gone, it hides and a
// reverse step changes nothing.
void TestAutoInsertOperation::disconnectActsOnlyWhileTheStepIsDone()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 400);
    TLTransformerNode* n = node(doc, "N", 200);
    TLFeatLink* old = link(doc, a, b);
    auto* op = new AutoInsertOperation(doc, n->id(), {old->id()});
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);
    const QPointer<TLSuperDocOperation> kept(op);
    const QStringList spliced{"A>N", "N>B"};
    QCOMPARE(linkNames(doc), spliced);

    TLDisconnectPopupAction popup(op, nullptr);
    popup.updateState();
    QVERIFY(popup.isEnabled());
    popup.trigger();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QCOMPARE(sd.operationStack().count(), 2);
    QCOMPARE(sd.operationStack().undoText(), QStringLiteral("Undo Automatic Connection(s)"));
    QVERIFY(!popup.isVisible());

    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), spliced);
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    TLDisconnectPopupAction late(op, nullptr);
    late.updateState();
    QVERIFY(!late.isEnabled());
    QVERIFY(!late.isVisible());
    auto* reverse = new TLReverseOperation(op);
    reverse->execute(false);
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QCOMPARE(sd.operationStack().index(), 0);

    // A new step drops the undone ones: the pop-up's step is gone.
    auto* other = new AutoInsertOperation(doc, n->id(), {doc->featureLinks().first()->id()});
    other->execute(false);
    QVERIFY(kept.isNull());
    QVERIFY(!TLReverseOperation::canReverse(kept.data()));
    late.updateState();
    QVERIFY(!late.isEnabled());

    // Any other step is in place only while the stack holds it among the steps done.
    TLFeatureType* port = out(a)->featureType();
    port->setCollapsed(true);
    auto* expand = new NodeExpandCollapseOperation(doc, port->id(), false, false);
    expand->execute(false);
    QVERIFY(TLReverseOperation::canReverse(expand));
    sd.operationStack().undoLast();
    QVERIFY(!TLReverseOperation::canReverse(expand));
    auto* stale = new TLReverseOperation(expand);
    stale->execute(false);
    QVERIFY(port->isCollapsed());
}

void TestAutoInsertOperation::dynamicInputsAndSeveralOutputs_data()
{
    QTest::addColumn<QString>("type"); // of the node connected to the selected node T
    QTest::addColumn<bool>("rejectedSecond"); // T's second output is its rejected-features output
    QTest::addColumn<bool>("joined");

    QTest::newRow("two outputs feeding a dynamic input: left alone") << "InlineQuerier" << false << false;
    QTest::newRow("one output beside a rejected one: joined through a new input") << "InlineQuerier" << true << true;
    QTest::newRow("two outputs feeding an ordinary input") << "AttributeManager" << false << true;
}

// T (two outputs) is selected and N connected to it: a dynamic input of N would have to grow one input
// per output, so it is only joined when T has one output that counts.
void TestAutoInsertOperation::dynamicInputsAndSeveralOutputs()
{
    QFETCH(QString, type);
    QFETCH(bool, rejectedSecond);
    QFETCH(bool, joined);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* t = node(doc, "T", 0, 1, 2);
    if (rejectedSecond)
        out(t, 1)->featureType()->setName(QStringLiteral("<Rejected>"));
    TLTransformerNode* n = doc->addTransformer(type, QStringLiteral("N"), QPointF(300, 0), TLObject::INVALID_ID, 1, 1);

    auto* op = new AutoInsertOperation(doc, n->id(), {t->id()});
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);
    QCOMPARE(out(t)->isConnected(), joined);
    // Growing a dynamic input is part of the connection: one step either way.
    QCOMPARE(sd.operationStack().count(), joined ? 1 : 0);
    if (joined && type == QLatin1String("InlineQuerier")) {
        QCOMPARE(n->featureTypes(TLObjProps::InputPort).size(), 2); // the input grown for T's output
        QVERIFY(in(n)->connectedPorts().isEmpty());
    }
}

ZYV_TEST_MAIN(TestAutoInsertOperation)
#include "tst_autoinsertoperation.moc"
