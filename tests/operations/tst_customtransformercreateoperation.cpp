/*
 * Checks how transformers in a document are wrapped into a new custom transformer definition, with
 * an instance left in their place. Most tests build a small chain of nodes, run the operation
 * through the scene's helper, then look at both the new sub-document and the links around the
 * instance. Undo and redo are checked by comparing saved workspaces and object ids. Each test
 * builds its own workspace, so none relies on another having run first.
 */
#include "zyvtest.h"

#include "clipfixture.h"
#include "opsfixture.h"

#include "operations/customtransformercreatefromselectionoperation.h"
#include "operations/customtransformercreateoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

namespace {

// The new definition is later looked up by this title, so it doubles as the document's key in
// these tests.
QHash<QString, QString> ctMetadata(const QString& title)
{
    return {{QStringLiteral("TITLE"), title}};
}

// A chain A > B > C > D at x 0, 200, 400, 600; B and C are the ones to take in.
struct ChainScene
{
    // Members are initialised in declaration order: the document comes from the workspace and the
    // nodes from the document, so this order must stay.
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, QStringLiteral("A"), 0);
    TLTransformerNode* b = node(doc, QStringLiteral("B"), 200);
    TLTransformerNode* c = node(doc, QStringLiteral("C"), 400);
    TLTransformerNode* d = node(doc, QStringLiteral("D"), 600);
    ChainScene()
    {
        link(doc, a, b);
        link(doc, b, c);
        link(doc, c, d);
    }
    CustomTransformerCreateFromSelectionOperation* create(const QList<unsigned long long>& ids, bool autoPublish = false)
    {
        // The operation is not deleted here. Callers go on reading ids and links from it after it
        // has been executed and put on the stack.
        auto* op =
            new CustomTransformerCreateFromSelectionOperation(doc, autoPublish, ctMetadata(QStringLiteral("Made")), ids);
        op->execute(false);
        return op;
    }
};

// The ids of every object of every document, and the documents' titles.
QStringList ctIdsOf(TLSuperDoc& sd)
{
    // The list is left unsorted, so comparing two of them also compares the order of documents and
    // objects.
    QStringList result;
    for (TLDoc* d : sd.documents()) {
        result << d->title();
        for (TLObject* o : d->getAllObjects())
            result << QString::number(o->id());
    }
    return result;
}

// Undoing the last step gives back the workspace `before` byte for byte; redoing it gives back the
// workspace as it was, under the same ids.
void ctCheckUndoRedo(TLSuperDoc& sd, const QByteArray& before)
{
    // Both records are taken before the undo, as the redone workspace has to match them. A failed
    // QCOMPARE returns from this helper only and not from the calling test, so the callers use it
    // as their last step.
    const QStringList ids = ctIdsOf(sd);
    const QByteArray after = clipfixture::saved(sd);
    sd.operationStack().undoLast();
    QCOMPARE(clipfixture::saved(sd), before);
    sd.operationStack().redoLast();
    QCOMPARE(ctIdsOf(sd), ids);
    QCOMPARE(clipfixture::saved(sd), after);
}

} // namespace

class TestCustomTransformerCreateOperation : public QObject
{
    Q_OBJECT

private slots:
    void fromSelectionIsOneStep();
    // Qt Test calls the slot ending in _data first and then runs the slot of the same name once
    // per row, so the two names must stay paired.
    void selectionSet_data();
    void selectionSet();
    void sharedPortSharesOneInputNode();
    void clobberDefaultName_data();
    void clobberDefaultName();
    void emptyCustomTransformer();
    void goneSelectionChangesNothing();
    void autoPublishForwardsParameters_data();
    void autoPublishForwardsParameters();
};

