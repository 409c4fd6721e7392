/*
 * Checks what a deletion takes along, what it leaves, and that undo and redo restore either state
 * exactly. An ObjectDeleteOperation is built from ids, or from objects and dataset keywords;
 * TLDeleteQuestions::ask() may then put questions and settle the answers on it, and execute(false)
 * runs it and keeps it on the operation stack unless it changes nothing. Asking therefore comes
 * between construction and execution, and redo repeats the decisions already made. QZYVInteraction
 * stands in for the user: tests push answers beforehand and count the recorded questions
 * afterwards.
 */
#include "zyvtest.h"

#include "opsfixture.h"

#include "actions/tldeletequestions.h"
#include "operations/dynamicschemaupdateoperation.h"
#include "operations/objectdeleteoperation.h"
#include "wsmodel/globalparametermgr.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tldatacachemanager.h"

#include <QDir>
#include <QFile>
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

using namespace opsfixture;

class TestObjectDeleteOperation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function and every data row. The records are static
    // and outlive the documents, so without this the question counts would include those of
    // earlier tests.
    void init() { QZYVInteraction::clearRecords(); }
    void smartDeleteReconnectsAndUndoRestoresIds();
    void plainDeleteLeavesTheGap();
    void goneOrEmptyIsANoOp();
    void collapsedBookmarkTakesItsContents_data();
    void collapsedBookmarkTakesItsContents();
    void lastFeatureTypeOfAReaderAsks_data();
    void lastFeatureTypeOfAReaderAsks();
    void lastInstanceOfAnEmbeddedDefinition_data();
    void lastInstanceOfAnEmbeddedDefinition();
    void builderDecidesWithoutQuestions();
    void readerForgetsRemovedFeatureTypes_data();
    void readerForgetsRemovedFeatureTypes();
    void removedReaderLeavesDynamicWriters();
    void schemaUpdateGivesBackOnlyWhatItTook();
    void datasetFormRemovesWholeDatasets();
    void removedNodesTakeTheirCachesAlong();
};

// A → T → B: deleting T with smart delete joins A to B; undo brings back T and both links under their
// ids and selects T; redo takes them away again.
void TestObjectDeleteOperation::smartDeleteReconnectsAndUndoRestoresIds()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    SelectionProbe* probe = installProbe(doc);
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* t = node(doc, "T", 200);
    TLTransformerNode* b = node(doc, "B", 400);
    // Ids are noted before the deletion, since the checks after undo look the objects up by id.
    const unsigned long long tId = t->id();
    const unsigned long long in1 = link(doc, a, t)->id();
    const unsigned long long out1 = link(doc, t, b)->id();

    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{tId}, true);
    // ask() has to run before execute(), because what it settles decides what the step removes.
    TLDeleteQuestions::ask(*op);
    op->setDescription(QStringLiteral("Delete"));
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);
    QVERIFY(!doc->objectWithID(tId));
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    // The joining link is made by the step itself; its id is kept to compare with the link that
    // redo brings.
    const unsigned long long joined = doc->featureLinks().first()->id();

    // Drops the selections recorded so far, so that the one found below can only come from undo.
    probe->selections.clear();
    sd.operationStack().undoLast();
    QVERIFY(doc->nodeWithID(tId));
    QVERIFY(doc->linkWithID(in1));
    QVERIFY(doc->linkWithID(out1));
    QCOMPARE(linkNames(doc), (QStringList{"A>T", "T>B"}));
    QVERIFY(probe->selections.contains(qMakePair(TLObjectID(tId), int(TLObjProps::NormalSelect))));

    sd.operationStack().redoLast();
    QCOMPARE(linkNames(doc), QStringList{"A>B"});
    // Redo has to bring back the joining link under its first id, not a fresh one, so that
    // anything referring to it by id still finds it.
    QCOMPARE(doc->featureLinks().first()->id(), joined);
    // A second undo shows that a redone step still holds all it needs to restore T and its links.
    sd.operationStack().undoLast();
    QCOMPARE(linkNames(doc), (QStringList{"A>T", "T>B"}));
}

// With the last argument false, both links disappear together with T and no link from A to B takes
// their place.
void TestObjectDeleteOperation::plainDeleteLeavesTheGap()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* t = node(doc, "T", 200);
    TLTransformerNode* b = node(doc, "B", 400);
    link(doc, a, t);
    link(doc, t, b);
    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{t->id()}, false);
    op->execute(false);
    QVERIFY(linkNames(doc).isEmpty());
}

