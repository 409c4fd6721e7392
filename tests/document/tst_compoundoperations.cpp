/*
 * Exercises undoable document operations: a compound that groups several others, one that deletes
 * an attribute and one that cuts an attribute's links. Most tests hand an operation to run(),
 * which executes it on a fixture document, and then read the operation stack and the document;
 * several go on through undoLast() and redoLast(). A logging operation supplies call order and
 * no-op cases, and a small graph of two linked attributes supplies state worth restoring. Identity
 * across a delete and its undo is checked by object ids saved beforehand.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "document/attributedeleteoperation.h"
#include "document/attributedisconnectoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattport.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlattributelink.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace docfixture;

namespace {

// Sets a parameter of the main document and notes, in a shared log, when it is done and undone.
class LoggingOperation : public TLSuperDocOperation
{
public:
    // The log is held by reference, so it must be alive whenever the operation is done or undone.
    // With changes set to false the operation leaves the document alone.
    LoggingOperation(TLSuperDoc& doc, QStringList& log, const QString& label, bool changes = true)
        : TLSuperDocOperation(doc),
          log_(log),
          label_(label),
          changes_(changes)
    { }
    void doOperation() override
    {
        // Logged before the branch, so that a no-op shows up in the log as well.
        log_.append(QStringLiteral("do ") + label_);
        // The label doubles as the parameter name: operation "b" sets parameter b to "done". The
        // no-op flag is set only here, so nobody can know it before the operation has run.
        if (changes_)
            superDoc().mainDocument()->setParameterValue(label_, QStringLiteral("done"));
        else
            setNoOp(true);
    }
    void undoOperation() override
    {
        log_.append(QStringLiteral("undo ") + label_);
        // Undo writes an empty value, which the tests read back as an empty string.
        if (changes_)
            superDoc().mainDocument()->setParameterValue(label_, QString());
    }

private:
    QStringList& log_;
    QString label_;
    bool changes_;
};

// Two transformers whose attributes x (output) and y (input) are linked.
struct AttributeGraph
{
    TLFeatureType* output = nullptr;
    TLFeatureType* input = nullptr;
    TLAttribute* x = nullptr;
    TLAttribute* y = nullptr;
    TLAttributeLink* link = nullptr;

    explicit AttributeGraph(TLMainDoc* main)
    {
        TLTransformerNode* a = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("A"));
        TLTransformerNode* b = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("B"));
        // first() needs a non-empty list, so each transformer must come with its ports already
        // made.
        output = a->featureTypes(TLObjProps::OutputPort).first();
        input = b->featureTypes(TLObjProps::InputPort).first();
        // x goes between two plain attributes so that its index, 1, tells a restore in place from
        // one appended at the end.
        output->addAttribute({QStringLiteral("first"), QStringLiteral("string"), QString(), QString()});
        x = output->addAttribute(
            {QStringLiteral("x"), QStringLiteral("real64"), QStringLiteral("X"), QStringLiteral("double")}, true);
        output->addAttribute({QStringLiteral("last"), QStringLiteral("string"), QString(), QString()});
        y = input->addAttribute({QStringLiteral("y"), QStringLiteral("real64"), QString(), QString()});
        // The value refers to a global parameter that the graph does not create. Tests that care
        // about SCALE add it themselves.
        x->setValue(QStringLiteral("$(SCALE)"));
        x->setExposed(true);
        x->setEnabled(false);
        x->setSourceType(TLAttribute::SourceTransformer);
        // A link joins ports, not attributes, so both ends must show one first. The attribute
        // "first" never gets a port here, and the test of a disconnect without port relies on
        // that.
        link = main->addAttributeLink(x->showPort()->id(), y->showPort()->id());
    }
};

// Callers pass operations made with new and never delete them, even those that leave no step.
// Operations living on the C++ stack must not come through here; those tests call their methods
// directly.
void run(TLSuperDocOperation* op, const QString& description = QStringLiteral("Step"))
{
    op->setDescription(description);
    op->execute(false);
}

} // namespace

// Each slot builds its own Controlled document, so no slot depends on what another left behind.
class TestCompoundOperations : public QObject
{
    Q_OBJECT

private slots:
    void emptyCompoundIsNoStep();
    void compoundOfNoOpsIsNoStep();
    void compoundDoesInOrderAndUndoesInReverse();
    void nullIsNotAdded();
    void compoundAffectsCacheStateWhenAPartDoes();
    void deletedLinkedAttributeComesBackWhole();
    void deleteOfAVanishedAttributeStillCleansUp();
    void undoUpdatesASameNamedAttributeInsteadOfAddingOne();
    void disconnectAndReconnect();
    void disconnectWithoutPortHoldsNothing();
};

void TestCompoundOperations::emptyCompoundIsNoStep()
{
    Controlled c;
    auto* compound = new TLSuperDocCompoundOperation(*c.doc);
    run(compound);
    // A step without parts would give the user an undo that does nothing.
    QCOMPARE(c.doc->operationStack().count(), 0);
}

void TestCompoundOperations::compoundOfNoOpsIsNoStep()
{
    Controlled c;
    QStringList log;
    auto* compound = new TLSuperDocCompoundOperation(*c.doc);
    compound->addOperation(new LoggingOperation(*c.doc, log, QStringLiteral("a"), false));
    compound->addOperation(new LoggingOperation(*c.doc, log, QStringLiteral("b"), false));
    run(compound);
    // Both parts do run, since each reports itself as a no-op only while it is being done.
    QCOMPARE(log, QStringList({"do a", "do b"}));
    QCOMPARE(c.doc->operationStack().count(), 0);
}

void TestCompoundOperations::compoundDoesInOrderAndUndoesInReverse()
{
    Controlled c;
    QStringList log;
    auto* compound = new TLSuperDocCompoundOperation(*c.doc);
    // Only "a" is a no-op: one changing part is enough to make the whole a step, and "a" still
    // takes part in undo and redo.
    compound->addOperation(new LoggingOperation(*c.doc, log, QStringLiteral("a"), false));
    compound->addOperation(new LoggingOperation(*c.doc, log, QStringLiteral("b")));
    compound->addOperation(new LoggingOperation(*c.doc, log, QStringLiteral("c")));
    run(compound, QStringLiteral("Three"));
    QCOMPARE(c.doc->operationStack().count(), 1);
    QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Three"));
    // Cleared so that the next comparison sees the undo calls alone.
    log.clear();
    c.doc->operationStack().undoLast();
    // Later parts may rest on what earlier ones did, so they have to be taken back first.
    QCOMPARE(log, QStringList({"undo c", "undo b", "undo a"}));
    QCOMPARE(c.doc->mainDocument()->getParameterValue(QStringLiteral("b")), QString());
    log.clear();
    c.doc->operationStack().redoLast();
    QCOMPARE(log, QStringList({"do a", "do b", "do c"}));
    QCOMPARE(c.doc->mainDocument()->getParameterValue(QStringLiteral("c")), QStringLiteral("done"));
}

void TestCompoundOperations::nullIsNotAdded()
{
    Controlled c;
    TLSuperDocCompoundOperation compound(*c.doc);
    compound.addOperation(nullptr);
    QCOMPARE(compound.operationCount(), 0);
}

void TestCompoundOperations::compoundAffectsCacheStateWhenAPartDoes()
{
    Controlled c;
    AttributeGraph graph(c.doc->mainDocument());
    TLSuperDocCompoundOperation compound(*c.doc);
    QStringList log;
    // No part is executed in this test: the answer must follow from the parts as they are added,
    // starting at false for an empty compound.
    QVERIFY(!compound.affectsCacheState());
    compound.addOperation(new LoggingOperation(*c.doc, log, QStringLiteral("a")));
    QVERIFY(!compound.affectsCacheState());
    compound.addOperation(new AttributeDisconnectOperation(graph.x));
    QVERIFY(compound.affectsCacheState());
}

void TestCompoundOperations::deletedLinkedAttributeComesBackWhole()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    TLParameterDef scale;
    scale.name = QStringLiteral("SCALE");
    main->globalParameterManager()->addGlobalParameter(nullptr, QStringLiteral("SCALE"), QString(), -1, scale, 0,
                                                       nullptr, QStringLiteral("2"));
    AttributeGraph graph(main);
    // After the delete graph.x and graph.link are not used again, only these ids. graph.output and
    // graph.y survive it and stay in use.
    const TLObjectID attributeId = graph.x->id();
    const TLObjectID portId = graph.x->port()->id();
    const TLObjectID linkId = graph.link->id();

    auto* compound = new TLSuperDocCompoundOperation(*c.doc);
    compound->addOperation(new AttributeDeleteOperation(graph.output, attributeId));
    run(compound, QStringLiteral("Delete Formerly Disabled Attributes"));
    QCOMPARE(graph.output->attributeNames(), QStringList({"first", "last"}));
    QVERIFY(!main->contains(linkId));
    QVERIFY2(!main->globalParameterManager()->hasParameter(QStringLiteral("SCALE")),
             "the user parameter only the attribute used goes with it");

    c.doc->operationStack().undoLast();
    TLAttribute* back = graph.output->attribute(QStringLiteral("x"));
    QVERIFY(back);
    QCOMPARE(back->id(), attributeId);
    // Back between "first" and "last", not appended behind them.
    QCOMPARE(graph.output->indexOfAttribute(back), 1);
    QCOMPARE(back->attributeDef(),
             (zqw::AttributeDef{QStringLiteral("x"), QStringLiteral("real64"), QStringLiteral("X"),
                                QStringLiteral("double")}));
    QVERIFY(back->creationFlag());
    QCOMPARE(back->value(), QStringLiteral("$(SCALE)"));
    QVERIFY(back->isExposed());
    QVERIFY(!back->isEnabled());
    QCOMPARE(back->sourceType(), TLAttribute::SourceTransformer);
    QVERIFY(back->hasPort());
    QCOMPARE(back->port()->id(), portId);
    QVERIFY(main->contains(linkId));
    // Seen from the far end: exactly one link, under its old id, so undo neither lost nor doubled
    // it.
    QCOMPARE(graph.y->port()->linkIds(), QList<TLObjectID>({linkId}));
    QVERIFY(main->globalParameterManager()->hasParameter(QStringLiteral("SCALE")));

    // Redo has to act on the attribute that undo brought back, not on the one deleted first.
    c.doc->operationStack().redoLast();
    QVERIFY(!graph.output->attribute(QStringLiteral("x")));
    QVERIFY(!main->contains(linkId));
}

void TestCompoundOperations::deleteOfAVanishedAttributeStillCleansUp()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    AttributeGraph graph(main);
    TLParameterDef unused;
    unused.name = QStringLiteral("UNUSED");
    main->globalParameterManager()->addGlobalParameter(nullptr, QStringLiteral("UNUSED"), QString(), -1, unused);
    TLParameterDef scale;
    scale.name = QStringLiteral("SCALE");
    main->globalParameterManager()->addGlobalParameter(nullptr, QStringLiteral("SCALE"), QString(), -1, scale);
    // The order matters: the operation is built while x still exists, and x is then removed
    // directly, so the operation runs with an id whose attribute is gone.
    auto* op = new AttributeDeleteOperation(graph.output, graph.x->id());
    graph.output->removeAttribute(graph.x);
    run(op);
    QCOMPARE(graph.output->attributeNames(), QStringList({"first", "last"}));
    // What the attribute's value referred to goes with it; the user's own unreferenced parameter stays.
    QVERIFY(!main->globalParameterManager()->hasParameter(QStringLiteral("SCALE")));
    QVERIFY(main->globalParameterManager()->hasParameter(QStringLiteral("UNUSED")));
}

void TestCompoundOperations::undoUpdatesASameNamedAttributeInsteadOfAddingOne()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    AttributeGraph graph(main);
    AttributeDeleteOperation op(graph.output, graph.x->id());
    // Called directly instead of through run(), so that another x can be added between do and
    // undo.
    op.doOperation(static_cast<TLObject*>(graph.output));
    TLAttribute* other =
        graph.output->addAttribute({QStringLiteral("x"), QStringLiteral("string"), QString(), QString()});
    op.undoOperation(static_cast<TLObject*>(graph.output));
    // The new x keeps its place at the end, index 2; undo does not move it to the old index 1.
    QCOMPARE(graph.output->attributeNames(), QStringList({"first", "last", "x"}));
    // It was added as a string, so real64 shows that undo wrote the saved definition over it.
    QCOMPARE(other->attributeDef().type, QStringLiteral("real64"));
    // The operation now points at the surviving attribute rather than at the deleted one's id.
    QCOMPARE(op.attributeId(), other->id());
}

void TestCompoundOperations::disconnectAndReconnect()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    AttributeGraph graph(main);
    const TLObjectID linkId = graph.link->id();
    // Built from the input end; the last check looks from x, the output end, so both sides must be
    // reconnected.
    auto* op = new AttributeDisconnectOperation(graph.y);
    // The links are gathered on construction, before anything is cut.
    QCOMPARE(op->linkCount(), 1);
    run(op);
    QVERIFY(!main->contains(linkId));
    c.doc->operationStack().undoLast();
    QVERIFY(main->contains(linkId));
    QCOMPARE(graph.x->port()->linkIds(), QList<TLObjectID>({linkId}));
}

void TestCompoundOperations::disconnectWithoutPortHoldsNothing()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    AttributeGraph graph(main);
    TLAttribute* first = graph.output->attribute(QStringLiteral("first"));
    auto* op = new AttributeDisconnectOperation(first);
    QCOMPARE(op->linkCount(), 0);
    run(op);
    // With no link to cut, the operation must not become a step.
    QCOMPARE(c.doc->operationStack().count(), 0);
}

ZYV_TEST_MAIN(TestCompoundOperations)
#include "tst_compoundoperations.moc"
