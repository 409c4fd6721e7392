/*
 * Builds a two-node document joined by one link, turns that link into a tunnel, and checks the
 * document after the step, after its undo and after its redo. The fixture supplies the nodes and
 * links, the operation does the rewiring, and the operation stack moves it back and forth. Objects
 * are compared across undo and redo by saved ids, not by pointers.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/createtunneloperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

class TestCreateTunnelOperation : public QObject
{
    Q_OBJECT

private slots:
    void tunnelReplacesTheLink();
};

namespace {

QStringList tunnelAnnotationNames(TLDoc* doc)
{
    // Lists every comment node in the document, whoever added it, sorted so that creation order
    // does not affect the comparison.
    QStringList names;
    for (TLCommentNode* comment : doc->getComments())
        names.append(comment->name());
    names.sort();
    return names;
}

} // namespace

// A → B carrying an attribute link becomes A → Junction ⇢ Junction → B: the middle link hidden, each
// junction labelled with the far end's name, the attribute link on the link into B. Undo gives back
// A → B under its id; redo the same junctions and tunnel link.
void TestCreateTunnelOperation::tunnelReplacesTheLink()
{
    // Fixed here because the later checks expect exactly two comments, the junction labels; the
    // test must not depend on what the settings manager happens to hold.
    ui::core::SettingsManager::instance()->setValue(TLSettingsMgr::kCreateSummaryAnnotationsKey, false);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* b = node(doc, "B", 600);
    // The two ends get different names, so the expected labels show that both names were taken,
    // one from each end.
    out(a)->featureType()->setName(QStringLiteral("roads"));
    in(b)->featureType()->setName(QStringLiteral("streets"));
    out(a)->featureType()->addAttribute(zqw::AttributeDef{QStringLiteral("id"), QStringLiteral("int32"), {}, {}});
    in(b)->featureType()->addAttribute(zqw::AttributeDef{QStringLiteral("key"), QStringLiteral("int32"), {}, {}});
    TLFeatLink* old = link(doc, a, b);
    // Kept because the step removes the link from the document, and later lookups need its id
    // without touching the pointer.
    const unsigned long long oldId = old->id();
    TLAttribute* id = out(a)->featureType()->attribute(QStringLiteral("id"));
    TLAttribute* key = in(b)->featureType()->attribute(QStringLiteral("key"));
    doc->addAttributeLink(id->showPort()->id(), key->showPort()->id());

    auto* op = new CreateTunnelOperation(doc, old);
    op->setDescription(QStringLiteral("Create Tunnel"));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);
    QVERIFY(!doc->linkWithID(oldId));
    auto* first = dynamic_cast<TLTransformerNode*>(doc->nodeWithID(op->firstJunction()));
    auto* second = dynamic_cast<TLTransformerNode*>(doc->nodeWithID(op->secondJunction()));
    QVERIFY(first && second);
    QCOMPARE(first->transformerTypeName(), QStringLiteral("Junction"));
    QCOMPARE(second->transformerTypeName(), QStringLiteral("Junction"));
    // Each hop is compared with a one-element list, so a leftover direct link from A to B would
    // fail here too.
    QCOMPARE(out(a)->connectedPorts(), QList<TLFeatPort*>{in(first)});
    QCOMPARE(out(first)->connectedPorts(), QList<TLFeatPort*>{in(second)});
    QCOMPARE(out(second)->connectedPorts(), QList<TLFeatPort*>{in(b)});
    TLFeatLink* tunnel = out(first)->connectedFeatureLinks().first();
    const unsigned long long tunnelId = tunnel->id();
    QVERIFY(tunnel->isHidden());
    QVERIFY(!out(second)->connectedFeatureLinks().first()->isHidden());
    QCOMPARE(tunnelAnnotationNames(doc), (QStringList{"roads", "streets"}));
    QCOMPARE(out(second)->connectedFeatureLinks().first()->attributeConnections().size(), 1);

    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    QVERIFY(doc->linkWithID(oldId));
    // The undone step stays on the stack for redo, so the operation can still be asked for its
    // junction ids.
    QVERIFY(!doc->nodeWithID(op->firstJunction()));
    QVERIFY(doc->getComments().isEmpty());

    sd.operationStack().redoLast();
    QVERIFY(doc->nodeWithID(op->firstJunction()));
    // Looked up by id again, since undo took the earlier link out of the document. The hidden flag
    // has to come back with it.
    QVERIFY(doc->linkWithID(tunnelId));
    QVERIFY(static_cast<TLFeatLink*>(doc->linkWithID(tunnelId))->isHidden());
    QCOMPARE(tunnelAnnotationNames(doc), (QStringList{"roads", "streets"}));
}

// The Q_OBJECT class is defined in a .cpp, so its moc file is included after the class.
ZYV_TEST_MAIN(TestCreateTunnelOperation)
#include "tst_createtunneloperation.moc"