// Covers an empty list, ids with no object behind them, and an object that vanishes after the step
// was built. In none of these cases may a step stay on the stack, or the user would have an undo
// without effect.
void TestObjectDeleteOperation::goneOrEmptyIsANoOp()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    const unsigned long long id = a->id();
    doc->deleteObject(id);

    // This one is never executed, so it can live on the C++ stack; the operations that are
    // executed are created with new.
    ObjectDeleteOperation empty(doc, QList<unsigned long long>{}, true);
    QVERIFY(empty.isNoOp());

    // Ids of objects already gone: nothing happens, no step is kept, nothing throws.
    auto* gone = new ObjectDeleteOperation(doc, QList<unsigned long long>{id, 987654321ULL}, true);
    TLDeleteQuestions::ask(*gone);
    gone->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);

    // Gone between building the step and running it.
    TLTransformerNode* b = node(doc, "B", 0);
    auto* late = new ObjectDeleteOperation(doc, QList<unsigned long long>{b->id()}, false);
    // The step was built while B existed, so looking for B only in the constructor would not be
    // enough: execute() has to look again.
    doc->deleteObject(b->id());
    late->execute(false);
    QCOMPARE(sd.operationStack().count(), 0);
}

void TestObjectDeleteOperation::collapsedBookmarkTakesItsContents_data()
{
    QTest::addColumn<bool>("collapsed");
    QTest::newRow("collapsed: contents go") << true;
    QTest::newRow("expanded: contents stay") << false;
}

// Only the bookmark's id is given to the step. Collapsed, the bookmark takes the node inside with
// it; expanded, only the bookmark goes. Undo has to leave both present in either row.
void TestObjectDeleteOperation::collapsedBookmarkTakesItsContents()
{
    QFETCH(bool, collapsed);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* inside = node(doc, "Inside", 10);
    TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Mark"), QRectF(0, 100, 400, 300));
    mark->addToContents({inside->id()});
    mark->setCollapsed(collapsed);
    const unsigned long long insideId = inside->id();

    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{mark->id()}, false);
    TLDeleteQuestions::ask(*op);
    op->execute(false);
    QVERIFY(doc->bookmarkNodes().isEmpty());
    // The first argument is true while the node still exists, which is expected exactly when the
    // bookmark was expanded.
    QCOMPARE(doc->objectWithID(insideId) != nullptr, !collapsed);
    sd.operationStack().undoLast();
    QCOMPARE(doc->bookmarkNodes().size(), 1);
    QVERIFY(doc->objectWithID(insideId));
}

void TestObjectDeleteOperation::lastFeatureTypeOfAReaderAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("readerRemoved");
    QTest::newRow("Delete removes the reader") << "Delete" << true;
    QTest::newRow("Keep leaves it") << "Keep" << false;
}

// Readers CSV, SHP and a writer; deleting CSV's only feature type asks once; undo gives back the
// reader in its place, redo removes it again without asking.
void TestObjectDeleteOperation::lastFeatureTypeOfAReaderAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, readerRemoved);
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    const QString csv = doc->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"))->keyword();
    const QString shp = doc->addReader(QStringLiteral("SHAPE"), QStringLiteral("b.shp"))->keyword();
    doc->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"));
    TLRecordNode* roads = doc->addFeatureType(csv, QStringLiteral("roads"));
    doc->addFeatureType(shp, QStringLiteral("rivers"));
    // The order of the keywords is recorded as well: CSV's reader was added first and has to come
    // back in front of the others, not at the end.
    const QStringList keywords = doc->keywords();

    // The answer is stored under the title of the question and must be waiting before ask() runs.
    QZYVInteraction::pushAnswer(QStringLiteral("Delete Empty Readers and Writers"), answer);
    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{roads->id()}, false);
    TLDeleteQuestions::ask(*op);
    op->execute(false);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(QZYVInteraction::records().first().title, QStringLiteral("Delete Empty Readers and Writers"));
    QCOMPARE(doc->datasetMgr(csv) == nullptr, readerRemoved);

    sd.operationStack().undoLast();
    QCOMPARE(doc->keywords(), keywords);
    QCOMPARE(doc->recordNodeMgr()->getList(csv).size(), 1);
    QCOMPARE(doc->recordNodeMgr()->getList(csv).first()->id(), roads->id());

    sd.operationStack().redoLast();
    QCOMPARE(doc->datasetMgr(csv) == nullptr, readerRemoved);
    // Still one record after undo and redo: the answer given the first time is part of the step.
    QCOMPARE(QZYVInteraction::records().size(), 1);

    // A deletion built by the program (not interactive) never asks.
    sd.operationStack().undoLast();
    // Without ask() the emptied reader stays, so removing it needs a decision. The undo above
    // brought the feature type back, which lets the same id be deleted again.
    auto* quiet = new ObjectDeleteOperation(doc, QList<unsigned long long>{roads->id()}, false);
    quiet->execute(false);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QVERIFY(doc->datasetMgr(csv));
}

