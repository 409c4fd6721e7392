/*
 * Checks pasting, merging and duplicating of workspace objects on documents built in memory. A
 * test builds the sample, turns chosen objects into a clip, runs an operation on the same document
 * or another one, and reads the result back from the document. An executed operation lies on the
 * operation stack of the target's TLSuperDoc, so undo and redo go through that stack and not
 * through the operation pointer. Saved bytes serve as the full picture of a document when states
 * before and after are compared. Merges differ from plain pastes in their persistent ids: a merge
 * keeps those of the clip, which tie an object to its counterpart in the target, while a plain
 * paste gives the copies new ones.
 */
#include "zyvtest.h"

#include "clipfixture.h"
#include "opsfixture.h"

#include "document/clipboardmgr.h"
#include "operations/objectduplicateoperation.h"
#include "operations/pasteoperation.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/headermgr.h"
#include "wsmodel/recordnodemgr.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"

#include "catalogue/transformermgr.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <memory>

using namespace clipfixture;

namespace {

// Runs a plain paste at the given point and hands back the executed operation, so that a test can
// ask it for its mapping and renames. The pointer is for reading: the operation is on the
// document's stack by then, and the callers do not delete it. An empty header means that the clip
// comes without header lines.
PasteOperation* pasteInto(TLDoc* doc, const QByteArray& clip, const QByteArray& header, QPointF at)
{
    auto* op = new PasteOperation(doc, clip, header, at);
    op->setDescription(QStringLiteral("Paste Objects from Clipboard"));
    op->execute(false);
    return op;
}

// The copies a paste made (the values of its map).
QList<unsigned long long> pastedIds(const PasteOperation* op)
{
    return op->getObjMapping().values();
}

// Looks through the copies for the first one that is a transformer; links, feature types and other
// objects fail the cast and are passed over, as is an id the document no longer knows. With
// several transformers in the clip the one returned depends on the order of the map, so callers
// that care which one they get paste a single transformer.
TLTransformerNode* pastedTransformer(TLDoc* doc, const PasteOperation* op)
{
    for (unsigned long long id : pastedIds(op))
        if (auto* t = dynamic_cast<TLTransformerNode*>(doc->objectWithID(id)))
            return t;
    // Reached when the paste made no transformer; callers check for null before they use the
    // result.
    return nullptr;
}

// Adds a group with nothing in it. The GUI type is what makes the parameter a group, which the
// "group" row confirms with getIsGroupParameter before it relies on it.
void addGroup(GlobalParameterMgr* mgr, const QString& name)
{
    TLParameterDef def;
    def.name = name;
    def.guiType = QStringLiteral("NAMEDGROUP");
    mgr->addGlobalParameter(mgr, name, QString(), -1, def);
}

} // namespace

// The test functions share no members; each builds its own documents. Qt Test pairs reconciliation
// with reconciliation_data by name and runs it once for each row of that table.
class TestPasteOperation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and every data row. The count of repeated
    // pastes outlives a single operation, so without the reset a test could start at a later step
    // than 0 and find its copies shifted.
    void init() { ObjectDuplicateOperation::resetRepeatOffset(); }
    void elevenPastesAtOnePointStepAndWrap();
    void undoAndRedoKeepIdsAndBytes();
    void duplicatingTwiceStepsFromTheOriginals();
    void reconciliation_data();
    void reconciliation();
    void macroClashIsRenamedInTheHeader();
    void pastedTransformerFollowsItsPortConnection();
};

