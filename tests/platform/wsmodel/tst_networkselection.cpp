/*
 * Builds a chain of three transformers and compares the sets a TLNetworkSelection offers after
 * construction with the ones expected for different picks: one node, two neighbours, a link, a
 * comment and the whole chain. Each test makes its own Chain, and the selection is built straight
 * from the chain's object pointers.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "wsmodel/tlnetworkselection.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlcommentnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tltransformernode.h"

// A selection seen as a piece of the feature network: its border links, the ports they touch and the
// attribute connections riding on them.
class TestNetworkSelection : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the test slots, so the catalogue is loaded by the time a Chain
    // adds its first AttributeManager.
    void initTestCase() { zyvtest::loadCatalogue(); }
    void oneTransformerBetweenTwo();
    void linkBetweenTwoSelectedNodesIsInside();
    void aLinkAlone();
    void anAnnotationAlone();
    void attributeConnectionsHeldOnce();
};

namespace {

// A → M → B, each an AttributeManager; with attributes, x of each output joined to y of the next input.
struct Chain
{
    // With attributes set, the loop runs once per link and gives two connections, A.x to M.y and
    // M.x to B.y, both with the same pair of names.
    explicit Chain(bool attributes = false)
    {
        TLMainDoc* doc = superDoc.mainDocument();
        a = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"));
        m = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("M"));
        b = doc->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("B"));
        in = doc->addFeatureLink(a->outputs().first()->id(), m->inputs().first()->id());
        out = doc->addFeatureLink(m->outputs().first()->id(), b->inputs().first()->id());
        if (attributes)
            for (auto [from, to] : {std::pair{a, m}, std::pair{m, b}}) {
                TLAttribute* x = from->featureTypes(TLObjProps::OutputPort).first()->addAttribute(
                    {QStringLiteral("x"), QStringLiteral("real64"), QString(), QString()}, true);
                TLAttribute* y = to->featureTypes(TLObjProps::InputPort).first()->addAttribute(
                    {QStringLiteral("y"), QStringLiteral("real64"), QString(), QString()});
                // Attributes are joined through their ports, so showPort() is asked for each one
                // and the IDs of those ports make the link.
                doc->addAttributeLink(x->showPort()->id(), y->showPort()->id());
            }
    }

    // The constructor body fills this document, and the pointers below refer to objects in it.
    // Chain deletes none of them itself, so use them only while the Chain lives.
    TLSuperDoc superDoc;
    TLTransformerNode* a = nullptr;
    TLTransformerNode* m = nullptr;
    TLTransformerNode* b = nullptr;
    TLFeatLink* in = nullptr;
    TLFeatLink* out = nullptr;
};

} // namespace

void TestNetworkSelection::oneTransformerBetweenTwo()
{
    Chain c;
    const TLNetworkSelection s({c.m});
    // The kinds cover only what was picked: the two border links appear in objectsWithLinks below
    // but add no FeatureLink bit here.
    QCOMPARE(s.types, int(TLObjProps::Transformer));
    QCOMPARE(s.selection, QSet<TLObject*>({c.m}));
    QCOMPARE(s.objectsWithLinks, QSet<TLObject*>({c.m, c.in, c.out}));
    QCOMPARE(s.incomingLinks, QSet<TLFeatLink*>({c.in}));
    QCOMPARE(s.outgoingLinks, QSet<TLFeatLink*>({c.out}));
    // Entry and exit ports sit on the picked node M, while upstream and downstream ports are the
    // far ends of the same links, on A and B.
    QCOMPARE(s.entryPorts, QSet<TLFeatPort*>({c.m->inputs().first()}));
    QCOMPARE(s.exitPorts, QSet<TLFeatPort*>({c.m->outputs().first()}));
    QCOMPARE(s.upstreamPorts, QSet<TLFeatPort*>({c.a->outputs().first()}));
    QCOMPARE(s.downstreamPorts, QSet<TLFeatPort*>({c.b->inputs().first()}));
    QVERIFY(s.attributeConnections.isEmpty());
}

void TestNetworkSelection::linkBetweenTwoSelectedNodesIsInside()
{
    Chain c;
    const TLNetworkSelection s({c.a, c.m});
    // Both ends of the A to M link are picked, so it belongs to the piece but to neither border
    // set. Only M to B crosses the border, which leaves nothing entering.
    QVERIFY(s.objectsWithLinks.contains(c.in));
    QVERIFY(!s.incomingLinks.contains(c.in));
    QVERIFY(!s.outgoingLinks.contains(c.in));
    QCOMPARE(s.outgoingLinks, QSet<TLFeatLink*>({c.out}));
    QVERIFY(s.incomingLinks.isEmpty());
    QVERIFY(s.entryPorts.isEmpty());
}

void TestNetworkSelection::aLinkAlone()
{
    Chain c;
    const TLNetworkSelection s({c.in});
    QCOMPARE(s.types, int(TLObjProps::FeatureLink));
    // With neither end node picked, the link counts as entering and leaving at once. Its two ports
    // are then the outer ones, A's output upstream and M's input downstream, and there are no
    // entry or exit ports because no picked node owns one.
    QCOMPARE(s.incomingLinks, QSet<TLFeatLink*>({c.in}));
    QCOMPARE(s.outgoingLinks, QSet<TLFeatLink*>({c.in}));
    QCOMPARE(s.upstreamPorts, QSet<TLFeatPort*>({c.a->outputs().first()}));
    QCOMPARE(s.downstreamPorts, QSet<TLFeatPort*>({c.m->inputs().first()}));
    QVERIFY(s.entryPorts.isEmpty());
    QVERIFY(s.exitPorts.isEmpty());
}

void TestNetworkSelection::anAnnotationAlone()
{
    Chain c;
    TLCommentNode* note = c.superDoc.mainDocument()->addComment(QStringLiteral("note"));
    const TLNetworkSelection s({note});
    // The expected kind is taken from the note itself, and every link and port set stays empty
    // since a comment has no feature links here.
    QCOMPARE(s.types, int(note->objectType()));
    QCOMPARE(s.selection, QSet<TLObject*>({note}));
    QCOMPARE(s.objectsWithLinks, QSet<TLObject*>({note}));
    QVERIFY(s.incomingLinks.isEmpty() && s.outgoingLinks.isEmpty());
    QVERIFY(s.entryPorts.isEmpty() && s.exitPorts.isEmpty());
    QVERIFY(s.upstreamPorts.isEmpty() && s.downstreamPorts.isEmpty());
    QVERIFY(s.attributeConnections.isEmpty());
}

void TestNetworkSelection::attributeConnectionsHeldOnce()
{
    Chain c(true);
    QCOMPARE(c.in->attributeConnections().size(), 1);
    QCOMPARE(c.out->attributeConnections().size(), 1);
    const TLNetworkSelection s({c.m});
    // Both border links of M carry a connection, yet the set holds name pairs and not links, so
    // the two (x, y) pairs fall together into one.
    QCOMPARE(s.attributeConnections,
             (QSet<std::pair<QString, QString>>{{QStringLiteral("x"), QStringLiteral("y")}}));
    // Inside the piece they do not count.
    const TLNetworkSelection all({c.a, c.m, c.b});
    // With A, M and B all picked, both links have their two ends inside, so no border link is left
    // to supply a pair.
    QVERIFY(all.attributeConnections.isEmpty());
}

ZYV_TEST_MAIN(TestNetworkSelection)
#include "tst_networkselection.moc"
