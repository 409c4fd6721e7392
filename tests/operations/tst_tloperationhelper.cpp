#include "zyvtest.h"

#include "opsfixture.h"

#include "operations/objectdeleteoperation.h"
#include "operations/tloperationhelper.h"
#include "operations/transformereditparmsoperation.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

using namespace opsfixture;

// The links a step gives back on undo when its change took them along, and the steps that use it.
class TestTLOperationHelper : public QObject
{
    Q_OBJECT

private slots:
    void parameterEditUndoGivesBackTheLinksOfRemovedInputs();
    void restoresWhatIsMissingExactly();
    void whatIsRecorded_data();
    void whatIsRecorded();
    void leavesWhatAnotherStepTook();
    void deletionKeepsTheAttributeLinksOfLinksThatStay();
};

namespace {

zqw::AttributeDef attributeNamed(const QString& name)
{
    zqw::AttributeDef def;
    def.name = name;
    return def;
}

} // namespace

// An InlineQuerier grows an input per table it defines. Clearing the tables removes the "roads" input
// with the styled, bent, breakpointed link into it (and the annotation on that link loses its anchor);
// undo brings the input back and the link with it, so that the saved workspace is what it was, byte for
// byte; redo and undo again do the same.
void TestTLOperationHelper::parameterEditUndoGivesBackTheLinksOfRemovedInputs()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* querier =
        doc->addTransformer(QStringLiteral("InlineQuerier"), QString(), QPointF(400, 0), TLObject::INVALID_ID, 1, 1);
    TLTransformerNode* creator = node(doc, QStringLiteral("Creator"), 0, 0, 1);
    TLTransformerNode* other = node(doc, QStringLiteral("Other"), 200);
    querier->setParameterValue(QStringLiteral("TABLE_DEF"), QStringLiteral("roads,c"));
    querier->refreshInputs(true);
    TLFeatureType* roads = querier->featureType(QStringLiteral("roads"), TLObjProps::InputPort);
    QVERIFY(roads);
    // Creator's output feeds Other first, then the querier's input: the link is second at that port.
    link(doc, creator, other);
    TLFeatLink* feed = doc->addFeatureLink(out(creator)->id(), roads->port()->id());
    const TLObjectID feedId = feed->id();
    feed->setLinkStyle(ui::core::LinkStyle(QStringLiteral("Red"), ui::core::Colour<int>(255, 0, 0), 4, 2));
    feed->setPoints({QPointF(100, -40), QPointF(300, -40)});
    feed->addBreakpoint()->setParmValue(Breakpoint::kParmBreakpointCondition, QStringLiteral("x = 1"));
    doc->addAnnotation(QStringLiteral("roads go in here"), feedId);
    const QByteArray before = WorkspaceSaver::workspaceText(&sd);
    QVERIFY(!before.isEmpty());

    auto* edit = new TransformerEditParmsOperation(querier, {{QStringLiteral("TABLE_DEF"), QStringLiteral("roads,c")}},
                                                   {{QStringLiteral("TABLE_DEF"), QString()}}, {}, {}, {}, false);
    edit->setDescription(QStringLiteral("Update Parameters"));
    edit->execute(false);
    QVERIFY(!doc->contains(feedId));
    QCOMPARE(out(creator)->linkIds().size(), 1);

    for (int round = 0; round < 2; ++round) {
        sd.operationStack().undoLast();
        QVERIFY(doc->contains(feedId));
        auto* back = dynamic_cast<TLFeatLink*>(doc->objectWithID(feedId));
        QVERIFY(back && back->breakpoint());
        QCOMPARE(back->linkStyleName(), QStringLiteral("Red"));
        QCOMPARE(out(creator)->linkIndex(feedId), 1);
        QCOMPARE(WorkspaceSaver::workspaceText(&sd), before);
        sd.operationStack().redoLast();
        QVERIFY(!doc->contains(feedId));
    }
}

// Objects taken away behind the record's back come back under their ids, at their places among the
// ports' links, in their containers; what is there is left alone and counted out.
void TestTLOperationHelper::restoresWhatIsMissingExactly()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLTransformerNode* b = node(doc, QStringLiteral("B"), 200);
    TLTransformerNode* c = node(doc, QStringLiteral("C"), 200);
    TLFeatLink* first = link(doc, a, b);
    TLFeatLink* second = link(doc, a, c);
    first->setEnabled(false);
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Box"), QRectF(-50, 50, 400, 300));
    mark->addToContents({first->id()});
    TLAttribute* x = out(a)->featureType()->addAttribute(attributeNamed(QStringLiteral("id")));
    TLAttribute* y = in(b)->featureType()->addAttribute(attributeNamed(QStringLiteral("id")));
    TLAttributeLink* attributeLink = doc->addAttributeLink(x->showPort()->id(), y->showPort()->id());
    const TLObjectID firstId = first->id();
    const TLObjectID secondId = second->id();
    const TLObjectID attributeId = attributeLink->id();
    const QByteArray before = WorkspaceSaver::workspaceText(&sd);

    TLOperationHelper helper(doc);
    helper.saveObjectInfo(true, true, false);
    QCOMPARE(helper.recordedIds(), (QList<TLObjectID>{firstId, secondId, attributeId}));
    QCOMPARE(helper.loadObjects(), 0); // nothing is missing

    doc->deleteObjects({firstId, attributeId});
    helper.updatedObjectInfo();
    QCOMPARE(helper.loadObjects(), 2);
    QCOMPARE(out(a)->linkIds(), (QList<TLObjectID>{firstId, secondId}));
    QVERIFY(mark->contains(firstId));
    QVERIFY(!doc->objectWithID(firstId)->isEnabled());
    QCOMPARE(WorkspaceSaver::workspaceText(&sd), before);
}