// Pastes 1 to 11 of one clip at one point land at 0, 1, ..., 9, 0 times (50, -50) from it, each with
// persistent ids of its own.
void TestPasteOperation::elevenPastesAtOnePointStepAndWrap()
{
    TLSuperDoc sd;
    ClipSample s = buildClipSample(sd);
    TLMainDoc* main = sd.mainDocument();
    const QByteArray clip = clipOf(sd, {s.fix->id()});
    const QPointF at(1000, 1000);
    // The original's persistent id is in the set from the start, so a copy that merely kept it
    // fails as surely as one that repeats an earlier copy's.
    QSet<QString> pids{s.fix->persistentID().toString()};
    // The factors expected for the offset, paste by paste. Step 3 lands at (1150, 850), step 9 at
    // (1450, 550), and the eleventh paste is back at (1000, 1000).
    const int steps[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
    for (int step : steps) {
        // The point passed in is the same each time; the step comes from the operation's own
        // memory of earlier pastes.
        PasteOperation* op = pasteInto(main, clip, QByteArray(), at);
        TLTransformerNode* copy = pastedTransformer(main, op);
        QVERIFY(copy);
        QCOMPARE(copy->location(), at + step * QPointF(50, -50));
        QVERIFY2(!pids.contains(copy->persistentID().toString()), "a paste reuses a persistent id");
        pids.insert(copy->persistentID().toString());
    }
    // Each paste is one entry on the stack, and building the sample left none there.
    QCOMPARE(sd.operationStack().count(), 11);
    // Another point starts over.
    PasteOperation* elsewhere = pasteInto(main, clip, QByteArray(), QPointF(0, 0));
    QCOMPARE(pastedTransformer(main, elsewhere)->location(), QPointF(0, 0));
}

// The save after undo equals the save before the paste, the save after redo the save after the first
// do, byte for byte; the copies keep their ids and persistent ids across undo and redo.
void TestPasteOperation::undoAndRedoKeepIdsAndBytes()
{
    TLSuperDoc source;
    ClipSample s = buildClipSample(source);
    // The link toFix goes into the clip together with both of its ends, roads and Fix, so it can
    // be made again between their copies.
    const QByteArray clip = clipOf(source, {s.roads->id(), s.fix->id(), s.toFix->id(), s.custom->id()});
    const QByteArray header = headerOf(source, {s.roads->id()});

    // Into a document that has none of it: the dataset, the parameters and the definition come along.
    TLSuperDoc target;
    TLMainDoc* main = target.mainDocument();
    const QByteArray before = saved(target);
    PasteOperation* op = pasteInto(main, clip, header, QPointF(10, 10));
    const QByteArray afterDo = saved(target);
    QVERIFY(afterDo != before);
    QVERIFY(main->datasetMgr(QStringLiteral("CSV_1")));
    QVERIFY(target.subDocument(QStringLiteral("MyCustom")));
    // The names are compared as an ordered list, so a parameter too many, too few or in another
    // place fails. SRC_DIR stands in the path of the roads dataset and TOKEN is used by Fix.
    QCOMPARE(main->globalParameterManager()->parameterNames(), (QStringList{"SRC_DIR", "TOKEN"}));
    QCOMPARE(main->featureLinks().size(), 1);
    // The ids and persistent ids of the first run are noted here, before any undo, as the measure
    // for the later rounds.
    const auto mapping = op->getObjMapping();
    QHash<unsigned long long, QString> pids;
    for (unsigned long long id : mapping)
        pids.insert(id, main->objectWithID(id)->persistentID().toString());

    // The second round starts from a state that redo made, not the first run, so it shows that a
    // redone paste can be undone and redone once more.
    for (int round = 0; round < 2; ++round) {
        target.operationStack().undoLast();
        QCOMPARE(saved(target), before);
        // Asked of the live document as well as of the saved bytes: the dataset manager and the
        // definition must be gone from the lookups too.
        QVERIFY(!main->datasetMgr(QStringLiteral("CSV_1")));
        QVERIFY(!target.subDocument(QStringLiteral("MyCustom")));
        target.operationStack().redoLast();
        QCOMPARE(saved(target), afterDo);
        for (auto it = pids.cbegin(); it != pids.cend(); ++it) {
            // Looked up by id, since what has to survive undo and redo is the id; a copy under a
            // new id would not be found here.
            QVERIFY(main->objectWithID(it.key()));
            QCOMPARE(main->objectWithID(it.key())->persistentID().toString(), it.value());
        }
    }
}

// Duplicating puts each copy at its original's place plus (50, -50); duplicating the copies moves on
// by the same offset; undo and redo give the copies their ids back.
void TestPasteOperation::duplicatingTwiceStepsFromTheOriginals()
{
    TLSuperDoc sd;
    ClipSample s = buildClipSample(sd);
    TLMainDoc* main = sd.mainDocument();
    auto* first = new ObjectDuplicateOperation(main, {s.fix->id(), s.sort->id(), s.toSort->id()});
    first->setDescription(QStringLiteral("Duplicate Selected Objects"));
    first->execute(false);
    const auto map1 = first->makeObjDict();
    // Two nodes and the link between them: links count in the mapping like nodes.
    QCOMPARE(map1.size(), 3);
    auto* fix1 = dynamic_cast<TLTransformerNode*>(main->objectWithID(map1.value(s.fix->id())));
    auto* sort1 = dynamic_cast<TLTransformerNode*>(main->objectWithID(map1.value(s.sort->id())));
    QVERIFY(fix1 && sort1);
    // Fix stands at (200, 0) and Sort at (400, 0) in the sample, so one offset of (50, -50) gives
    // (250, -50) and (450, -50). Both move by the same amount and keep their distance.
    QCOMPARE(fix1->location(), QPointF(250, -50));
    QCOMPARE(sort1->location(), QPointF(450, -50));
    // The copied link leaves from the copied Fix. One link here means that the copy is joined to
    // the copied Sort and has not picked up others.
    QCOMPARE(fix1->outputs().first()->connectedFeatureLinks().size(), 1);

    auto* second = new ObjectDuplicateOperation(main, {fix1->id(), sort1->id()});
    second->execute(false);
    auto* fix2 = dynamic_cast<TLTransformerNode*>(main->objectWithID(second->makeObjDict().value(fix1->id())));
    QVERIFY(fix2);
    // Counted from the first copy, not from the original: (250, -50) plus (50, -50).
    QCOMPARE(fix2->location(), QPointF(300, -100));

    const QByteArray afterBoth = saved(sd);
    // The stack gives back the latest operation first, so the second duplicate goes before the
    // first, whose copies it was made from.
    sd.operationStack().undoLast();
    sd.operationStack().undoLast();
    QVERIFY(!main->objectWithID(fix1->id()));
    sd.operationStack().redoLast();
    sd.operationStack().redoLast();
    QCOMPARE(saved(sd), afterBoth);
    // Asked through the ids noted after the first run, which the redone copies must carry again.
    QVERIFY(main->objectWithID(map1.value(s.fix->id())));
}

// The long text names the row in the test output; the short word picks the branch in
// reconciliation. A new row needs a branch there as well, or it ends in the failure at the bottom.
void TestPasteOperation::reconciliation_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("replaced node relinked by feature-type name, unmatched links deleted") << "replace";
    QTest::newRow("unused new parameters deleted in passes, kept ones removed on undo") << "parameters";
    QTest::newRow("a user's empty group survives") << "group";
    QTest::newRow("added datasets and definitions gone after undo") << "added";
    QTest::newRow("merge marks: added and kept, redefined, deleted") << "marks";
    QTest::newRow("dataset enabled states kept; the pasted version replaces the dataset") << "dataset";
    QTest::newRow("a merged link between the same ports is kept and takes the clip's state") << "link";
    QTest::newRow("a merged link between other ports replaces the old one") << "otherlink";
    QTest::newRow("document values a merge carries are set and given back") << "values";
}