// Without a question the definition goes along with its last instance, the opposite of an emptied
// reader, which stays unless told otherwise.
void TestObjectDeleteOperation::lastInstanceOfAnEmbeddedDefinition_data()
{
    QTest::addColumn<bool>("interactive");
    QTest::addColumn<int>("instances");
    QTest::addColumn<QString>("answer"); // empty: no question expected
    QTest::addColumn<bool>("definitionGoes");

    QTest::newRow("asked, Yes: the definition goes") << true << 1 << "Yes" << true;
    QTest::newRow("asked, No: the definition stays") << true << 1 << "No" << false;
    QTest::newRow("not interactive: goes without asking") << false << 1 << "" << true;
    QTest::newRow("another instance remains: nothing asked") << true << 2 << "" << false;
}

// Deletes one of the given number of instances of an embedded definition. With one instance none
// is left and the definition is at stake; with two, one remains, so there is nothing to ask and
// the definition stays.
void TestObjectDeleteOperation::lastInstanceOfAnEmbeddedDefinition()
{
    QFETCH(bool, interactive);
    QFETCH(int, instances);
    QFETCH(QString, answer);
    QFETCH(bool, definitionGoes);
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Cleaner"));
    // The title is copied because the definition may be deleted with its last instance; later
    // checks look it up by title instead of using sub.
    const QString title = sub->title();
    QList<TLTransformerNode*> uses;
    for (int i = 0; i < instances; ++i)
        uses.append(doc->addSubDocTransformer(sub, false));
    if (!answer.isEmpty())
        QZYVInteraction::pushAnswer(QStringLiteral("last instance"), answer);

    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{uses.first()->id()}, false);
    if (interactive)
        TLDeleteQuestions::ask(*op);
    op->execute(false);
    QCOMPARE(QZYVInteraction::records().size(), answer.isEmpty() ? 0 : 1);
    QCOMPARE(sd.subDocument(title) == nullptr, definitionGoes);
    sd.operationStack().undoLast();
    QVERIFY(sd.subDocument(title));
    // The instance count has to match too: undo restores the link between definition and instance,
    // not just the definition.
    QCOMPARE(sd.subDocument(title)->instances().size(), instances);
}

// The step itself asks nothing: what its builder set decides. It names the readers it empties and the
// definitions it would drop before it runs, so that the builder can ask.
void TestObjectDeleteOperation::builderDecidesWithoutQuestions()
{
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    const QString csv = doc->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"))->keyword();
    const QString shp = doc->addReader(QStringLiteral("SHAPE"), QStringLiteral("b.shp"))->keyword();
    TLRecordNode* roads = doc->addFeatureType(csv, QStringLiteral("roads"));
    TLRecordNode* rivers = doc->addFeatureType(shp, QStringLiteral("rivers"));
    doc->addFeatureType(shp, QStringLiteral("lakes"));
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Cleaner"));
    const QString title = sub->title();
    TLTransformerNode* use = doc->addSubDocTransformer(sub, false);

    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{roads->id(), rivers->id(), use->id()}, false);
    // CSV loses its only feature type and is named; SHAPE loses rivers but keeps lakes, so it is
    // not. Both lists are read before execute(), while the builder can still act on them.
    QCOMPARE(op->datasetsEmptied(), QList<QString>{csv});
    QCOMPARE(op->definitionsToDrop(), QList<QString>{title});
    // Both calls turn round what the step does unasked: the emptied reader now goes and the
    // definition now stays.
    op->setRemoveEmptiedDatasets(true);
    op->keepDefinitions();
    op->execute(false);
    QVERIFY(QZYVInteraction::records().isEmpty());
    QVERIFY(!doc->datasetMgr(csv));
    QVERIFY(doc->datasetMgr(shp));
    QVERIFY(sd.subDocument(title));

    sd.operationStack().undoLast();
    QVERIFY(doc->datasetMgr(csv));
    // Redo follows the builder's settings again, removing the reader without recording a question.
    sd.operationStack().redoLast();
    QVERIFY(!doc->datasetMgr(csv));
    QVERIFY(QZYVInteraction::records().isEmpty());
}

