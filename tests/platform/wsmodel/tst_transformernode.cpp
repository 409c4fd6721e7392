/*
 * Checks that a transformer node's values, version and parameter list agree with its
 * TransformerCfg and survive the ways they change and travel: operations with undo and redo,
 * journals, saving and loading, copy and paste. The usual path is to build a Workspace in memory,
 * change a node, turn the document into text with WorkspaceSaver, load that text into a fresh
 * TLSuperDoc and find the node again by name. Several tests also save the loaded document and
 * compare the two texts, so a lost or reordered value shows even where no check names it. The
 * tests share the transformer catalogue, which initTestCase loads before they run.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"

#include "wsmodelfixture.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "params/defparameter.h"
#include "params/modelform.h"
#include "wsmodel/indexresultset.h"
#include "wsmodel/tlmodeljournal.h"
#include "wsmodel/tlobjpropsrecord.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/xmlcomponentwriter.h"
#include "wsmodel/zqwloader.h"

#include <QSet>
#include <QTest>
#include <QtCore/QBuffer>

using namespace wsfixture;

namespace {

// Looks through the main document and returns the first node of that name, or null if there is
// none. Nodes that a test wants to find again therefore need names of their own.
TLTransformerNode* transformerNamed(const TLSuperDoc& sd, const QString& name)
{
    for (TLTransformerNode* t : sd.mainDocument()->transformerNodes())
        if (t->name() == name)
            return t;
    return nullptr;
}

// Makes a change the way an edit does, so that ws.stack() can undo and redo it. Callers pass a
// newly made operation and keep no pointer to it.
void runOperation(TLSuperDocOperation* op)
{
    op->setDescription(QStringLiteral("Edit"));
    op->execute(false);
}

// The log lines that name a transformer missing from the catalogue.
QStringList unavailableWarnings(const QStringList& log)
{
    // filter() keeps the matching lines in log order, so tests can check warnings by position. The
    // text must stay equal to the loader's wording; otherwise the test that expects no warnings
    // would pass without checking anything.
    return log.filter(QStringLiteral("is not in the transformer catalogue"));
}

} // namespace

class TestTransformerNode : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void configurationRoundTrip_data();
    void configurationRoundTrip();
    void unavailableTransformersSurviveLoadAndSave();
    void swappedConfigurationUndoesAndRedoes();
    void versionChangeKeepsTheValues();
    void definitionsComeFromTheConfiguration();
    void clipAndSearchReachTheConfiguration();
    void embeddedCustomTransformersAreTheirOwnDefinition();
    void emptyValuesAreJudgedByTheCatalogue_data();
    void emptyValuesAreJudgedByTheCatalogue();
    void equalParameterListsLoadAsOneCopy();
};

// Qt Test runs this before the first _data slot as well. configurationRoundTrip_data depends on
// that, as it takes its rows from the loaded catalogue.
void TestTransformerNode::initTestCase()
{
    zyvtest::loadCatalogue();
    // With a catalogue that is empty or nearly so, the round trip would have few rows or none and
    // known types would count as unavailable. A failure here keeps the other tests from running.
    QVERIFY(TransformerMgr::instance().getTransformerNames().size() > 10);
}

// One row per catalogue name, so a transformer added to the catalogue is covered without a change
// here.
void TestTransformerNode::configurationRoundTrip_data()
{
    QTest::addColumn<QString>("type");
    for (const QString& name : TransformerMgr::instance().getTransformerNames())
        QTest::newRow(qPrintable(name)) << name;
}

// Placed from the catalogue, edited through an operation, undone, redone, saved and loaded: the
// values are the configuration's at every step, and the file comes back byte for byte.
void TestTransformerNode::configurationRoundTrip()
{
    QFETCH(QString, type);
    Workspace ws;
    TLTransformerNode* node = ws.doc()->addTransformer(type, QStringLiteral("Subject"));
    QVERIFY(node->isAvailable());
    const TransformerCfg* cfg = node->transformerCfg();
    // No version was given when the node was placed, so it must have the catalogue's current one.
    QCOMPARE(node->version(), TransformerMgr::instance().currentTransformerVersion(type));
    // Comparing lists checks the order as well as the names.
    QCOMPARE(node->parameterNames(), cfg->getStoredParameterNames());

    // Picks the first stored parameter that is not the transformer's name. A transformer that
    // stores nothing else gets ROUND_TRIP_EXTRA, so every type goes through an edit.
    QString edited;
    for (const QString& name : cfg->getStoredParameterNames())
        if (name != QLatin1String(TransformerCfg::kTransformerNameParameter)) {
            edited = name;
            break;
        }
    // Remembers that the parameter did not exist before the edit, because undo then has to remove
    // it and not just restore a value.
    const bool added = edited.isEmpty();
    if (added)
        edited = QStringLiteral("ROUND_TRIP_EXTRA");
    const QString before = node->getParameterValue(edited);
    // The added text holds angle brackets, an ampersand, quotes and blanks, which file formats
    // often have to escape. An error in escaping or in reading back changes the value and fails
    // the comparison after loading.
    const QString after = before + QStringLiteral(" (edited <ok> & \"quoted\")");
    const QStringList namesBefore = node->parameterNames();

    runOperation(new SetParameterOperation(ws.doc(), node, edited, after));
    // The value is read from the configuration and through the node, since the two must not drift
    // apart.
    QCOMPARE(node->transformerCfg()->getParameterValue(edited), after);
    QCOMPARE(node->getParameterValue(edited), after);
    ws.stack().undo();
    QCOMPARE(node->transformerCfg()->getParameterValue(edited), before);
    // A parameter left behind with an empty value might still pass the comparison above. This
    // check demands that an added one is really gone after undo.
    QCOMPARE(node->transformerCfg()->hasParameterValue(edited), !added);
    QCOMPARE(node->parameterNames(), namesBefore);
    ws.stack().redo();
    QCOMPARE(node->transformerCfg()->getParameterValue(edited), after);

    const QByteArray text = WorkspaceSaver::workspaceText(ws.superDoc.get());
    TLSuperDoc loaded;
    // No file of this name is written; the content comes from the buffer handed over next.
    WorkspaceLoader loader(&loaded, QStringLiteral("roundtrip.zqw"));
    loader.loadFromBuffer(text);
    // Checked before the node is looked up, so a failed load is reported with its own text and not
    // as a missing node.
    QVERIFY2(loader.errorString().isEmpty(), qPrintable(loader.errorString()));
    TLTransformerNode* copy = transformerNamed(loaded, QStringLiteral("Subject"));
    QVERIFY(copy);
    QVERIFY(copy->isAvailable());
    QCOMPARE(copy->version(), node->version());
    QCOMPARE(copy->transformerCfg()->getParameterValue(edited), after);
    // The loaded configuration must store the same names in the same order, including
    // ROUND_TRIP_EXTRA where it was added.
    QCOMPARE(copy->transformerCfg()->getStoredParameterNames(), node->transformerCfg()->getStoredParameterNames());
    QCOMPARE(copy->parameterNames(), copy->transformerCfg()->getStoredParameterNames());
    QCOMPARE(WorkspaceSaver::workspaceText(&loaded), text);
}

// Transformers the catalogue lacks, or lacks in the version named, load with every value and port
// as written, are reported once per transformer version, and save back unchanged.
void TestTransformerNode::unavailableTransformersSurviveLoadAndSave()
{
    Workspace ws;
    // The last two arguments ask for 2 input and 3 output ports. The catalogue cannot supply them
    // for an unknown type, so after loading they must come from the file.
    TLTransformerNode* missing = ws.doc()->addTransformer(QStringLiteral("NoSuchTransformer"), QStringLiteral("Gone"),
                                                          QPointF(10, 20), TLObject::INVALID_ID, 2, 3);
    missing->setVersion(7);
    missing->setParameterValue(QStringLiteral("MODE"), QStringLiteral("fast"));
    // This value already contains marks such as <lt>. Loading must return them as they stand and
    // not turn them into the characters they resemble.
    missing->setParameterValue(QStringLiteral("EXPR"), QStringLiteral("a<lt>b<comma>c"));
    // An empty value is still a stored parameter: EMPTY is expected in the list after loading.
    missing->setParameterValue(QStringLiteral("EMPTY"), QString());
    // Has the same type and version as "Gone", so it must not cause a warning of its own.
    ws.doc()->addTransformer(QStringLiteral("NoSuchTransformer"), QStringLiteral("Gone too"))->setVersion(7);
    TLTransformerNode* future = ws.doc()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Future"));
    // The catalogue has AttributeManager, but not in this version. The node must become
    // unavailable and keep 999, not fall back to a version the catalogue knows.
    future->setVersion(999);
    future->setParameterValue(QStringLiteral("NEW_IN_999"), QStringLiteral("x"));
    QVERIFY(!missing->isAvailable());
    QVERIFY(!future->isAvailable());
    QCOMPARE(future->version(), 999);
    const QByteArray text = WorkspaceSaver::workspaceText(ws.superDoc.get());

    TLSuperDoc loaded;
    QString error;
    const QStringList warnings = unavailableWarnings(loadLogging(loaded, QStringLiteral("unavailable.zqw"), text, &error));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Three nodes are unavailable but only two warnings are due: one for NoSuchTransformer version
    // 7, which two nodes share, and one for AttributeManager version 999.
    QCOMPARE(warnings.size(), 2);
    QVERIFY(warnings.at(0).contains(QLatin1String("NoSuchTransformer version 7")));
    QVERIFY(warnings.at(1).contains(QLatin1String("AttributeManager version 999")));

    TLTransformerNode* gone = transformerNamed(loaded, QStringLiteral("Gone"));
    QVERIFY(gone);
    QVERIFY(!gone->isAvailable());
    QCOMPARE(gone->version(), 7);
    QCOMPARE(gone->parameterNames(), (QStringList{"MODE", "EXPR", "EMPTY"}));
    QCOMPARE(gone->transformerCfg()->getParameterValue(QStringLiteral("EXPR")), QStringLiteral("a<lt>b<comma>c"));
    QCOMPARE(gone->featureTypes(TLObjProps::InputPort).size(), 2);
    QCOMPARE(gone->featureTypes(TLObjProps::OutputPort).size(), 3);
    QCOMPARE(transformerNamed(loaded, QStringLiteral("Future"))->parameterNames(), future->parameterNames());
    // Backs up the comparison above, which would also hold if both lists had lost NEW_IN_999.
    QVERIFY(future->parameterNames().contains(QStringLiteral("NEW_IN_999")));
    QCOMPARE(WorkspaceSaver::workspaceText(&loaded), text);

    // The canvas draws them marked as missing; a transformer the catalogue has is not.
    TLObjPropsRecord goneRecord;
    gone->fillInObjectInfo(&goneRecord);
    QVERIFY(goneRecord.isMissing());
    TLObjPropsRecord presentRecord;
    // This node is added only after the text was saved and compared, so it cannot disturb that
    // comparison.
    ws.doc()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Here"))->fillInObjectInfo(&presentRecord);
    QVERIFY(!presentRecord.isMissing());
}

// A configuration swapped inside a journal comes back with undo and goes again with redo, values,
// version and parameter list together.
void TestTransformerNode::swappedConfigurationUndoesAndRedoes()
{
    Workspace ws;
    TLTransformerNode* node = ws.doc()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Swapped"));
    // ONLY_OLD exists in the first configuration alone and ONLY_NEW in the second, so either name
    // tells which of them is in place.
    node->setParameterValue(QStringLiteral("ONLY_OLD"), QStringLiteral("kept"));
    const QStringList oldNames = node->parameterNames();
    const int oldVersion = node->version();

    // Built for a type the catalogue lacks, in version 3, so that availability and version change
    // along with the values.
    auto replacement = TLTransformerNode::makeTransformerCfg(QStringLiteral("NoSuchTransformer"), 3,
                                                             TLTransformerNode::OrdinaryTransformer);
    replacement->setParameterValue(QStringLiteral("ONLY_NEW"), QStringLiteral("fresh"));
    // Has to come before the swap, because afterwards transformerCfg() returns the replacement.
    node->setOldTransformerCfg(node->transformerCfg());
    // Only changes made between openJournal() and closeJournal() are recorded. ONLY_OLD was set
    // earlier, so undo must lead back to the configuration that contains it and not to the one
    // first placed.
    ws.superDoc->openJournal(false);
    // The replacement is moved into the node and must not be used after this line.
    node->setTransformerCfg(std::move(replacement), false, true);
    TLModelJournal journal = ws.superDoc->closeJournal();
    // The new list takes the place of the old one as a whole; no names of AttributeManager are
    // merged in.
    QCOMPARE(node->parameterNames(), QStringList{"ONLY_NEW"});
    QCOMPARE(node->version(), 3);
    QCOMPARE(node->oldTransformerCfg()->getParameterValue(QStringLiteral("ONLY_OLD")), QStringLiteral("kept"));
    {
        // Suspends journalling while the recorded changes are played back. The braces limit the
        // suspension to the playback, so it is over before the checks.
        TLSuperDoc::JournalSuspension quiet(*ws.superDoc);
        journal.undo();
    }
    QCOMPARE(node->parameterNames(), oldNames);
    QCOMPARE(node->version(), oldVersion);
    QCOMPARE(node->getParameterValue(QStringLiteral("ONLY_OLD")), QStringLiteral("kept"));
    // Being available has to return together with the old configuration.
    QVERIFY(node->isAvailable());
    {
        TLSuperDoc::JournalSuspension quiet(*ws.superDoc);
        journal.redo();
    }
    QCOMPARE(node->getParameterValue(QStringLiteral("ONLY_NEW")), QStringLiteral("fresh"));
    QVERIFY(!node->isAvailable());
    // Null is accepted here and clears the old configuration.
    node->setOldTransformerCfg(nullptr);
    QVERIFY(!node->oldTransformerCfg());
    // The current configuration is another matter: a node must always have one, so null is refused
    // with an exception.
    QVERIFY_THROWS_EXCEPTION(TLModelError, node->setTransformerCfg(nullptr, false, false));
}

// Changing the version must keep the values, their order and the last edit build. An edit made
// before the change must still be undoable after it, in whichever configuration the node then
// holds.
void TestTransformerNode::versionChangeKeepsTheValues()
{
    Workspace ws;
    // The catalogue does not know this type, so it adds no parameters and the list is exactly A
    // and B.
    TLTransformerNode* node = ws.doc()->addTransformer(QStringLiteral("NoSuchTester"), QStringLiteral("Versioned"));
    node->setParameterValue(QStringLiteral("A"), QStringLiteral("1"));
    node->setParameterValue(QStringLiteral("B"), QStringLiteral("2"));
    node->setLastEditBuild(26001);
    runOperation(new SetParameterOperation(ws.doc(), node, QStringLiteral("A"), QStringLiteral("one")));
    node->setVersion(4);
    QCOMPARE(node->version(), 4);
    QCOMPARE(node->lastEditBuild(), 26001);
    QCOMPARE(node->parameterNames(), (QStringList{"A", "B"}));
    QCOMPARE(node->transformerCfg()->getParameterValue(QStringLiteral("A")), QStringLiteral("one"));
    // setVersion() was called directly and not through an operation, so the first undo reaches the
    // edit of A and turns "one" back into "1".
    ws.stack().undo();
    QCOMPARE(node->transformerCfg()->getParameterValue(QStringLiteral("A")), QStringLiteral("1"));
}

// The owner's definitions of a catalogue transformer are its configuration's; one given to a
// parameter wins; the comparison form is the configuration's form with its values.
void TestTransformerNode::definitionsComeFromTheConfiguration()
{
    Workspace ws;
    TLTransformerNode* node = ws.doc()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Defs"));
    const TransformerCfg* cfg = node->transformerCfg();
    const QStringList names = cfg->getParameterNames();
    // first() must not be called on an empty list.
    QVERIFY(!names.isEmpty());
    const QString name = names.first();
    QCOMPARE(node->getParameterDefinition(name), cfg->form().findParameterDefinition(name));
    QCOMPARE(node->parameterGuiTypes().value(name).getType().isEmpty(), false);
    // An unknown name gives a null result, not an invented definition.
    QVERIFY(!node->getParameterDefinition(QStringLiteral("NOT_A_PARAMETER")));

    const ui::param::model::Form& form = node->diffForm();
    QVERIFY(form.definition().findParameterDefinition(name));

    ui::param::def::Parameter own(name, ui::param::def::TextSettings(), QStringLiteral("Own prompt"));
    // From here on the node's own definition hides the configuration's. It comes last because the
    // checks above need a node without one.
    node->setFullParameterDefinition(own);
    QCOMPARE(node->getParameterDefinition(name)->prompt(), QStringLiteral("Own prompt"));
}

// Copy and paste carry the configuration's values and version; search finds a value stored
// straight into the configuration.
void TestTransformerNode::clipAndSearchReachTheConfiguration()
{
    Workspace ws;
    TLTransformerNode* node = ws.doc()->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Copied"));
    // Sets the version by hand, so that the pasted node can be seen to take it from the clip. The
    // catalogue has to hold this version, since the pasted node is expected to be available.
    node->setVersion(2);
    const QString name = node->parameterNames().first();
    // Bypasses the node's own setter, so the search can find the value only if it looks into the
    // configuration.
    node->transformerCfg()->setParameterValue(name, QStringLiteral("needle-42"));

    // The search runs first; searchResultsForContext() then picks out one group of its hits, here
    // the parameter values.
    ws.doc()->search(QStringLiteral("needle-42"));
    zyv::pellox_rest_api::IndexResultSet results;
    ws.doc()->searchResultsForContext(results, TLSuperDoc::searchGroupParameterValuesTitle());
    // The text stands in one parameter of one node, so a second hit would mean that the same value
    // was found twice.
    QCOMPARE(results.numObjects(), 1);
    QCOMPARE(results.objectAtIndex(0).id(), node->id());

    QByteArray clip;
    // QBuffer writes straight into clip, so the array has to outlive it and is declared first.
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, ws.superDoc->documentType());
    TLSuperDocSaver saver(ws.superDoc.get(), writer, false);
    // The set holds just this one node, which is why the mapping after pasting must have exactly
    // one entry.
    QVERIFY2(saver.saveClip(QSet<TLObject*>{node}, {}, ws.doc()), qPrintable(saver.errorString()));
    // Pastes into the document the node was copied from. The original is still there, so the copy
    // needs an ID of its own, which the mapping below provides.
    ZQWLoader loader(ws.superDoc.get());
    loader.loadClipboardBuffer(clip, ws.doc(), true, true, QPointF(50, 50), false, false, true, nullptr, true,
                               zqw::XML);
    const ZQWLoader::IdMap nodes = loader.getNodeMapping(ws.doc());
    QCOMPARE(nodes.size(), 1);
    auto* pasted = dynamic_cast<TLTransformerNode*>(ws.doc()->nodeWithID(*nodes.cbegin()));
    // If the mapping led back to the original, the checks below would compare the node with itself
    // and pass.
    QVERIFY(pasted && pasted != node);
    QVERIFY(pasted->isAvailable());
    QCOMPARE(pasted->version(), 2);
    QCOMPARE(pasted->transformerCfg()->getParameterValue(name), QStringLiteral("needle-42"));
    QCOMPARE(pasted->transformerCfg()->getStoredParameterNames(), node->transformerCfg()->getStoredParameterNames());
}

// An embedded custom transformer is defined by its sub-document, even when a catalogue
// transformer has the same name: its configuration is its own and counts as available.
void TestTransformerNode::embeddedCustomTransformersAreTheirOwnDefinition()
{
    Workspace ws;
    // "Sorter" is also a type in the catalogue, as equalParameterListsLoadAsOneCopy uses it. A
    // lookup by name alone would therefore find the wrong definition.
    TLSubDoc* sub = ws.superDoc->createSubDocument(QStringLiteral("Sorter"));
    TLTransformerNode* custom = ws.doc()->addSubDocTransformer(sub, false, QPointF(), TLObject::INVALID_ID,
                                                               QStringLiteral("Mine"));
    QVERIFY(custom->isAvailable());
    QCOMPARE(custom->transformerCfg()->transformerType(), int(TransformerCfg::EmbeddedTransformer));
    // A catalogue Sorter has parameters; an empty list shows that none of them were taken over.
    QVERIFY(custom->parameterNames().isEmpty());
    custom->setParameterValue(QStringLiteral("LIMIT"), QStringLiteral("10"));
    const QByteArray text = WorkspaceSaver::workspaceText(ws.superDoc.get());

    TLSuperDoc loaded;
    QString error;
    // The load happens inside this check and fills error, which the next line then reads.
    QVERIFY(unavailableWarnings(loadLogging(loaded, QStringLiteral("custom.zqw"), text, &error)).isEmpty());
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TLTransformerNode* copy = transformerNamed(loaded, QStringLiteral("Mine"));
    QVERIFY(copy && copy->isAvailable());
    QCOMPARE(copy->parameterNames(), QStringList{"LIMIT"});
    QCOMPARE(copy->transformerCfg()->getParameterValue(QStringLiteral("LIMIT")), QStringLiteral("10"));
    QCOMPARE(WorkspaceSaver::workspaceText(&loaded), text);
}

void TestTransformerNode::emptyValuesAreJudgedByTheCatalogue_data()
{
    QTest::addColumn<QString>("parameter"); // of a Counter, left empty
    // The state is passed as an int, so the enum does not have to be registered as a meta type for
    // the table.
    QTest::addColumn<int>("state");

    QTest::newRow("an optional group-by") << "GROUP_BY" << int(TLTransformerNode::Valid);
    // The same empty value that is fine for GROUP_BY makes the transformer incomplete here,
    // because the catalogue does not call this parameter optional.
    QTest::newRow("the count attribute") << "COUNT_ATTR" << int(TLTransformerNode::Incomplete);
    // With no catalogue entry there is nothing to say that the parameter may be empty, so it
    // counts as incomplete.
    QTest::newRow("a name the catalogue does not know") << "NOT_IN_THE_CATALOGUE" << int(TLTransformerNode::Incomplete);
}

// A value read from a file carries no definition of its own: whether its being empty leaves the
// transformer incomplete is what the catalogue says of the parameter, before and after a reload.
void TestTransformerNode::emptyValuesAreJudgedByTheCatalogue()
{
    QFETCH(QString, parameter);
    QFETCH(int, state);
    Workspace ws;
    // The four values set below are all filled, so the one emptied after them is the only thing
    // that can change the state.
    TLTransformerNode* counter = ws.doc()->addTransformer(QStringLiteral("Counter"), QStringLiteral("Rank"));
    counter->setParameterValue(QStringLiteral("XFORMER_NAME"), QStringLiteral("Rank"));
    counter->setParameterValue(QStringLiteral("COUNT_ATTR"), QStringLiteral("rank"));
    counter->setParameterValue(QStringLiteral("START_VALUE"), QStringLiteral("1"));
    counter->setParameterValue(QStringLiteral("GROUP_BY"), QStringLiteral("id"));
    // Overwrites one of the values above, such as COUNT_ATTR from "rank" to empty, or adds an
    // empty parameter in the row with the unknown name.
    counter->setParameterValue(parameter, QString());
    QCOMPARE(int(counter->validityState()), state);

    TLSuperDoc loaded;
    QString error;
    loadLogging(loaded, QStringLiteral("counter.zqw"), WorkspaceSaver::workspaceText(ws.superDoc.get()), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    TLTransformerNode* rank = transformerNamed(loaded, QStringLiteral("Rank"));
    QVERIFY(rank);
    // The state must be worked out anew from the file's values and the catalogue, and come to the
    // same result as before saving.
    QCOMPARE(int(rank->validityState()), state);
}

// Transformers of one type load with one copy of their parameter list between them; an edit of one
// gives it its own list and leaves the others as they were, in the model and in the file.
void TestTransformerNode::equalParameterListsLoadAsOneCopy()
{
    Workspace ws;
    // Three nodes of one type allow an edit of A and a removal in B while C remains as the
    // untouched witness.
    for (const QString& name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        ws.doc()->addTransformer(QStringLiteral("Sorter"), name);
    // A type with a different parameter list, to show that sharing is not simply reported for all
    // nodes.
    ws.doc()->addTransformer(QStringLiteral("Tester"), QStringLiteral("T"));
    // Gives C a value of its own. Values do not belong to the parameter list, so C must still
    // share the list with A and B after loading.
    transformerNamed(*ws.superDoc, QStringLiteral("C"))->setParameterValue(
        transformerNamed(*ws.superDoc, QStringLiteral("C"))->parameterNames().last(), QStringLiteral("other"));
    const QByteArray text = WorkspaceSaver::workspaceText(ws.superDoc.get());
    TLSuperDoc loaded;
    WorkspaceLoader loader(&loaded, QStringLiteral("alike.zqw"));
    loader.loadFromBuffer(text);
    QVERIFY2(loader.errorString().isEmpty(), qPrintable(loader.errorString()));
    TLTransformerNode* a = transformerNamed(loaded, QStringLiteral("A"));
    TLTransformerNode* b = transformerNamed(loaded, QStringLiteral("B"));
    TLTransformerNode* c = transformerNamed(loaded, QStringLiteral("C"));
    TLTransformerNode* t = transformerNamed(loaded, QStringLiteral("T"));
    QVERIFY(a && b && c && t);
    // Without parameters, sharing would prove little, and first() and last() below would have
    // nothing to return.
    QVERIFY(!a->parameterNames().isEmpty());
    QVERIFY(a->sharesParameterListWith(*b));
    QVERIFY(a->sharesParameterListWith(*c)); // its values are the configuration's
    QVERIFY(!a->sharesParameterListWith(*t));
    QCOMPARE(c->getParameterValue(c->parameterNames().last()), QStringLiteral("other"));

    const QString name = a->parameterNames().first();
    // A copy, not a reference: editing it leaves the shared list alone until
    // setParameterDefinition() is called. A second copy is kept as the state to compare with.
    TLParameterDef changed = *a->parameterDefinition(name);
    const TLParameterDef before = changed;
    changed.prompt = QStringLiteral("Changed prompt");
    a->setParameterDefinition(changed);
    // The write gives A a list of its own. B and C must go on sharing the old one, and their
    // definition must equal the copy taken before.
    QVERIFY(!a->sharesParameterListWith(*b));
    QVERIFY(b->sharesParameterListWith(*c));
    QCOMPARE(a->parameterDefinition(name)->prompt, QStringLiteral("Changed prompt"));
    QCOMPARE(*b->parameterDefinition(name), before);
    QCOMPARE(*c->parameterDefinition(name), before);
    // Removal is the second way to part from a shared list: B loses the parameter while C, which
    // shared the list until now, still has it.
    b->removeParameter(name);
    QVERIFY(!b->hasParameter(name));
    QVERIFY(c->hasParameter(name));

    // Saved again, only A's and B's lines differ from the file they came from.
    TLSuperDoc again;
    WorkspaceLoader reloader(&again, QStringLiteral("again.zqw"));
    // A second trip through the file shows that the separated lists are also written separately
    // and do not merge on loading: A keeps its new prompt, B stays without the parameter and C is
    // as it was.
    reloader.loadFromBuffer(WorkspaceSaver::workspaceText(&loaded));
    QVERIFY2(reloader.errorString().isEmpty(), qPrintable(reloader.errorString()));
    QCOMPARE(transformerNamed(again, QStringLiteral("A"))->parameterDefinition(name)->prompt,
             QStringLiteral("Changed prompt"));
    QVERIFY(!transformerNamed(again, QStringLiteral("B"))->hasParameter(name));
    // Compared by value, because this definition belongs to a node in another document.
    QCOMPARE(*transformerNamed(again, QStringLiteral("C"))->parameterDefinition(name), before);
}

ZYV_TEST_MAIN(TestTransformerNode)
#include "tst_transformernode.moc"