// Each row starts with a fresh sample as the left side, the source of the clip, and builds its own
// target. They follow one pattern: note the saved target, run the operation, check, undo and
// check, redo and check.
void TestPasteOperation::reconciliation()
{
    QFETCH(QString, row);
    TLSuperDoc left;
    ClipSample s = buildClipSample(left);

    if (row == QLatin1String("replace")) {
        // The right side is the left one loaded again (the same persistent ids), with one more output
        // on Fix that goes to a node of its own.
        TLSuperDoc right;
        WorkspaceLoader(&right, QString()).loadFromBuffer(saved(left));
        TLMainDoc* main = right.mainDocument();
        // The row counts on Fix being the first transformer of the loaded document; the name check
        // below catches a changed sample.
        auto* oldFix = dynamic_cast<TLTransformerNode*>(main->transformerNodes().first());
        QCOMPARE(oldFix->name(), QStringLiteral("Fix"));
        const unsigned long long oldFixId = oldFix->id();
        // The left Fix has no output of this name, so after the replacement the link from it has
        // no port to go to. This is the link the merge has to delete.
        TLFeatureType* extra = oldFix->addFeatureType(QStringLiteral("Extra"), TLObjProps::OutputPort);
        TLTransformerNode* sink =
            main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sink"), QPointF(0, 300));
        const unsigned long long extraLink =
            main->addFeatureLink(extra->port()->id(), sink->inputs().first()->id())->id();
        // Taken after the extra output, node and link are in place, so undo has to bring these
        // back too.
        const QByteArray before = saved(right);

        // The last argument of clipOf makes this a merge: the new Fix comes with the persistent id
        // of the left one and takes the place of the node that has that id here.
        auto* op = new PasteOperation(main, clipOf(left, {s.fix->id()}, true), QByteArray(), QPointF(200, 0));
        op->setDescription(QStringLiteral("Merge"));
        op->execute(false);
        // Removing the old node, adding the new one and moving the links count as one operation,
        // so a single undo takes all of it back.
        QCOMPARE(right.operationStack().count(), 1);
        QVERIFY(!main->objectWithID(oldFixId));
        QVERIFY(!main->objectWithID(extraLink));
        TLTransformerNode* newFix = pastedTransformer(main, op);
        QVERIFY(newFix);
        QCOMPARE(newFix->name(), QStringLiteral("Fix"));
        QCOMPARE(newFix->persistentID().toString(), s.fix->persistentID().toString());
        // The two links of the old Fix now hang on the new one, though the clip holds just the
        // node and no links. The link to Sink is missing from the list.
        QCOMPARE(opsfixture::linkNames(main), (QStringList{"Fix>Sort", "roads>Fix"}));

        right.operationStack().undoLast();
        QCOMPARE(saved(right), before);
        right.operationStack().redoLast();
        QCOMPARE(opsfixture::linkNames(main), (QStringList{"Fix>Sort", "roads>Fix"}));
    } else if (row == QLatin1String("parameters")) {
        // The clip brings P1 (used only by P2), P2 (used by nothing) and TOKEN (used by Fix).
        QByteArray clip = clipOf(left, {s.fix->id()});
        // The new entries go in front of TOKEN's, which keeps the clip well formed. indexOf gives
        // -1 when the text is not there, and the check stops the test before a bad insert.
        const qsizetype at = clip.indexOf("<global name=\"TOKEN\"");
        QVERIFY(at > 0);
        // P1 looks used as long as P2 exists. One pass removes P2, which nothing uses; that leaves
        // P1 unused, and the next pass removes it. A single pass would leave P1 behind.
        clip.insert(at, "<global name=\"P1\" value=\"x\"/>\n<global name=\"P2\" value=\"$(P1)\"/>\n");
        TLSuperDoc target;
        TLMainDoc* main = target.mainDocument();
        GlobalParameterMgr* mgr = main->globalParameterManager();
        TLParameterDef mine;
        mine.name = QStringLiteral("MINE");
        mgr->addGlobalParameter(mgr, mine.name, QString(), -1, mine); // unreferenced, the user's own
        PasteOperation* op = pasteInto(main, clip, QByteArray(), QPointF());
        // MINE is as unused as P2 was, yet stays: the clean-up covers the parameters that the
        // paste brought, not those already in the target.
        QCOMPARE(mgr->parameterNames(), (QStringList{"MINE", "TOKEN"}));
        QCOMPARE(op->keptParameters(), QStringList{"TOKEN"});
        target.operationStack().undoLast();
        // TOKEN leaves with the paste that added it; MINE was there before and stays through undo
        // and redo.
        QCOMPARE(mgr->parameterNames(), QStringList{"MINE"});
        target.operationStack().redoLast();
        QCOMPARE(mgr->parameterNames(), (QStringList{"MINE", "TOKEN"}));
    } else if (row == QLatin1String("group")) {
        TLSuperDoc target;
        TLMainDoc* main = target.mainDocument();
        GlobalParameterMgr* mgr = main->globalParameterManager();
        // An empty group is referenced by nothing, so a clean-up that took it for an unused
        // parameter would remove it.
        addGroup(mgr, QStringLiteral("MyGroup"));
        QVERIFY(mgr->getIsGroupParameter(QStringLiteral("MyGroup")));
        pasteInto(main, clipOf(left, {s.fix->id()}), QByteArray(), QPointF());
        QVERIFY(mgr->hasParameter(QStringLiteral("MyGroup")));
        target.operationStack().undoLast();
        QVERIFY(mgr->hasParameter(QStringLiteral("MyGroup")));
        target.operationStack().redoLast();
        QVERIFY(mgr->hasParameter(QStringLiteral("MyGroup")));
    } else if (row == QLatin1String("added")) {
        TLSuperDoc target;
        TLMainDoc* main = target.mainDocument();
        // Takes the keyword CSV_1 for a dataset that has nothing to do with the one in the clip,
        // which forces the paste to pick another.
        main->addReader(QStringLiteral("CSV"), QStringLiteral("/other.csv"), QStringLiteral("CSV_1"));
        PasteOperation* op = pasteInto(main, clipOf(left, {s.roads->id(), s.custom->id()}), QByteArray(), QPointF());
        // The keyword was taken by another dataset: the pasted one came under a new keyword.
        QCOMPARE(op->keywordRenames().value(QStringLiteral("CSV_1")), QStringLiteral("CSV_2"));
        QVERIFY(main->datasetMgr(QStringLiteral("CSV_2")));
        QCOMPARE(op->addedDefinitions(), QList<QString>{QStringLiteral("MyCustom")});
        target.operationStack().undoLast();
        QVERIFY(!main->datasetMgr(QStringLiteral("CSV_2")));
        // Undo has to remove the pasted CSV_2 and leave alone the dataset whose keyword it had to
        // avoid.
        QVERIFY(main->datasetMgr(QStringLiteral("CSV_1")));
        QVERIFY(!target.subDocument(QStringLiteral("MyCustom")));
        target.operationStack().redoLast();
        QVERIFY(main->datasetMgr(QStringLiteral("CSV_2")));
        QVERIFY(target.subDocument(QStringLiteral("MyCustom")));
    } else if (row == QLatin1String("marks")) {
        // The target has OLD_DEF (another prompt, value and group) and GONE; the merge copies Fix with
        // the marks: NEW (1, used by nothing), OLD_DEF (3), GONE (2).
        TLSuperDoc target;
        TLMainDoc* main = target.mainDocument();
        GlobalParameterMgr* mine = main->globalParameterManager();
        GlobalParameterMgr* theirs = left.mainDocument()->globalParameterManager();
        // Both sides are filled through this helper, so that prompt, group and value are the
        // differences between the two OLD_DEF entries.
        auto add = [](GlobalParameterMgr* mgr, const QString& name, const QString& prompt, const QString& group,
                      const QString& value) {
            TLParameterDef def;
            def.name = name;
            def.prompt = prompt;
            mgr->addGlobalParameter(mgr, name, group, -1, def, 0, nullptr, value);
        };
        add(mine, QStringLiteral("OLD_DEF"), QStringLiteral("Old:"), QString(), QStringLiteral("old"));
        add(mine, QStringLiteral("GONE"), QStringLiteral("Gone:"), QString(), QStringLiteral("g"));
        add(theirs, QStringLiteral("NEW"), QStringLiteral("New:"), QString(), QStringLiteral("n"));
        add(theirs, QStringLiteral("OLD_DEF"), QStringLiteral("New prompt:"), QStringLiteral("Paths"),
            QStringLiteral("new"));
        add(theirs, QStringLiteral("GONE"), QStringLiteral("Gone:"), QString(), QStringLiteral("g"));
        // The marks are set on the source's parameter manager and travel with the merge. NEW
        // survives although nothing uses it, unlike P2 in the "parameters" row, because it is
        // marked to be added.
        theirs->addToParametersToMerge(QStringLiteral("NEW"), GlobalParameterMgr::MergeAdd);
        theirs->addToParametersToMerge(QStringLiteral("OLD_DEF"), GlobalParameterMgr::MergeDefinition);
        theirs->addToParametersToMerge(QStringLiteral("GONE"), GlobalParameterMgr::MergeDelete);
        const QByteArray before = saved(target);
        // Goes through ClipboardMgr, as the marks are read from the source document and not from a
        // clip made by clipOf. The last argument asks for a merge.
        std::unique_ptr<TLSuperDocOperation> op(
            ClipboardMgr::copyPaste(main, left.mainDocument(), {s.fix->id()}, {}, QPointF(0, 0), true));
        // The unique_ptr gives up the operation before it runs, because afterwards it belongs to
        // the target's stack and must not be deleted here as well.
        op.release()->execute(false);
        QVERIFY(mine->hasParameter(QStringLiteral("NEW")));
        QVERIFY(!mine->hasParameter(QStringLiteral("GONE")));
        // A redefinition replaces the parameter as a whole: value, prompt and group are checked
        // one by one.
        QCOMPARE(mine->getParameterValue(QStringLiteral("OLD_DEF")), QStringLiteral("new"));
        QCOMPARE(mine->parameterDefinition(QStringLiteral("OLD_DEF"))->prompt, QStringLiteral("New prompt:"));
        QCOMPARE(mine->getParameterGroupLocation(QStringLiteral("OLD_DEF")), QStringLiteral("Paths"));
        target.operationStack().undoLast();
        // Covers all three marks at once: NEW gone, GONE back, and OLD_DEF with its old prompt,
        // value and group.
        QCOMPARE(saved(target), before);
        target.operationStack().redoLast();
        QVERIFY(mine->hasParameter(QStringLiteral("NEW")));
        QVERIFY(!mine->hasParameter(QStringLiteral("GONE")));
    } else if (row == QLatin1String("dataset")) {
        // The target's CSV_1 reads another file and is disabled; the merge brings the left version.
        TLSuperDoc right;
        WorkspaceLoader(&right, QString()).loadFromBuffer(saved(left));
        TLMainDoc* main = right.mainDocument();
        main->setDatasetName(QStringLiteral("CSV_1"), QStringLiteral("/other.csv"));
        // The target's dataset is disabled while the left one is enabled, so the state found
        // afterwards tells whose version is in place.
        main->setDatasetEnabled(QStringLiteral("CSV_1"), false);
        const QByteArray before = saved(right);
        auto* op = new PasteOperation(main, clipOf(left, {s.roads->id()}, true), QByteArray(), QPointF(0, 0));
        op->setDescription(QStringLiteral("Merge"));
        op->execute(false);
        // The state is the same after the first run and after redo, so both use these checks. A
        // failed comparison returns from the lambda alone; the failure is recorded and the row
        // goes on.
        auto checkDone = [&] {
            // The pasted dataset comes under a free keyword and the old CSV_1 is gone, so CSV_2
            // stands alone in the list.
            QCOMPARE(main->keywords(), QStringList{QStringLiteral("CSV_2")});
            QCOMPARE(main->keywordDataset(QStringLiteral("CSV_2")), QStringLiteral("$(SRC_DIR)/roads.csv"));
            QVERIFY(main->datasetEnabled(QStringLiteral("CSV_2")));
            const QList<TLRecordNode*> records = main->recordNodeMgr()->getList(QStringLiteral("CSV_2"));
            QCOMPARE(records.size(), 1);
            QCOMPARE(records.first()->name(), QStringLiteral("roads"));
            // The clip holds roads without its link, so roads>Fix in this list is the target's own
            // link, moved from the old reader node to the new one.
            QCOMPARE(opsfixture::linkNames(main), (QStringList{"Fix>Sort", "roads>Fix"}));
        };
        checkDone();
        right.operationStack().undoLast();
        QVERIFY(!main->datasetEnabled(QStringLiteral("CSV_1")));
        QCOMPARE(saved(right), before);
        right.operationStack().redoLast();
        checkDone();
    } else if (row == QLatin1String("link") || row == QLatin1String("otherlink")) {
        // The target's roads>Fix link is disabled; the merge copies roads, Fix and that link enabled.
        TLSuperDoc right;
        WorkspaceLoader(&right, QString()).loadFromBuffer(saved(left));
        TLMainDoc* main = right.mainDocument();
        // The persistent id is what the link has in common with s.toFix, as this document was
        // loaded from the left one's bytes; the plain id is then noted to recognise the link after
        // the merge.
        auto* oldLink = dynamic_cast<TLFeatLink*>(main->objectWithPersistentID(s.toFix->persistentID()));
        QVERIFY(oldLink);
        const unsigned long long oldLinkId = oldLink->id();
        oldLink->setEnabled(false);
        QList<unsigned long long> ids{s.roads->id(), s.fix->id(), s.toFix->id()};
        if (row == QLatin1String("otherlink")) {
            // On the left the link now leaves from Sort: its ends differ from the target's.
            TLMainDoc* l = left.mainDocument();
            // Builds a link with other ends under the old identity: delete roads>Fix, add
            // Sort>Fix, and give it the persistent id of the target's link. The merge then takes
            // the two for the same link, although their ports differ.
            l->deleteObject(s.toFix->id());
            TLFeatLink* moved = l->addFeatureLink(s.sort->outputs().first()->id(), s.fix->inputs().first()->id());
            moved->setPersistentID(oldLink->persistentID());
            // The id list has to be made anew, since the deleted link's id is no longer valid and
            // Sort takes the place of roads as the link's start.
            ids = {s.sort->id(), s.fix->id(), moved->id()};
        }
        const QByteArray before = saved(right);
        auto* op = new PasteOperation(main, clipOf(left, ids, true), QByteArray(), QPointF(0, 0));
        op->setDescription(QStringLiteral("Merge"));
        op->execute(false);
        auto checkDone = [&] {
            if (row == QLatin1String("link")) {
                // Not added again: the target's link, moved onto the new nodes, now enabled.
                QCOMPARE(opsfixture::linkNames(main), (QStringList{"Fix>Sort", "roads>Fix"}));
                // The unchanged id shows that the link was kept and not made again; its enabled
                // state comes from the clip, since it was disabled above.
                QVERIFY(main->objectWithID(oldLinkId));
                QVERIFY(main->objectWithID(oldLinkId)->isEnabled());
            } else {
                QVERIFY(!main->objectWithID(oldLinkId));
                QCOMPARE(opsfixture::linkNames(main), (QStringList{"Fix>Sort", "Sort>Fix"}));
            }
        };
        checkDone();
        right.operationStack().undoLast();
        QCOMPARE(saved(right), before);
        // Holds for both rows: the kept link is disabled again, and the replaced one is back under
        // its former id and still disabled.
        QVERIFY(!main->objectWithID(oldLinkId)->isEnabled());
        right.operationStack().redoLast();
        checkDone();
    } else if (row == QLatin1String("values")) {
        TLSuperDoc target;
        TLMainDoc* main = target.mainDocument();
        TLParameterDef def;
        def.name = QStringLiteral("MY_SETTING");
        // Both documents have the setting with different values. Only the name is marked for the
        // merge, and the value is taken from the left document.
        main->addParameter(def, QStringLiteral("old"));
        left.mainDocument()->addParameter(def, QStringLiteral("new"));
        left.mainDocument()->addToWorkspaceParametersToMerge(def.name);
        const QByteArray before = saved(target);
        std::unique_ptr<TLSuperDocOperation> op(
            ClipboardMgr::copyPaste(main, left.mainDocument(), {s.fix->id()}, {}, QPointF(0, 0), true));
        op.release()->execute(false);
        QCOMPARE(main->getParameterValue(def.name), QStringLiteral("new"));
        target.operationStack().undoLast();
        QCOMPARE(main->getParameterValue(def.name), QStringLiteral("old"));
        QCOMPARE(saved(target), before);
        target.operationStack().redoLast();
        QCOMPARE(main->getParameterValue(def.name), QStringLiteral("new"));
    } else {
        // Catches a row in the table that has no branch here, which would otherwise pass without
        // checking anything.
        QFAIL("unknown row");
    }
}