void TestObjectDeleteOperation::readerForgetsRemovedFeatureTypes_data()
{
    QTest::addColumn<bool>("throughUserParameter");
    QTest::newRow("the reader's own list") << false;
    QTest::newRow("a user parameter the reader refers to") << true;
}

// The reader reads "roads", "big rivers" and "lakes"; deleting the first two feature types takes
// their names out of the list, where it lives; undo puts the list back as it was.
void TestObjectDeleteOperation::readerForgetsRemovedFeatureTypes()
{
    QFETCH(bool, throughUserParameter);
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    DatasetMgr* reader = doc->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"));
    const QString csv = reader->keyword();
    TLRecordNode* roads = doc->addFeatureType(csv, QStringLiteral("roads"));
    TLRecordNode* rivers = doc->addFeatureType(csv, QStringLiteral("big rivers"));
    doc->addFeatureType(csv, QStringLiteral("lakes"));
    // Spaces separate the names in this list, so the space within "big rivers" is written as
    // <space>. The step has to match the encoded form to take out that name as a whole.
    const QString list = QStringLiteral("roads big<space>rivers lakes");
    const QString parameter = reader->getFeatureTypesToReadParameterName();
    GlobalParameterMgr* globals = doc->globalParameterManager();
    if (throughUserParameter) {
        TLParameterDef def;
        def.name = QStringLiteral("FEATURES");
        def.guiType = QStringLiteral("TEXT");
        globals->addGlobalParameter(globals, def.name, QString(), -1, def, 0, nullptr, list);
        // The reader now holds just a reference, while the names are stored in the user parameter.
        reader->setParameterValue(parameter, QStringLiteral("$(FEATURES)"), true);
    } else {
        reader->setParameterValue(parameter, list, true);
    }
    // Reads the list from wherever this row stores it, so that the same checks serve both rows.
    auto listed = [&] {
        return throughUserParameter ? globals->getParameterValue(QStringLiteral("FEATURES"))
                                    : reader->getParameterValue(parameter);
    };

    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{roads->id(), rivers->id()}, false);
    op->execute(false);
    QCOMPARE(listed(), QStringLiteral("lakes"));
    // The reference itself must survive: writing the shortened list into the reader would cut it
    // off from the user parameter.
    if (throughUserParameter)
        QCOMPARE(reader->getParameterValue(parameter), QStringLiteral("$(FEATURES)"));

    sd.operationStack().undoLast();
    QCOMPARE(listed(), list);
    sd.operationStack().redoLast();
    QCOMPARE(listed(), QStringLiteral("lakes"));
}