void TestCustomTransformerCreateOperation::fromSelectionIsOneStep()
{
    ChainScene s;
    const QByteArray before = clipfixture::saved(s.sd);
    // Worked out before the operation moves B and C away. With B at x 200 and C at x 400, the
    // centre is at x 300.
    const QPointF centre = (s.b->location() + s.c->location()) / 2;
    const unsigned long long aId = s.a->id();
    const unsigned long long bId = s.b->id();
    const unsigned long long dId = s.d->id();
    CustomTransformerCreateFromSelectionOperation* op = s.create({s.b->id(), s.c->id()});
    QCOMPARE(s.sd.operationStack().count(), 1);
    auto* sub = dynamic_cast<TLSubDoc*>(s.sd.document(QStringLiteral("Made")));
    QVERIFY(sub);
    // B and C move in. The links A > B and C > D cross the edge of the selection, the first giving
    // an input node and the second an output node.
    QCOMPARE(sub->transformerNodes().size(), 2);
    QCOMPARE(sub->subDocNodes().size(), 2);
    QCOMPARE(op->ioNodes().size(), 2);
    QCOMPARE(op->innerLinks().size(), 2);
    // The instance at the selection's centre, between the same outside ports, through ports named
    // after the new input and output nodes.
    auto* instance = dynamic_cast<TLTransformerNode*>(s.doc->objectWithID(op->instanceId()));
    QVERIFY(instance);
    QCOMPARE(instance->location(), centre);
    QVERIFY(!s.doc->objectWithID(bId));
    // Four transformers less the two moved, plus one instance, makes three.
    QCOMPARE(s.doc->transformerNodes().size(), 3);
    // Kind 0 stands for a link coming in from A, the other kind for one going out to D. The
    // instance's name is read from the node, so the test does not depend on how it was chosen.
    QStringList expected;
    for (const SubdocIONodeInfo& io : op->ioNodes())
        expected << (io.ioType == 0 ? QStringLiteral("A>") + instance->name() : instance->name() + QStringLiteral(">D"));
    expected.sort();
    QCOMPARE(linkNames(s.doc), expected);
    for (TLFeatLink* l : s.doc->featureLinks()) {
        // A link that does not start at A has to end at D, which leaves the instance's port on the
        // opposite end. That port's name must match a node of the same direction; a match by name
        // alone is not enough.
        const bool in = l->fromPort()->topLevelObject()->id() == aId;
        const TLFeatPort* instancePort = in ? l->toPort() : l->fromPort();
        QVERIFY(in || l->toPort()->topLevelObject()->id() == dId);
        bool named = false;
        for (const SubdocIONodeInfo& io : op->ioNodes())
            named |= io.name == instancePort->featureType()->name() && io.ioType == (in ? 0 : 1);
        QVERIFY2(named, qPrintable(instancePort->featureType()->name()));
    }
    ctCheckUndoRedo(s.sd, before);
}

void TestCustomTransformerCreateOperation::selectionSet_data()
{
    QTest::addColumn<QString>("extra"); // what is added to a selection of A and C
    QTest::addColumn<QStringList>("taken"); // names of the objects that move in
    QTest::newRow("the node between two selected nodes comes too")
        << QString() << QStringList{"A", "B", "C"};
    // The side node hangs off A but leads to no selected node, so it lies on no path from A to C.
    QTest::newRow("a node off every path stays") << "side" << QStringList{"A", "B", "C"};
    QTest::newRow("feature types and input nodes stay out") << "featureType" << QStringList{"A", "B", "C"};
    QTest::newRow("an annotation attached to a selected node comes along")
        << "annotation" << QStringList{"A", "B", "C", "note"};
}

void TestCustomTransformerCreateOperation::selectionSet()
{
    QFETCH(QString, extra);
    QFETCH(QStringList, taken);
    ChainScene s;
    // D is not expected in any row: it follows C, but no path leads from it back to a selected
    // node.
    QList<unsigned long long> ids{s.a->id(), s.c->id()};
    if (extra == QLatin1String("side")) {
        TLTransformerNode* side = node(s.doc, QStringLiteral("side"), 200);
        link(s.doc, s.a, side);
    } else if (extra == QLatin1String("featureType")) {
        // The id of a feature type under A is added to the selection, and the result must be the
        // same as without it.
        ids << out(s.a)->featureType()->id();
    } else if (extra == QLatin1String("annotation")) {
        // The note's id is not put in the selection, so it can only come along through its
        // attachment to C.
        s.doc->addAnnotation(QStringLiteral("note"), s.c->id())->setName(QStringLiteral("note"));
    }
    QStringList names;
    // Links can be part of the set as well; they are skipped so that only the names of the other
    // objects are compared.
    for (TLObject* o : CustomTransformerCreateFromSelectionOperation::selectionSet(s.doc, ids))
        if (o->objectType() != TLObjProps::FeatureLink)
            names << o->name();
    names.sort();
    QCOMPARE(names, taken);
}

