/*
 * Runs QuickConnectOperation and SmartDeleteOperation on small workspaces built from the
 * opsfixture helpers. Each test makes its own TLSuperDoc, so nodes, links and the undo stack start
 * fresh, while the settings manager is shared by the whole process. Results are read back from the
 * document as "X>Y" link names, link ids, styles and collapsed states. Where undo matters, the
 * test steps through the document's operation stack after execute and compares the state again.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/quickconnectoperation.h"
#include "operations/smartdeleteoperation.h"
#include "wsmodel/tlnetworkselection.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"

using namespace opsfixture;

class TestQuickConnectOperation : public QObject
{
    Q_OBJECT

private slots:
    void connectCases_data();
    void connectCases();
    void capturedStyleAndIndexAreRecreated();
    void incompleteStyleKeepsTheDefault();
    void namedPortFollowsTheTransformer();
    void redoRecreatesTheSameLink();
    void smartDeleteFansOut();
    void smartDeleteOfManyToManyDoesNothing();
    void joinedFeatureTypesShowTheirAttributes_data();
    void joinedFeatureTypesShowTheirAttributes();
};

// A → B → C, plus a loose D; the rows connect two of their ports.
void TestQuickConnectOperation::connectCases_data()
{
    QTest::addColumn<QString>("from"); // "A.out", "B.in", ...
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("made");
    QTest::addColumn<QString>("newLink"); // expected new "X>Y" when made

    QTest::newRow("output to input") << "C.out" << "D.in" << true << "C>D";
    QTest::newRow("input first, output second: the output is the source") << "D.in" << "C.out" << true << "C>D";
    QTest::newRow("two inputs") << "B.in" << "D.in" << false << "";
    QTest::newRow("two outputs") << "A.out" << "D.out" << false << "";
    // The fixture already holds A>B and B>C, so this row asks for a second copy of an existing
    // link.
    QTest::newRow("already connected") << "A.out" << "B.in" << false << "";
    // A>B>C exists, so C>A would close a loop. The last row joins A and C the other way round,
    // which only adds a shortcut and is allowed.
    QTest::newRow("cycle to an upstream node refused") << "C.out" << "A.in" << false << "";
    QTest::newRow("node to itself refused") << "B.out" << "B.in" << false << "";
    QTest::newRow("across the chain, downstream") << "A.out" << "C.in" << true << "A>C";
}

void TestQuickConnectOperation::connectCases()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, made);
    QFETCH(QString, newLink);

    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    QHash<QString, TLTransformerNode*> nodes;
    // The position argument is worked out before each insert, so the nodes get 0, 200, 400 and
    // 600.
    for (const char* name : {"A", "B", "C", "D"})
        nodes.insert(QString::fromLatin1(name), node(doc, QString::fromLatin1(name), nodes.size() * 200));
    link(doc, nodes["A"], nodes["B"]);
    link(doc, nodes["B"], nodes["C"]);
    // Turns "C.out" into node C and its output; whatever doesn't end in ".in" counts as an output.
    // The cast fixes the type of the conditional as TLPort*.
    auto port = [&](const QString& where) -> TLPort* {
        TLTransformerNode* n = nodes.value(where.section('.', 0, 0));
        return where.endsWith(QLatin1String(".in")) ? static_cast<TLPort*>(in(n)) : out(n);
    };
    const QStringList before = linkNames(doc);

    auto* op = new QuickConnectOperation(doc, port(from), port(to));
    op->setDescription(QStringLiteral("Connect"));
    op->execute(false);

    QStringList expected = before;
    if (made)
        expected.append(newLink);
    // linkNames is compared as a sorted list, so the appended name has to move into place: A>B,
    // B>C plus A>C becomes A>B, A>C, B>C.
    expected.sort();
    QCOMPARE(linkNames(doc), expected);
    // A refused connection leaves no undo step behind.
    QCOMPARE(sd.operationStack().count(), made ? 1 : 0);
    // Undo must give back exactly the links taken in "before", not merely remove one link.
    if (made) {
        sd.operationStack().undoLast();
        QCOMPARE(linkNames(doc), before);
    }
}

void TestQuickConnectOperation::capturedStyleAndIndexAreRecreated()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    QList<TLTransformerNode*> targets;
    // Four targets but only three links: T3 stays free, so connecting to it later isn't refused as
    // a duplicate.
    for (int i = 0; i < 4; ++i)
        targets.append(node(doc, QStringLiteral("T%1").arg(i), 200));
    for (int i = 0; i < 3; ++i)
        link(doc, a, targets.at(i));
    // Index 1 is the link A>T1, the second one created.
    TLFeatLink* styled = doc->featureLinks().at(1);
    styled->setLinkStyle(ui::core::LinkStyle(QStringLiteral("Mine"), ui::core::Colour<int>(10, 20, 30), 8, 2));

    QuickConnectOperation::LinkInfo info = QuickConnectOperation::captureLinkInfo(styled);
    QCOMPARE(info.linkIndex, 1);
    // The captured index is replaced so the result can't be right by accident: 1 would be the
    // styled link's own place and 3 the place of a link simply added at the end.
    info.linkIndex = 2;
    auto* op = new QuickConnectOperation(doc, out(a), in(targets.at(3)), info, {});
    op->execute(false);

    auto* made = static_cast<TLFeatLink*>(doc->linkWithID(op->linkId()));
    // linkWithID gives null when no link was made, so this has to pass before the link is read.
    QVERIFY(made);
    QCOMPARE(made->linkStyle(), styled->linkStyle());
    // Third among the source port's links.
    QCOMPARE(out(a)->linkIndex(made->id()), 2);
}

void TestQuickConnectOperation::incompleteStyleKeepsTheDefault()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    QuickConnectOperation::LinkInfo info;
    // The last part of this style is left as a null QString. The connection must still be made,
    // and the new link must not take over the name "Odd".
    info.style = ui::core::LinkStyle(QStringLiteral("Odd"), ui::core::Colour<int>(10, 20, 30),
                                     ui::core::Colour<int>(1, 2, 3), QStringLiteral("DashLine"), QString());
    auto* op = new QuickConnectOperation(doc, out(a), in(b), info, {});
    op->execute(false);
    auto* made = static_cast<TLFeatLink*>(doc->linkWithID(op->linkId()));
    QVERIFY(made);
    QVERIFY(made->linkStyleName() != QLatin1String("Odd"));
}

void TestQuickConnectOperation::namedPortFollowsTheTransformer()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    // One input and two outputs.
    TLTransformerNode* a = node(doc, "A", 0, 1, 2);
    TLTransformerNode* b = node(doc, "B", 200);
    // The second output is used on purpose: picking the first one regardless of the name would
    // fail the two checks on out(a, 1) and out(a, 0).
    const QString second = a->featureTypes(TLObjProps::OutputPort).at(1)->name();
    // The source is given as a feature type name plus its transformer instead of a port, and the
    // operation finds the output itself.
    auto* op = new QuickConnectOperation(doc, second, a, in(b), {});
    op->execute(false);
    QVERIFY(!op->isNoOp());
    QCOMPARE(out(a, 1)->connectedPorts(), QList<TLFeatPort*>{in(b)});
    QVERIFY(out(a, 0)->connectedPorts().isEmpty());
}

void TestQuickConnectOperation::redoRecreatesTheSameLink()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    auto* op = new QuickConnectOperation(doc, out(a), in(b));
    op->execute(false);
    // Kept before undo, because the test is that redo brings back a link under this same id, not
    // just another A>B. Anything that remembers the id can then still find the link.
    const unsigned long long id = op->linkId();
    QVERIFY(id);
    sd.operationStack().undoLast();
    QVERIFY(!doc->linkWithID(id));
    sd.operationStack().redoLast();
    QVERIFY(doc->linkWithID(id));
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
}

void TestQuickConnectOperation::smartDeleteFansOut()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    SelectionProbe* probe = installProbe(doc);
    TLTransformerNode* up = node(doc, "Up", 0);
    TLTransformerNode* mid = node(doc, "Mid", 200);
    link(doc, up, mid);
    QList<TLTransformerNode*> downs;
    for (int i = 0; i < 3; ++i) {
        downs.append(node(doc, QStringLiteral("D%1").arg(i), 400));
        link(doc, mid, downs.last());
    }
    TLFeatLink* styled = out(up)->connectedFeatureLinks().first(); // Up → Mid leads towards every target
    styled->setLinkStyle(ui::core::LinkStyle(QStringLiteral("Blue"), ui::core::Colour<int>(0, 0, 255), 4, 1));

    auto* smart = new SmartDeleteOperation(doc, TLNetworkSelection({mid}));
    // One link into Mid times three out of it gives three connections, already known before
    // execute.
    QCOMPARE(smart->connectionCount(), 3);
    // Drops whatever was recorded while the fixture was built, so that only selections made by
    // execute are counted.
    probe->selections.clear();
    smart->execute(false);

    // Mid keeps its four links here; the three Up>D links are added beside them, which makes
    // seven.
    QCOMPARE(linkNames(doc), (QStringList{"Mid>D0", "Mid>D1", "Mid>D2", "Up>D0", "Up>D1", "Up>D2", "Up>Mid"}));
    QCOMPARE(probe->selections.size(), 3);
    // Each selection carries the id of a new link, and each new link must have the style of
    // Up>Mid, not that of the Mid>D link it runs alongside.
    for (const auto& [id, type] : probe->selections) {
        auto* made = static_cast<TLFeatLink*>(doc->linkWithID(id));
        QVERIFY(made);
        QCOMPARE(type, int(TLObjProps::SmartDelete));
        QCOMPARE(made->linkStyle(), styled->linkStyle());
    }
}

void TestQuickConnectOperation::smartDeleteOfManyToManyDoesNothing()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* mid = node(doc, "Mid", 200, 2, 2);
    for (int i = 0; i < 2; ++i) {
        TLTransformerNode* u = node(doc, QStringLiteral("U%1").arg(i), 0);
        // Linked by port id so that U0 and U1 each get their own input of Mid, and D0 and D1 their
        // own output.
        doc->addFeatureLink(out(u)->id(), in(mid, i)->id());
        TLTransformerNode* d = node(doc, QStringLiteral("D%1").arg(i), 400);
        doc->addFeatureLink(out(mid, i)->id(), in(d)->id());
    }
    // Two sources and two targets give no connections at all, rather than four. This is settled on
    // construction, so the operation is never executed and can live on the stack.
    SmartDeleteOperation smart(doc, TLNetworkSelection({mid}));
    QVERIFY(smart.isNoOp());
    QCOMPARE(smart.connectionCount(), 0);
}

void TestQuickConnectOperation::joinedFeatureTypesShowTheirAttributes_data()
{
    QTest::addColumn<bool>("setting");
    QTest::addColumn<bool>("targetHasAttributes");
    QTest::addColumn<bool>("expanded");
    // Both conditions are needed: each of the other rows takes away one of them and expects the
    // types to stay folded.
    QTest::newRow("setting on, both with attributes") << true << true << true;
    QTest::newRow("setting off") << false << true << false;
    QTest::newRow("target without attributes") << true << false << false;
}

// With "Show Attributes After Connecting" on, joining two feature types that both have attributes
// expands both as part of the connection: undo folds them again, redo opens them again.
void TestQuickConnectOperation::joinedFeatureTypesShowTheirAttributes()
{
    QFETCH(bool, setting);
    QFETCH(bool, targetHasAttributes);
    QFETCH(bool, expanded);
    // Each row writes the setting itself, before connecting, so it doesn't depend on what an
    // earlier row left in the shared settings manager.
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kPopupAttrsKey, setting);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    TLFeatureType* from = out(a)->featureType();
    TLFeatureType* to = in(b)->featureType();
    from->addAttribute(zqw::AttributeDef{QStringLiteral("id"), QStringLiteral("int32"), {}, {}});
    if (targetHasAttributes)
        to->addAttribute(zqw::AttributeDef{QStringLiteral("name"), QStringLiteral("text"), {}, {}});
    // Without this start state, a type that was already open would pass as expanded by the
    // connection.
    QVERIFY(from->isCollapsed() && to->isCollapsed());

    auto* op = new QuickConnectOperation(doc, out(a), in(b));
    op->execute(false);
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QCOMPARE(!from->isCollapsed(), expanded);
    QCOMPARE(!to->isCollapsed(), expanded);
    // A single undo has to remove the link and fold both types, which shows that the expansion
    // belongs to the same undo step.
    sd.operationStack().undoLast();
    QVERIFY(doc->featureLinks().isEmpty());
    QVERIFY(from->isCollapsed() && to->isCollapsed());
    sd.operationStack().redoLast();
    QCOMPARE(!from->isCollapsed(), expanded);
    QCOMPARE(!to->isCollapsed(), expanded);
    // Switches the shared setting off again for whatever runs next in this process.
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kPopupAttrsKey, false);
}

ZYV_TEST_MAIN(TestQuickConnectOperation)
#include "tst_quickconnectoperation.moc"