// Two readers feed the schema of dynamic writer feature types. Removing the first reader (its last
// feature type deleted, "Delete" answered) takes its keyword out of every dynamic feature type's
// sources; one left without sources loses its dynamic schema; a feature type whose schema is not
// dynamic keeps its list. Undo gives every list back as it was.
void TestObjectDeleteOperation::removedReaderLeavesDynamicWriters()
{
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    const QString r1 = doc->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"))->keyword();
    // Both readers have the same format, so sources can be told apart only by keyword.
    const QString r2 = doc->addReader(QStringLiteral("CSV"), QStringLiteral("b.csv"))->keyword();
    const QString w = doc->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"))->keyword();
    TLRecordNode* roads = doc->addFeatureType(r1, QStringLiteral("roads"));
    doc->addFeatureType(r2, QStringLiteral("rivers"));
    // Adds a writer feature type with the given dynamic setting and source list; the three made
    // below differ only in these and in their names.
    auto writerType = [&](const QString& name, bool dynamic, const QList<QString>& sources) {
        TLRecordNode* node = doc->addFeatureType(w, name);
        node->setDynamicSchemaEnabled(dynamic);
        node->setSchemaSources(sources);
        return node;
    };
    // Removing r1 turns {r1, r2} into {r2}, which stays dynamic, and {r1} into an empty list,
    // which does not. The third list keeps r1 even though that reader is gone, because its schema
    // is not dynamic.
    TLRecordNode* both = writerType(QStringLiteral("both"), true, {r1, r2});
    TLRecordNode* onlyFirst = writerType(QStringLiteral("first"), true, {r1});
    TLRecordNode* fixed = writerType(QStringLiteral("fixed"), false, {r1});

    QZYVInteraction::pushAnswer(QStringLiteral("Delete Empty Readers and Writers"), QStringLiteral("Delete"));
    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{roads->id()}, false);
    TLDeleteQuestions::ask(*op);
    op->execute(false);
    QVERIFY(!doc->datasetMgr(r1));
    // The changes to the writers are made by a step held within the deletion, so a single undo
    // covers both.
    QVERIFY(op->schemaStep());
    QCOMPARE(both->schemaSources(), QList<QString>{r2});
    QVERIFY(both->dynamicSchemaEnabled());
    QCOMPARE(both->attributeDefinition(), 2);
    QVERIFY(onlyFirst->schemaSources().isEmpty());
    QVERIFY(!onlyFirst->dynamicSchemaEnabled());
    QCOMPARE(fixed->schemaSources(), QList<QString>{r1});

    sd.operationStack().undoLast();
    QVERIFY(doc->datasetMgr(r1));
    // Order matters here: r1 has to stand in front again, whereas the schema step undone by itself
    // appends what it took.
    QCOMPARE(both->schemaSources(), (QList<QString>{r1, r2}));
    QCOMPARE(onlyFirst->schemaSources(), QList<QString>{r1});
    QVERIFY(onlyFirst->dynamicSchemaEnabled());
    sd.operationStack().redoLast();
    QCOMPARE(both->schemaSources(), QList<QString>{r2});
    QVERIFY(!onlyFirst->dynamicSchemaEnabled());
}

// The step on its own: it removes the first occurrence of each keyword, appends on undo only what
// it took from that feature type (a source added meanwhile stays), and a redo takes it out again.
void TestObjectDeleteOperation::schemaUpdateGivesBackOnlyWhatItTook()
{
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    const QString w = doc->addWriter(QStringLiteral("CSV"), QStringLiteral("out.csv"))->keyword();
    TLRecordNode* node = doc->addFeatureType(w, QStringLiteral("out"));
    node->setDynamicSchemaEnabled(true);
    // A occurs twice so that removing the first occurrence can be told from removing all of them.
    node->setSchemaSources({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("A")});
    DynamicSchemaInfo info = node->dynamicSchemaInfo();
    // The info is read, changed and written back as a whole, so its other fields keep their
    // values.
    info.setFeatureTypeName(QStringLiteral("fanout"));
    node->setDynamicSchemaInfo(info);

    // The constructor already applies the change; nothing is executed before the checks below. {A,
    // B, A} becomes {B, A}, and C, which is not in the list, has no effect.
    DynamicSchemaUpdateOperation step(doc, {QStringLiteral("A"), QStringLiteral("C")});
    QVERIFY(!step.getAutoExecute());
    QCOMPARE(step.featureTypes(), QList<unsigned long long>{node->id()});
    QCOMPARE(node->schemaSources(), (QList<QString>{QStringLiteral("B"), QStringLiteral("A")}));
    QCOMPARE(node->name(), QStringLiteral("fanout"));

    // Adds D between the step and its undo, as another edit might. Undo must not write back the
    // old list, or D would be lost.
    node->setSchemaSources({QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("D")});
    step.undoOperation();
    // Just one A was taken, so just one is appended: {B, A, D} becomes {B, A, D, A}. C was never
    // taken and does not appear.
    QCOMPARE(node->schemaSources(),
             (QList<QString>{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("A")}));
    // Redo again takes the first A, the one at index 1, and leaves the appended one, which gives
    // {B, D, A} and not the list as it stood before undo.
    step.doOperation();
    QCOMPARE(node->schemaSources(), (QList<QString>{QStringLiteral("B"), QStringLiteral("D"), QStringLiteral("A")}));
}