// A pasted reader whose header declares a macro the target already has: the macro gets a free name,
// in the recorded renames and in the header lines the target keeps; undo gives the header back.
void TestPasteOperation::macroClashIsRenamedInTheHeader()
{
    TLSuperDoc left;
    ClipSample s = buildClipSample(left);
    const QByteArray header = headerOf(left, {s.roads->id()});
    // Makes sure that the header really declares the macro; without it there would be no clash and
    // the renames below would have nothing to act on.
    QVERIFY2(header.contains("DEFAULT_MACRO SRC_DIR /data"), header.constData());

    TLSuperDoc target;
    TLMainDoc* main = target.mainDocument();
    GlobalParameterMgr* mgr = main->globalParameterManager();
    TLParameterDef def;
    def.name = QStringLiteral("SRC_DIR");
    // The target's parameter has the macro's name but another value, so keeping either one under
    // the plain name can be told apart by the value.
    mgr->addGlobalParameter(mgr, def.name, QString(), -1, def, 0, nullptr, QStringLiteral("/mine"));
    const QStringList headerBefore = main->headerMgr()->lines();
    PasteOperation* op = pasteInto(main, clipOf(left, {s.roads->id()}), header, QPointF());
    QCOMPARE(op->macroRenames().value(QStringLiteral("SRC_DIR")), QStringLiteral("SRC_DIR_2"));
    QVERIFY(main->headerMgr()->lines().contains(QStringLiteral("DEFAULT_MACRO SRC_DIR_2 /data")));
    // The newcomer is renamed, not the parameter that was here first, and its value /data does not
    // overwrite /mine.
    QCOMPARE(mgr->getParameterValue(QStringLiteral("SRC_DIR")), QStringLiteral("/mine"));
    target.operationStack().undoLast();
    QCOMPARE(main->headerMgr()->lines(), headerBefore);
}

