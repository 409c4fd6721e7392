/*
 * Applies a new style to links and checks how far it spreads along the connected links, what undo
 * gives back and when the step is not kept. The tests draw links in a known look, run the step,
 * and read the links' colour, width, pen style and style name. One helper makes the style to apply
 * and another recognises a link that has it. With a "match" propagation the spreading stops at a
 * link drawn differently, while "force" carries on past it.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/linksetstyleoperation.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;
using ui::core::Colour;
using ui::core::LinkStyle;

class TestLinkSetStyleOperation : public QObject
{
    Q_OBJECT

private slots:
    void propagation_data();
    void propagation();
    void forceFollowsEveryOutputToTheEnd();
    void loopBackCycleEnds();
    void undoGivesBackTheExactLink();
    void setNewStyleRetargetsTheDoneStep();
    void darkModeFallsBackToTheFirstColour();
    void goneLinksChangeNothing();
};

namespace {

// Made on use: the library's line-type and width names are statics of another unit.
LinkStyle redThick()
{
    return LinkStyle(QStringLiteral("Red"), Colour<int>(255, 0, 0), Colour<int>(128, 0, 0), LinkStyle::kDashLine,
                     LinkStyle::kThickWidth);
}

// Sets the look on the link itself, without a step, so the operation stack stays empty. All four
// properties are set, so links painted with the same arguments look alike to a "match" propagation
// and do not count as restyled yet.
void paintLink(TLFeatLink* link, const QColor& colour, int width = 2, int penStyle = 1)
{
    link->setColour(colour);
    link->setPenWidth(width);
    link->setPenStyle(penStyle);
    link->setLinkStyleName(QStringLiteral("<Default>"));
}

// The numbers are what the style constants become on a link: kThickWidth a pen width of 8,
// kDashLine a pen style of 2. All four properties must fit, so a link restyled in part does not
// pass.
bool isRedThick(const TLFeatLink* link)
{
    return link->linkStyleName() == QLatin1String("Red") && link->colour() == QColor(255, 0, 0)
           && link->penWidth() == 8 && link->penStyle() == 2;
}

} // namespace

void TestLinkSetStyleOperation::propagation_data()
{
    QTest::addColumn<QString>("direction"); // the link editor's value
    QTest::addColumn<bool>("firstOtherColour"); // N1→N2 drawn in another colour
    // The list is exact: a link not named here must keep its old look.
    QTest::addColumn<QString>("restyled"); // of l1 l2 l3 (N1→N2, N2→N3, N3→N4), restyling l2 or l3
    QTest::addColumn<QString>("start");
    // The counts leave out the start link: from l3 with l1 and l2 restyled, upstream is 2.
    QTest::addColumn<int>("upstream");
    QTest::addColumn<int>("downstream");

    QTest::newRow("no propagation") << "None" << false << "l3" << "l3" << 0 << 0;
    QTest::newRow("upstream, all alike") << "Upstream_Match" << false << "l1 l2 l3" << "l3" << 2 << 0;
    // From l3 the walk takes l2, which is black like it, and ends at the blue l1, hence one
    // upstream link.
    QTest::newRow("upstream stops at another colour") << "Upstream_Match" << true << "l2 l3" << "l3" << 1 << 0;
    QTest::newRow("upstream forced past another colour") << "Upstream_Force" << true << "l1 l2 l3" << "l3" << 2 << 0;
    QTest::newRow("downstream from the middle") << "Downstream_Match" << false << "l2 l3" << "l2" << 0 << 1;
    QTest::newRow("all connected from the middle") << "AllConnected_Match" << false << "l1 l2 l3" << "l2" << 1 << 1;
    // From l2 the blue l1 stops the upstream side at 0, while l3 still counts on the downstream
    // side.
    QTest::newRow("all connected stops at another colour")
        << "AllConnected_Match" << true << "l2 l3" << "l2" << 0 << 1;
}

// N1 → N2 → N3 → N4, links of one style unless N1→N2 is drawn in another colour.
void TestLinkSetStyleOperation::propagation()
{
    QFETCH(QString, direction);
    QFETCH(bool, firstOtherColour);
    QFETCH(QString, restyled);
    QFETCH(QString, start);
    QFETCH(int, upstream);
    QFETCH(int, downstream);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    QList<TLTransformerNode*> n;
    for (int i = 0; i < 4; ++i)
        n.append(node(doc, QStringLiteral("N%1").arg(i + 1), i * 200));
    QHash<QString, TLFeatLink*> links;
    for (int i = 0; i < 3; ++i) {
        links.insert(QStringLiteral("l%1").arg(i + 1), link(doc, n[i], n[i + 1]));
        paintLink(links.value(QStringLiteral("l%1").arg(i + 1)), Qt::black);
    }
    if (firstOtherColour)
        links.value(QStringLiteral("l1"))->setColour(Qt::blue);

    // The links need their final colours by now, because the counts below are read before the step
    // has run.
    auto* op = new LinkSetStyleOperation(doc, {links.value(start)->id()}, redThick(),
                                         LinkSetStyleOperation::propagationFromText(direction));
    // Starting at -1 makes a count that is left unset fail, even in rows that expect 0.
    int selected = -1, up = -1, down = -1;
    op->numAffectedLinks(selected, up, down);
    QCOMPARE(selected, 1);
    QCOMPARE(up, upstream);
    QCOMPARE(down, downstream);
    op->setDescription(QStringLiteral("Change Link Style"));
    op->execute(false);
    const QStringList expected = restyled.split(QLatin1Char(' '));
    // Comparing the two truth values checks both directions: each listed link is restyled and each
    // other link is not.
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        QVERIFY2(isRedThick(it.value()) == expected.contains(it.key()), qPrintable(it.key()));
    sd.operationStack().undoLast();
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        QCOMPARE(it.value()->colour(), QColor(firstOtherColour && it.key() == QLatin1String("l1") ? Qt::blue : Qt::black));
}

// A → S, S has two outputs to B and C, B → D: forcing downstream from A→S restyles every link after it.
void TestLinkSetStyleOperation::forceFollowsEveryOutputToTheEnd()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* s = node(doc, "S", 200, 1, 2);
    TLTransformerNode* b = node(doc, "B", 400);
    TLTransformerNode* c = node(doc, "C", 400);
    TLTransformerNode* d = node(doc, "D", 600);
    TLFeatLink* first = link(doc, a, s);
    // The link to C leaves from the second output of S, so it is added by port ids.
    QList<TLFeatLink*> after{link(doc, s, b), doc->addFeatureLink(out(s, 1)->id(), in(c)->id()), link(doc, b, d)};
    // Drawn unlike the others, this link would stop a "match"; "force" has to go through it.
    paintLink(after.at(1), Qt::green, 10, 3);
    auto* op = new LinkSetStyleOperation(doc, {first->id()}, redThick(), LinkSetStyleOperation::DownstreamForce);
    op->execute(false);
    QVERIFY(isRedThick(first));
    for (TLFeatLink* l : after)
        QVERIFY(isRedThick(l));
    // The first link and the three after it, each saved once.
    QCOMPARE(op->savedStyles().size(), 4);
}

// Loop L: L → A → B → L through its loop-back port. Forcing in both directions ends, each link once.
void TestLinkSetStyleOperation::loopBackCycleEnds()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLLoopNode* loop = doc->addLoop(QStringLiteral("L"), QRectF(-100, 100, 1000, 400));
    // This one port is the source of the first link and the target of the last, which closes the
    // cycle.
    TLFeatPort* port = loop->addLoopbackPort(QStringLiteral("Again"));
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    // The new variable hides the helper of the same name from its own initialiser on, so the
    // helper is called with its namespace.
    TLFeatLink* in = doc->addFeatureLink(port->id(), opsfixture::in(a)->id());
    TLFeatLink* middle = link(doc, a, b);
    TLFeatLink* back = doc->addFeatureLink(out(b)->id(), port->id());
    auto* op = new LinkSetStyleOperation(doc, {middle->id()}, redThick(), LinkSetStyleOperation::AllConnectedForce);
    int selected = 0, up = 0, down = 0;
    op->numAffectedLinks(selected, up, down);
    // Only the sum is checked: in a cycle the other two links can be reached from either side, so
    // how they divide between upstream and downstream is left open.
    QCOMPARE(up + down, 2);
    op->execute(false);
    for (TLFeatLink* l : {in, middle, back})
        QVERIFY(isRedThick(l));
    // Three links, three saved styles: going round the cycle must not save a link again with its
    // new look.
    QCOMPARE(op->savedStyles().size(), 3);
}

// Width 6 restyled to "ExtraThick" draws 12 wide; undo gives back width 6 (not the 8 its width name
// "Thick" would give), with its pen style, colour and style name.
void TestLinkSetStyleOperation::undoGivesBackTheExactLink()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLFeatLink* l = link(doc, node(doc, "A", 0), node(doc, "B", 200));
    paintLink(l, QColor(10, 20, 30), 6, 6);
    l->setLinkStyleName(QStringLiteral("Mine"));
    LinkStyle extra = redThick();
    extra.setWidth(LinkStyle::kExtraThickWidth);
    extra.setLineType(LinkStyle::kCustomDashLine);
    auto* op = new LinkSetStyleOperation(doc, {l->id()}, extra, LinkSetStyleOperation::NoPropagation);
    op->execute(false);
    QCOMPARE(l->penWidth(), 12);
    // The custom dash line ends up as pen style 1, unlike the plain dash line, which gives 2.
    QCOMPARE(l->penStyle(), 1);
    sd.operationStack().undoLast();
    QCOMPARE(l->penWidth(), 6);
    QCOMPARE(l->penStyle(), 6);
    QCOMPARE(l->colour(), QColor(10, 20, 30));
    QCOMPARE(l->linkStyleName(), QStringLiteral("Mine"));
    sd.operationStack().redoLast();
    QCOMPARE(l->penWidth(), 12);
}

// Retargeting a done step re-applies it in place; the same target changes nothing.
void TestLinkSetStyleOperation::setNewStyleRetargetsTheDoneStep()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 200);
    TLTransformerNode* c = node(doc, "C", 400);
    TLFeatLink* ab = link(doc, a, b);
    TLFeatLink* bc = link(doc, b, c);
    paintLink(ab, Qt::black);
    paintLink(bc, Qt::black);
    auto* op = new LinkSetStyleOperation(doc, {ab->id()}, redThick(), LinkSetStyleOperation::NoPropagation);
    op->execute(false);
    // A change made outside the step shows whether the step ran again.
    ab->setPenWidth(3);
    // Same style and same propagation, so the width of 3 set by hand has to survive.
    op->setNewStyle(redThick(), LinkSetStyleOperation::NoPropagation);
    QCOMPARE(ab->penWidth(), 3);
    // The wider propagation runs the step again: the first link gets its width of 8 back and the
    // second is now restyled too.
    op->setNewStyle(redThick(), LinkSetStyleOperation::DownstreamForce);
    QVERIFY(isRedThick(ab));
    QVERIFY(isRedThick(bc));
    QCOMPARE(sd.operationStack().count(), 1);
    sd.operationStack().undoLast();
    // The second link joined the step after it was first executed, and undo must cover it as well.
    QCOMPARE(bc->colour(), QColor(Qt::black));
}

// A dark colour with a component of -1 counts as not set, so even in dark mode the link is drawn
// in the style's first colour, (255, 0, 0).
void TestLinkSetStyleOperation::darkModeFallsBackToTheFirstColour()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLFeatLink* l = link(doc, node(doc, "A", 0), node(doc, "B", 200));
    LinkStyle style = redThick();
    style.setDarkColour(Colour<int>(-1, 0, 0));
    const bool dark = ui::core::SettingsManager::darkMode_;
    ui::core::SettingsManager::darkMode_ = true;
    auto* op = new LinkSetStyleOperation(doc, {l->id()}, style, LinkSetStyleOperation::NoPropagation);
    op->execute(false);
    // The flag is static and shared by the whole program. It is put back before the comparison
    // because a failing QCOMPARE returns at once and would leave dark mode on for later tests.
    ui::core::SettingsManager::darkMode_ = dark;
    QCOMPARE(l->colour(), QColor(255, 0, 0));
}

// Links deleted before the step runs are skipped; with none left the step is not kept.
void TestLinkSetStyleOperation::goneLinksChangeNothing()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLFeatLink* l = link(doc, node(doc, "A", 0), node(doc, "B", 200));
    const unsigned long long id = l->id();
    // The step is built while the link still exists and run after its deletion, so it has to look
    // its links up again when it executes.
    auto* op = new LinkSetStyleOperation(doc, {id, 999999}, redThick(), LinkSetStyleOperation::AllConnectedForce);
    doc->deleteObject(id);
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);
}

ZYV_TEST_MAIN(TestLinkSetStyleOperation)
#include "tst_linksetstyleoperation.moc"