// The dataset form removes the readers and writers named, with all their feature types, and the
// objects given, reconnecting around them, without a question; undo gives everything back in order.
void TestObjectDeleteOperation::datasetFormRemovesWholeDatasets()
{
    TLSuperDoc sd;
    TLMainDoc* doc = sd.mainDocument();
    const QString first = doc->addReader(QStringLiteral("CSV"), QStringLiteral("a.csv"))->keyword();
    const QString second = doc->addReader(QStringLiteral("CSV"), QStringLiteral("b.csv"))->keyword();
    const QString third = doc->addReader(QStringLiteral("CSV"), QStringLiteral("c.csv"))->keyword();
    // The ids are kept rather than the nodes, since the checks run after the reader and its
    // feature types have been removed.
    const unsigned long long roads = doc->addFeatureType(second, QStringLiteral("roads"))->id();
    const unsigned long long rivers = doc->addFeatureType(second, QStringLiteral("rivers"))->id();
    const unsigned long long kept = doc->addFeatureType(third, QStringLiteral("lakes"))->id();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* t = node(doc, "T", 200);
    TLTransformerNode* b = node(doc, "B", 400);
    link(doc, a, t);
    link(doc, t, b);

    // This constructor takes no smart delete flag, yet it joins A to B around T.
    auto* op = new ObjectDeleteOperation(doc, QList<TLObject*>{t}, QList<QString>{second});
    QVERIFY(op->affectsNetworkAttributes());
    op->execute(false);
    QCOMPARE(sd.operationStack().count(), 1);
    QVERIFY(!doc->datasetMgr(second));
    QVERIFY(!doc->objectWithID(roads) && !doc->objectWithID(rivers));
    QVERIFY(doc->objectWithID(kept));
    QCOMPARE(linkNames(doc), QStringList{"A>B"}); // smart delete around T
    QVERIFY(QZYVInteraction::records().isEmpty()); // nothing asked

    sd.operationStack().undoLast();
    // The second reader has to return between the other two, not behind them.
    QCOMPARE(doc->keywords(), (QStringList{first, second, third}));
    QVERIFY(doc->objectWithID(roads) && doc->objectWithID(rivers));
    QCOMPARE(linkNames(doc), (QStringList{"A>T", "T>B"}));
    sd.operationStack().redoLast();
    QVERIFY(!doc->datasetMgr(second));

    // Keywords only, or nothing at all.
    auto* onlyKeyword = new ObjectDeleteOperation(doc, QList<TLObject*>{}, QList<QString>{third});
    // A keyword without any objects is already enough to make a step, and it takes the reader's
    // feature type along.
    QVERIFY(!onlyKeyword->isNoOp());
    onlyKeyword->execute(false);
    QVERIFY(!doc->datasetMgr(third));
    QVERIFY(!doc->objectWithID(kept));
    auto* nothing = new ObjectDeleteOperation(doc, QList<TLObject*>{}, QList<QString>{});
    QVERIFY(nothing->isNoOp());
    // It was never executed and so never handed on; the test has to free it.
    delete nothing;
}

// Deleting a node removes the caches of its outputs; the other nodes keep theirs.
void TestObjectDeleteOperation::removedNodesTakeTheirCachesAlong()
{
    TLSuperDoc sd;
    TLDoc* doc = sd.mainDocument();
    TLTransformerNode* a = node(doc, "A", 0);
    TLTransformerNode* t = node(doc, "T", 200);
    link(doc, a, t);
    TLDataCacheManager* caches = sd.dataCacheManager();
    // The cache directory has to be usable before the test can write files into it.
    QVERIFY(caches->validateCacheDir());
    // Both paths are worked out while the nodes exist, since they are derived from the output
    // ports.
    const QString kept = out(a)->featureStoreFile(caches->cacheDir());
    const QString gone = out(t)->featureStoreFile(caches->cacheDir());
    // Small placeholder files are enough, because only their existence is checked. Each QFile
    // closes when its iteration ends, so no file is still open when the step removes it.
    for (const QString& file : {kept, gone, TLDataCacheManager::sidecarPath(gone)}) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{}\n");
    }

    auto* op = new ObjectDeleteOperation(doc, QList<unsigned long long>{t->id()}, false);
    op->execute(false);
    QVERIFY(!QFile::exists(gone));
    QVERIFY(!QFile::exists(TLDataCacheManager::sidecarPath(gone)));
    QVERIFY(QFile::exists(kept));
    // Clears away the cache directory with the file that was kept. A failed check above returns
    // from the test early and skips this.
    QDir(caches->cacheDir()).removeRecursively();
}

// As Q_OBJECT is used in a source file, the moc output included below is needed for the class to
// link.
ZYV_TEST_MAIN(TestObjectDeleteOperation)
#include "tst_objectdeleteoperation.moc"