// A transformer whose optional input has a parameter telling whether it is connected: the copy
// pasted without its upstream link says "No", the original keeps "Yes"; undo and redo follow.
void TestPasteOperation::pastedTransformerFollowsItsPortConnection()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("PortWatcher.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A small transformer definition with two inputs. SUPPLIER names the parameter that tells
    // whether it is connected, INPUT has none, and the parameter starts as "No", so a later "Yes"
    // has to come from a connection.
    file.write(R"({"info": {"name": "PortWatcher", "categories": ["Workflow"], "description": ["Test."]},
 "versions": [{"version": 1, "changeLog": ["First."],
  "inputPorts": ["INPUT", {"name": "SUPPLIER", "optional": true, "connectedParameter": "SUPPLIER_CONNECTED"}],
  "outputPorts": ["OUTPUT"],
  "parameters": ["GUI CHOICE SUPPLIER_CONNECTED Yes%No Supplier Connected:", "DEFAULT_VALUE SUPPLIER_CONNECTED No"]}]})");
    // Closing writes out the buffered text; the loader reads the file by its path right after
    // this.
    file.close();
    TransformerMgr::instance().loadTransformersFromSubdirs(dir.path());
    // Gathers what the loader complained about, so that a watcher that is not available fails with
    // the reason and not just with a false condition.
    QString problems;
    for (const TransformerReadError& error : TransformerMgr::instance().transformerReadErrors())
        problems += error.file + QLatin1Char(' ') + error.messages.join(QLatin1Char(';')) + QLatin1Char('\n');

    TLSuperDoc source;
    TLMainDoc* main = source.mainDocument();
    TLTransformerNode* sort = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sort"), QPointF(0, 0));
    TLTransformerNode* watcher = main->addTransformer(QStringLiteral("PortWatcher"), QStringLiteral("Watcher"),
                                                      QPointF(200, 0), TLObject::INVALID_ID, 0, 1);
    QVERIFY2(watcher->isAvailable(), qPrintable(problems));
    watcher->addFeatureType(QStringLiteral("INPUT"), TLObjProps::InputPort);
    TLFeatureType* supplier = watcher->addFeatureType(QStringLiteral("SUPPLIER"), TLObjProps::InputPort);
    QVERIFY(watcher->hasParameter(QStringLiteral("SUPPLIER_CONNECTED")));
    QCOMPARE(watcher->portConnectedParameter(supplier->port()), QStringLiteral("SUPPLIER_CONNECTED"));
    TLFeatureType* input = watcher->featureType(QStringLiteral("INPUT"), TLObjProps::InputPort);
    QVERIFY(input);
    QVERIFY(watcher->portConnectedParameter(input->port()).isEmpty());
    main->addFeatureLink(sort->outputs().first()->id(), supplier->port()->id());
    // The link was added straight to the document, so the test brings the parameter in line with
    // it by hand.
    watcher->updatePortConnectedParameter(supplier->port(), true);
    QCOMPARE(watcher->getParameterValue(QStringLiteral("SUPPLIER_CONNECTED")), QStringLiteral("Yes"));

    // The clip is taken while the value is "Yes" and holds the watcher alone, without Sort or the
    // link. The copy would show "Yes" if the paste took the value over without looking at the
    // copy's own port.
    PasteOperation* op = pasteInto(main, clipOf(source, {watcher->id()}), QByteArray(), QPointF(0, 300));
    TLTransformerNode* copy = pastedTransformer(main, op);
    QVERIFY(copy);
    QCOMPARE(copy->getParameterValue(QStringLiteral("SUPPLIER_CONNECTED")), QStringLiteral("No"));
    QCOMPARE(watcher->getParameterValue(QStringLiteral("SUPPLIER_CONNECTED")), QStringLiteral("Yes"));
    source.operationStack().undoLast();
    source.operationStack().redoLast();
    // The copy is looked up again through the mapping, so that the check reads the object that
    // stands in the document after redo.
    copy = pastedTransformer(main, op);
    QVERIFY(copy);
    QCOMPARE(copy->getParameterValue(QStringLiteral("SUPPLIER_CONNECTED")), QStringLiteral("No"));
}

// The test class with its Q_OBJECT is defined in this source file and not in a header, so the moc
// output has to be included at the end, after the class.
ZYV_TEST_MAIN(TestPasteOperation)
#include "tst_pasteoperation.moc"