void TestCustomTransformerCreateOperation::sharedPortSharesOneInputNode()
{
    ChainScene s;
    TLTransformerNode* e = node(s.doc, QStringLiteral("E"), 0);
    link(s.doc, e, s.b);
    // A and E feed the same input port of B, so two links cross the edge there, yet they need one
    // input node between them.
    CustomTransformerCreateFromSelectionOperation* op = s.create({s.b->id()});
    int inputs = 0;
    for (const SubdocIONodeInfo& io : op->ioNodes())
        inputs += io.ioType == 0;
    QCOMPARE(inputs, 1);
    QCOMPARE(op->outerLinks().size(), 3); // A and E into the instance, the instance into C
}

void TestCustomTransformerCreateOperation::clobberDefaultName_data()
{
    QTest::addColumn<QStringList>("existing"); // input/output node names in another definition
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("free name kept") << QStringList{} << "Output" << "Output";
    QTest::newRow("taken name counts from 1") << QStringList{"Output"} << "Output" << "Output_1";
    QTest::newRow("suffix cut when the bare name is free") << QStringList{} << "Output_3" << "Output";
    // Counting starts just after the given suffix, so Output_1 and Output_2 are passed over even
    // though they are free.
    QTest::newRow("taken: counts on from the suffix") << QStringList{"Output"} << "Output_3" << "Output_4";
    QTest::newRow("and on") << QStringList{"Output", "Output_4"} << "Output_3" << "Output_5";
    // The suffix does not fit in 32 bits, though it would in 64. It is read as 0, and the next
    // number is 1.
    QTest::newRow("suffix too large for a number counts as 0")
        << QStringList{"Output"} << "Output_99999999999999" << "Output_1";
}

void TestCustomTransformerCreateOperation::clobberDefaultName()
{
    QFETCH(QStringList, existing);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    TLSuperDoc sd;
    TLSubDoc* other = sd.createSubDocument(QStringLiteral("Other"));
    // The taken names sit in another definition while the main document is passed in, so the
    // search has to cover the other documents of the workspace.
    for (const QString& n : existing)
        other->addSubDocIONode(n, TLSubDocIONode::Output);
    QCOMPARE(CustomTransformerCreateFromSelectionOperation::clobberDefaultName(sd.mainDocument(), name), expected);
}

void TestCustomTransformerCreateOperation::emptyCustomTransformer()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    const QByteArray before = clipfixture::saved(sd);
    auto* op = new CustomTransformerCreateOperation(doc, ctMetadata(QStringLiteral("Blank")));
    op->execute(false);
    auto* sub = dynamic_cast<TLSubDoc*>(sd.document(QStringLiteral("Blank")));
    QVERIFY(sub);
    const QList<TLSubDocIONode*> io = sub->subDocNodes();
    QCOMPARE(io.size(), 2);
    QCOMPARE(io[0]->location().y(), io[1]->location().y());
    // The absolute value leaves open which of the two nodes comes first in the list.
    QCOMPARE(std::abs(io[1]->location().x() - io[0]->location().x()), 1400.0);
    QVERIFY(doc->objectWithID(op->instanceId()));
    const QStringList ids = ctIdsOf(sd);
    sd.operationStack().undoLast();
    QVERIFY(!sd.document(QStringLiteral("Blank")));
    QCOMPARE(clipfixture::saved(sd), before);
    sd.operationStack().redoLast();
    QCOMPARE(ctIdsOf(sd), ids);
}

void TestCustomTransformerCreateOperation::goneSelectionChangesNothing()
{
    ChainScene s;
    const unsigned long long b = s.b->id();
    // Deleted directly on the document, which adds no step to the stack. The saved state is taken
    // afterwards, so any difference comes from the operation alone.
    s.doc->deleteObject(b);
    const QByteArray before = clipfixture::saved(s.sd);
    s.create({b});
    // An operation with nothing to take in must leave no empty step for the user to undo.
    QCOMPARE(s.sd.operationStack().count(), 0);
    QVERIFY(!s.sd.document(QStringLiteral("Made")));
    QCOMPARE(clipfixture::saved(s.sd), before);
}