void TestTLOperationHelper::whatIsRecorded_data()
{
    QTest::addColumn<bool>("featureLinks");
    QTest::addColumn<bool>("attributeLinks");
    QTest::addColumn<bool>("given");
    QTest::addColumn<int>("restored"); // of the feature link and the attribute link, both removed

    QTest::newRow("everything") << true << true << false << 2;
    QTest::newRow("feature links alone") << true << false << true << 1;
    QTest::newRow("nothing: given attribute links are dropped") << false << false << true << 0;
    QTest::newRow("the attribute link given") << false << true << true << 1;
    QTest::newRow("attribute links, none given") << false << true << false << 0;
}

void TestTLOperationHelper::whatIsRecorded()
{
    QFETCH(bool, featureLinks);
    QFETCH(bool, attributeLinks);
    QFETCH(bool, given);
    QFETCH(int, restored);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLTransformerNode* b = node(doc, QStringLiteral("B"), 200);
    TLFeatLink* feed = link(doc, a, b);
    TLAttribute* x = out(a)->featureType()->addAttribute(attributeNamed(QStringLiteral("id")));
    TLAttribute* y = in(b)->featureType()->addAttribute(attributeNamed(QStringLiteral("id")));
    TLAttributeLink* attributeLink = doc->addAttributeLink(x->showPort()->id(), y->showPort()->id());
    const TLObjectID feedId = feed->id();

    TLOperationHelper helper(doc);
    if (given)
        helper.addAttrLink(attributeLink);
    helper.saveObjectInfo(featureLinks, attributeLinks, false);
    doc->deleteObjects({feedId, attributeLink->id()});
    QCOMPARE(helper.loadObjects(), restored);
    QCOMPARE(doc->contains(feedId), featureLinks);
}

// A link that another step removed between the record and this step's change is that step's to give
// back: restoring it here would leave its own undo nothing to put back. The annotation on a restored
// link keeps its anchor.
void TestTLOperationHelper::leavesWhatAnotherStepTook()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLTransformerNode* b = node(doc, QStringLiteral("B"), 200);
    TLTransformerNode* c = node(doc, QStringLiteral("C"), 200);
    const TLObjectID taken = link(doc, a, b)->id();
    const TLObjectID mine = link(doc, a, c)->id();
    TLAnnotationNode* note = doc->addAnnotation(QStringLiteral("note"), mine);

    TLOperationHelper helper(doc);
    helper.saveObjectInfo(true, true, true);
    doc->deleteObject(taken); // another step, before this one changes anything
    helper.noteObjectsInPlace();
    doc->deleteObject(mine); // this step's change
    note->setAnchorID(TLObject::INVALID_ID);
    helper.updatedObjectInfo();
    QCOMPARE(helper.loadObjects(), 2); // the link and the annotation's anchor
    QVERIFY(doc->contains(mine));
    QVERIFY(!doc->contains(taken));
    QCOMPARE(note->anchorID(), mine);
}

// Deleting B with smart delete reconnects A to C; the attribute link riding on the link from C to D
// stays out of the deletion and survives its undo; the deletion's own objects come back as before.
void TestTLOperationHelper::deletionKeepsTheAttributeLinksOfLinksThatStay()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLTransformerNode* b = node(doc, QStringLiteral("B"), 200);
    TLTransformerNode* c = node(doc, QStringLiteral("C"), 400);
    TLTransformerNode* d = node(doc, QStringLiteral("D"), 600);
    link(doc, a, b);
    link(doc, b, c);
    link(doc, c, d);
    TLAttribute* x = out(c)->featureType()->addAttribute(attributeNamed(QStringLiteral("id")));
    TLAttribute* y = in(d)->featureType()->addAttribute(attributeNamed(QStringLiteral("id")));
    const TLObjectID riding = doc->addAttributeLink(x->showPort()->id(), y->showPort()->id())->id();
    const QByteArray before = WorkspaceSaver::workspaceText(&sd);

    auto* deletion = new ObjectDeleteOperation(doc, QList<unsigned long long>{b->id()}, true);
    deletion->setDescription(QStringLiteral("Delete"));
    deletion->execute(false);
    QVERIFY(doc->contains(riding));
    QCOMPARE(linkNames(doc), (QStringList{"A>C", "C>D"}));
    sd.operationStack().undoLast();
    QCOMPARE(WorkspaceSaver::workspaceText(&sd), before);
}

ZYV_TEST_MAIN(TestTLOperationHelper)
#include "tst_tloperationhelper.moc"