void TestCustomTransformerCreateOperation::autoPublishForwardsParameters_data()
{
    QTest::addColumn<bool>("autoPublish");
    // What the instance carries and the kinds of the definition's parameters, as "NAME=..." sorted.
    QTest::addColumn<QStringList>("onInstance");
    QTest::addColumn<QStringList>("definitionKinds");
    // Publishing turns SERVER_DIR from kind 2 into kind 0 in the definition, and the instance
    // passes the outer value in by a reference of the same name.
    QTest::newRow("published: the instance refers to the document's parameters")
        << true << QStringList{"SERVER_DIR=$(SERVER_DIR)", "THRESHOLD=$(THRESHOLD)"}
        << QStringList{"SERVER_DIR=0", "THRESHOLD=0"};
    QTest::newRow("fixed by hand: nothing published, the copies keep their kinds")
        << false << QStringList{} << QStringList{"SERVER_DIR=2", "THRESHOLD=0"};
}

void TestCustomTransformerCreateOperation::autoPublishForwardsParameters()
{
    QFETCH(bool, autoPublish);
    QFETCH(QStringList, onInstance);
    QFETCH(QStringList, definitionKinds);
    ChainScene s;
    GlobalParameterMgr* mgr = s.doc->globalParameterManager();
    TLParameterDef user;
    user.name = QStringLiteral("THRESHOLD");
    mgr->addParameterToDefaultLocation(nullptr, user.name, user, 0, nullptr, QStringLiteral("5"));
    DeploymentParameterStruct deployment{QStringLiteral("SERVER_DIR"), QStringLiteral("/srv/in"), true};
    QVERIFY(mgr->addOrUpdateDeploymentParameter(deployment, false));
    // B uses one parameter as its whole value and C uses the other inside a longer one, so both
    // forms of reference must be found when the nodes move. C's folder stands for /srv/in/x.
    s.b->setParameterValue(QStringLiteral("LIMIT"), QStringLiteral("$(THRESHOLD)"));
    s.c->setParameterValue(QStringLiteral("FOLDER"), QStringLiteral("$(SERVER_DIR)/x"));
    // Saved after the parameters are set up, so the undo check at the end covers them too.
    const QByteArray before = clipfixture::saved(s.sd);

    CustomTransformerCreateFromSelectionOperation* op = s.create({s.b->id(), s.c->id()}, autoPublish);
    QCOMPARE(s.sd.operationStack().count(), 1);
    auto* sub = dynamic_cast<TLSubDoc*>(s.sd.document(QStringLiteral("Made")));
    QVERIFY(sub);
    auto* instance = dynamic_cast<TLTransformerNode*>(s.doc->objectWithID(op->instanceId()));
    QVERIFY(instance);
    QStringList carried;
    // Names are tried in alphabetical order to match the expected lists. A parameter the instance
    // lacks adds nothing, which gives the empty list when nothing is published.
    for (const QString& name : {QStringLiteral("SERVER_DIR"), QStringLiteral("THRESHOLD")})
        if (instance->hasParameter(name))
            carried << name + QLatin1Char('=') + instance->getParameterValue(name);
    QCOMPARE(carried, onInstance);
    QStringList kinds;
    for (const QString& name : {QStringLiteral("SERVER_DIR"), QStringLiteral("THRESHOLD")}) {
        const TLParameterDef* def = sub->globalParameterManager()->parameterDefinition(name);
        // The definition needs its own copy of both parameters whether or not they are published;
        // the check also guards the dereference that follows.
        QVERIFY2(def, qPrintable(name));
        kinds << name + QLatin1Char('=') + QString::number(def->kind);
    }
    QCOMPARE(kinds, definitionKinds);
    // The document keeps its parameters, the deployment one with its value; the instance resolves
    // to what the moved objects saw.
    QCOMPARE(mgr->getParameterKind(QStringLiteral("SERVER_DIR")), kDeploymentParameter);
    QCOMPARE(mgr->getParameterValue(QStringLiteral("SERVER_DIR")), QStringLiteral("/srv/in"));
    QCOMPARE(mgr->getParameterValue(QStringLiteral("THRESHOLD")), QStringLiteral("5"));
    // Only a published instance carries THRESHOLD. Read plainly it gives $(THRESHOLD), as compared
    // above; expanded, it must reach the document's 5.
    if (autoPublish)
        QCOMPARE(instance->getParameterValue(QStringLiteral("THRESHOLD"), TLParameterOwner::kUnpackExpanded),
                 QStringLiteral("5"));

    ctCheckUndoRedo(s.sd, before);
}

ZYV_TEST_MAIN(TestCustomTransformerCreateOperation)
#include "tst_customtransformercreateoperation.moc"
