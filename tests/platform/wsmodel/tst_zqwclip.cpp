/*
 * Saves chosen objects of a workspace as clip text and loads that text back with ZQWLoader, into
 * the same document or into an empty one. clipOf makes the clip, loadClipboardBuffer reads it, and
 * the loader is then asked for its id maps, added keywords, parameters and definitions. Those maps
 * go from an object's id in the clip to the id of its copy, which is how the tests find the pasted
 * objects. Where the whole document matters, its modelText is taken before and after and compared.
 * PasteClip wraps the same load in an undoable operation to test redo.
 */
#include "zyvtest.h"

#include "zqwfixture.h"

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/workspaceloaderexception.h"
#include "wsmodel/workspacesavemode.h"
#include "wsmodel/xmlcomponentwriter.h"
#include "wsmodel/zqwloader.h"

#include <QIODevice>
#include <QPointF>
#include <QSet>
#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>

using namespace zqwfixture;

namespace {

QByteArray clipOf(TLSuperDoc& sd, TLDoc* doc, const QList<TLObject*>& objects, int mode = Default,
                  const QList<QString>& keywords = {})
{
    QByteArray bytes;
    // The buffer writes into bytes and has to be open before the writer sends anything to it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, sd.documentType());
    TLSuperDocSaver saver(&sd, writer, false);
    saver.setSaveMode(mode);
    // The objects go in as a set, so duplicates collapse and the order of the caller's list is not
    // passed on. A failed save is only logged, and whatever was written is returned, so the
    // failure surfaces later in the calling test.
    if (!saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), keywords, doc))
        qWarning() << saver.errorString();
    return bytes;
}

// A paste the way the editor's paste step uses the loader: the first do learns the id maps, every
// later do gives the copies the same ids, undo deletes what the do added.
class PasteClip : public TLDocOperation<TLDoc>
{
public:
    PasteClip(TLDoc* doc, const QByteArray& clip, const QPointF& at) : TLDocOperation<TLDoc>(doc), clip_(clip), at_(at)
    { }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override
    {
        // Every do uses a new loader, so the ids have to be handed over from the members. They
        // must be given before the load, since that is when the copies get their ids. On the first
        // do both maps are empty.
        ZQWLoader loader(doc->parent());
        loader.existingNodeMapping(doc, nodes_);
        loader.existingLinkMapping(doc, links_);
        loader.loadClipboardBuffer(clip_, doc, true, false, at_, true, false, true, nullptr, true, zqw::XML);
        // An empty node map marks the first do. On a redo the maps are left as they are, because
        // they are what keeps the ids the same.
        if (nodes_.isEmpty()) {
            nodes_ = loader.getNodeMapping(doc);
            links_ = loader.getLinkMapping(doc);
        }
        // Rebuilt on every do, unlike the id maps, so a test can compare the persistent ids of a
        // redo with those of the first do.
        pids_.clear();
        for (unsigned long long id : loader.loadedObjects())
            pids_.append(doc->objectWithID(id)->persistentID().toString());
    }
    void undoOperation(TLDoc* doc) override
    {
        // The map values are the ids of the pasted copies. Links are listed ahead of the nodes
        // they join, and the lookup skips an id that is no longer in the document.
        for (unsigned long long id : links_.values() + nodes_.values())
            if (doc->objectWithID(id))
                doc->deleteObject(id);
    }
    // Clip id to pasted id. Both maps have to survive an undo, because the next redo passes them
    // to its loader.
    ZQWLoader::IdMap nodes_, links_;
    QStringList pids_;

private:
    QByteArray clip_;
    QPointF at_;
};

// Being a set, the result is smaller than the number of objects as soon as two of them share a
// persistent id. pasteTwiceGivesFreshIdsPersistentIdsAndNames relies on this.
QSet<QString> persistentIds(const TLDoc* doc)
{
    QSet<QString> pids;
    for (TLObject* o : doc->getAllObjects())
        pids.insert(o->persistentID().toString());
    return pids;
}

} // namespace

// The tests share no state: the workspaces are locals of the test functions, and the Rich struct
// that buildRich returns only points at the objects a test wants to copy or look up.
class TestZqwClip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deletionSnapshotComesBackWithItsIdsAndLinks();
    void pasteTwiceGivesFreshIdsPersistentIdsAndNames();
    void redoOfAPasteGivesTheSameIdsAndPersistentIds();
    void duplicateMovesByTheOffset();
    void pasteAtAPointPutsTheClipsCornerThere();
    void pastedDatasetsJoinRenameOrAppear_data();
    void pastedDatasetsJoinRenameOrAppear();
    void userParametersComeAlongWithoutClobbering();
    void customTransformerDefinitionComesWithItsInstance();
    void keptPersistentIdsReplaceTheExistingNode();
    void jsonTextPastesTransformers();
    void brokenClipLeavesTheDocumentAsItWas();
    void headerLinesDescribeTheClipsDatasets();
};

void TestZqwClip::deletionSnapshotComesBackWithItsIdsAndLinks()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    const QString before = modelText(sd);
    // The snapshot a deletion takes: the node and every link at its ports, also those to nodes
    // that stay.
    QList<TLObject*> objects{r.manager};
    // A link belongs to the snapshot if either of its ends is at the node. Its other end may stay
    // in the document, and the load has to connect it there again.
    for (TLFeatLink* l : main->featureLinks())
        if (l->fromPort()->networkNode() == r.manager || l->toPort()->networkNode() == r.manager)
            objects.append(l);
    for (TLAttributeLink* l : main->attributeLinks())
        objects.append(l);
    const QByteArray clip = clipOf(sd, main, objects);
    // Copied out before the deletion so that nothing later has to go through r.manager.
    const TLObjectID id = r.manager->id();
    main->deleteObject(id);
    QVERIFY(!main->objectWithID(id));

    // This load brings objects back under their own ids, where the pastes in the other tests give
    // new ones. That works only because the deletion has freed the id, as the check above
    // confirms.
    ZQWLoader loader(&sd, ZQWLoader::RestoreDatasetPositions | ZQWLoader::QuietLoad);
    loader.loadClipboardBuffer(clip, main, false, false, QPointF(), false, true, false, nullptr, true, zqw::XML);
    QVERIFY(main->objectWithID(id));
    // The deletion took the node out of its bookmark; putting it back is the deleting step's
    // repair, not the clip's. The annotation kept its anchor id, so it follows the node again.
    r.bookmark->addToContents({id});
    QVERIFY2(modelText(sd) == before, firstDifference(modelText(sd), before).constData());
    // The node is reported ahead of the links that were loaded with it.
    QCOMPARE(loader.loadedObjects().first(), id);
}

void TestZqwClip::pasteTwiceGivesFreshIdsPersistentIdsAndNames()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    TLFeatLink* link = r.destination->inputs().first()->connectedFeatureLinks().first(); // Manager -> roads_out
    // Only the link from Manager to the destination is selected. Other links of these nodes are
    // left out, which the link count at the end depends on.
    const QByteArray clip = clipOf(sd, main, {r.manager, r.sorter, r.destination, link});
    const QSet<QString> before = persistentIds(main);

    // Collects ids over both rounds, so a second paste that reused an id of the first would fail.
    QSet<TLObjectID> seen;
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        ZQWLoader loader(&sd);
        loader.loadClipboardBuffer(clip, main, true, true, QPointF(50, -50), false, false, true, nullptr, true,
                                   zqw::XML);
        const ZQWLoader::IdMap nodes = loader.getNodeMapping(main);
        // The maps hold exactly what was copied: three nodes and one link.
        QCOMPARE(nodes.size(), 3);
        QCOMPARE(loader.getLinkMapping(main).size(), 1);
        for (TLObjectID id : nodes) {
            QVERIFY(!seen.contains(id));
            seen.insert(id);
            QVERIFY(!before.contains(main->objectWithID(id)->persistentID().toString()));
        }
        QVERIFY(!nodes.contains(r.manager->id()) || nodes.value(r.manager->id()) != r.manager->id());
        // The key is the original's id, as written in the clip, and the value is the id of this
        // round's copy. The first copy becomes Manager_2, and since that name is then taken the
        // second becomes Manager_3.
        names.append(main->objectWithID(nodes.value(r.manager->id()))->name());
        // The pasted link joins the pasted nodes.
        auto* pasted = dynamic_cast<TLFeatLink*>(main->objectWithID(loader.getLinkMapping(main).value(link->id())));
        QVERIFY(pasted);
        QCOMPARE(pasted->fromPort()->networkNode()->id(), nodes.value(r.manager->id()));
    }
    QCOMPARE(names, (QStringList{QStringLiteral("Manager_2"), QStringLiteral("Manager_3")}));
    // Every object of the document still has a persistent id of its own.
    QCOMPARE(persistentIds(main).size(), main->getAllObjects().size());
    // The links to the source feature type were not in the clip and stay behind.
    QCOMPARE(main->featureLinks().size(), 6);
}

void TestZqwClip::redoOfAPasteGivesTheSameIdsAndPersistentIds()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    const int count = main->objectCount();
    // Not deleted here: execute puts the operation on the super document's stack, from which the
    // undo and redo below take it. The pointer is kept to read the maps after the redo.
    auto* paste = new PasteClip(main, clipOf(sd, main, {r.manager, r.sorter}), QPointF(1000, 1000));
    paste->setDescription(QStringLiteral("Paste"));
    paste->execute(false);
    // Copies are needed because the redo runs doOperation on the same object, which clears and
    // refills pids_.
    const ZQWLoader::IdMap first = paste->nodes_;
    const QStringList pids = paste->pids_;
    QCOMPARE(first.size(), 2);
    const QString afterDo = modelText(sd);

    sd.operationStack().undo();
    // The object count is back where it was before the paste, so the undo left none of the copies
    // behind.
    QCOMPARE(main->objectCount(), count);
    sd.operationStack().redo();
    QCOMPARE(paste->nodes_, first);
    QCOMPARE(paste->pids_, pids);
    // The maps are not refilled on a redo, so comparing them does not show that the loader used
    // them. Finding the objects under the old ids does.
    for (TLObjectID id : first)
        QVERIFY(main->objectWithID(id));
    QCOMPARE(modelText(sd), afterDo);
}

void TestZqwClip::duplicateMovesByTheOffset()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    ZQWLoader loader(&sd);
    // With these flags the point is an offset added to the locations in the clip, whereas
    // pasteAtAPointPutsTheClipsCornerThere passes others that make it the target position of the
    // clip's corner.
    loader.loadClipboardBuffer(clipOf(sd, main, {r.manager, r.note}), main, true, true, QPointF(50, -50), false, false,
                               true, nullptr, true, zqw::XML);
    const ZQWLoader::IdMap nodes = loader.getNodeMapping(main);
    QCOMPARE(main->objectWithID(nodes.value(r.manager->id()))->location(), r.manager->location() + QPointF(50, -50));
    // The copied annotation follows the copied node, not the original.
    auto* note = dynamic_cast<TLAnnotationNode*>(main->objectWithID(nodes.value(r.note->id())));
    QCOMPARE(note->anchorID(), nodes.value(r.manager->id()));
    // The note was at (30, 60), and adding (50, -50) gives (80, 10).
    QCOMPARE(note->location(), QPointF(80, 10));
}

void TestZqwClip::pasteAtAPointPutsTheClipsCornerThere()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    // Manager at (0, 0), Sorter at (200, 0), the note at (30, 60): the corner is (0, 60).
    TLSuperDoc target;
    ZQWLoader loader(&target);
    loader.loadClipboardBuffer(clipOf(sd, main, {r.manager, r.sorter, r.note}), target.mainDocument(), true, false,
                               QPointF(-500, 500), true, false, true, nullptr, true, zqw::XML);
    const ZQWLoader::IdMap nodes = loader.getNodeMapping(target.mainDocument());
    // The corner takes the smallest x and the largest y of the clip. Moving (0, 60) to (-500, 500)
    // shifts everything by (-500, 440), so Manager goes from (0, 0) to (-500, 440) and Sorter from
    // (200, 0) to (-300, 440).
    QCOMPARE(target.mainDocument()->objectWithID(nodes.value(r.manager->id()))->location(), QPointF(-500, 440));
    QCOMPARE(target.mainDocument()->objectWithID(nodes.value(r.sorter->id()))->location(), QPointF(-300, 440));
    // The note's anchor was pasted with it.
    QCOMPARE(
        dynamic_cast<TLAnnotationNode*>(target.mainDocument()->objectWithID(nodes.value(r.note->id())))->anchorID(),
        nodes.value(r.manager->id()));
}

void TestZqwClip::pastedDatasetsJoinRenameOrAppear_data()
{
    QTest::addColumn<QString>("targetDataset"); // the CSV_1 the target has, or none
    QTest::addColumn<QString>("keyword"); // where the pasted feature type lands
    QTest::addColumn<bool>("added");
    // The first two rows give the target a reader with the clip's own keyword, CSV_1. Only the
    // dataset text decides whether the feature type joins that reader or gets one under a new
    // keyword.
    QTest::newRow("same dataset: joins it") << QStringLiteral("$(ROADS)") << QStringLiteral("CSV_1") << false;
    QTest::newRow("other dataset: renamed") << QStringLiteral("/x.csv") << QStringLiteral("CSV_2") << true;
    QTest::newRow("no such dataset: added") << QString() << QStringLiteral("CSV_1") << true;
}

void TestZqwClip::pastedDatasetsJoinRenameOrAppear()
{
    QFETCH(QString, targetDataset);
    QFETCH(QString, keyword);
    QFETCH(bool, added);
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    const QByteArray clip = clipOf(sd, sd.mainDocument(), {r.source});

    TLSuperDoc target;
    TLMainDoc* main = target.mainDocument();
    // A null string, not merely an empty one, means that the target starts without a reader.
    if (!targetDataset.isNull())
        main->addReader(QStringLiteral("CSV"), targetDataset, QStringLiteral("CSV_1"));
    ZQWLoader loader(&target);
    loader.loadClipboardBuffer(clip, main, true, false, QPointF(), true, false, true, nullptr, true, zqw::XML);
    // The target's own reader has no feature types, so the one found under this keyword must be
    // the pasted one, in the joined case too.
    const QList<TLRecordNode*> nodes = main->recordNodeMgr()->getList(keyword);
    QCOMPARE(nodes.size(), 1);
    QCOMPARE(nodes.first()->name(), QStringLiteral("roads"));
    QCOMPARE(nodes.first()->recordFeatureType()->attributeNames(),
             (QStringList{QStringLiteral("name"), QStringLiteral("lanes")}));
    // A joined dataset counts as loaded but not as added. A new or renamed one is in both lists.
    QCOMPARE(loader.addedKeywords().contains(keyword), added);
    QVERIFY(loader.loadedKeywords().contains(keyword));
    // Looking up a keyword that was not renamed gives a default QString, which is what the rows
    // ending at CSV_1 expect. The renamed row maps CSV_1 to CSV_2.
    QCOMPARE(loader.keywordRenames().value(QStringLiteral("CSV_1")),
             keyword == QLatin1String("CSV_1") ? QString() : keyword);
    // Checked only for datasets the paste created, since a joined reader keeps the parameters it
    // had. The parameter name starts with the keyword, so in the renamed row the value has to be
    // found under CSV_2_SEPARATOR.
    if (added)
        QCOMPARE(main->datasetMgr(keyword)->getParameterValue(keyword + QStringLiteral("_SEPARATOR")),
                 QStringLiteral(","));
}

void TestZqwClip::userParametersComeAlongWithoutClobbering()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    const QByteArray clip = clipOf(sd, sd.mainDocument(), {r.source});
    TLSuperDoc target;
    GlobalParameterMgr* mgr = target.mainDocument()->globalParameterManager();
    // Defined before the paste with a different value, so that an overwrite by the clip would
    // show.
    mgr->addGlobalParameter(mgr, QStringLiteral("SRC_DIR"), QString(), -1, def(QStringLiteral("SRC_DIR")), 0, nullptr,
                            QStringLiteral("/mine"));
    ZQWLoader loader(&target);
    loader.loadClipboardBuffer(clip, target.mainDocument(), true, false, QPointF(), true, false, true, nullptr, true,
                               zqw::XML);
    // ROADS (the dataset's) and TOKEN (an attribute's) came; SRC_DIR, which ROADS uses, was here
    // already and keeps its value; UNUSED, which nothing copied uses, did not come.
    // (Each joins the end of its group.)
    QCOMPARE(mgr->parameterNames(),
             (QStringList{QStringLiteral("SRC_DIR"), QStringLiteral("TOKEN"), QStringLiteral("ROADS")}));
    QCOMPARE(mgr->getParameterValue(QStringLiteral("SRC_DIR")), QStringLiteral("/mine"));
    QCOMPARE(mgr->parameterDefinition(QStringLiteral("ROADS"))->group, QStringLiteral("Paths"));
    // SRC_DIR is not listed because it was already there. The order also differs from the
    // manager's, where TOKEN comes before ROADS.
    QCOMPARE(loader.addedParameters(), (QStringList{QStringLiteral("ROADS"), QStringLiteral("TOKEN")}));
}

void TestZqwClip::customTransformerDefinitionComesWithItsInstance()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    // Only the instance is selected; the saver has to add the definition it refers to.
    const QByteArray clip = clipOf(sd, sd.mainDocument(), {r.custom});
    TLSuperDoc target;
    ZQWLoader loader(&target);
    loader.loadClipboardBuffer(clip, target.mainDocument(), true, false, QPointF(), true, false, true, nullptr, true,
                               zqw::XML);
    QCOMPARE(loader.addedDefinitions(), QStringList{QStringLiteral("MyCustom")});
    TLSubDoc* definition = target.subDocument(QStringLiteral("MyCustom"));
    QVERIFY(definition);
    QCOMPARE(definition->transformerNodes().size(), 1);
    QCOMPARE(definition->featureLinks().size(), 2);
    QCOMPARE(definition->version(), 2);
    // The target's main document was empty, so its first top-level object is the pasted instance.
    auto* instance = dynamic_cast<TLTransformerNode*>(target.mainDocument()->topLevelObjects().first());
    // A pointer comparison: the instance must be bound to the definition now in the target, not
    // merely carry the same name.
    QCOMPARE(instance->subDocument(), definition);
    // Pasting it again does not bring the definition twice.
    ZQWLoader again(&target);
    again.loadClipboardBuffer(clip, target.mainDocument(), true, false, QPointF(), true, false, true, nullptr, true,
                              zqw::XML);
    QVERIFY(again.addedDefinitions().isEmpty());
    QCOMPARE(target.subDocuments().size(), 1);
}

void TestZqwClip::keptPersistentIdsReplaceTheExistingNode()
{
    // The comparison's merge copies with the persistent ids kept; a node the target already has
    // (same persistent id) is replaced, and the caller hears of it to rename and delete the old one.
    TLSuperDoc left;
    Rich l = buildRich(left);
    TLSuperDoc right;
    QByteArray copy;
    {
        // This save mode marks the clip with keeppids, which is what lets the copy arrive with the
        // persistent id of the original.
        const QByteArray text = clipOf(left, left.mainDocument(), {l.sorter}, WithDiffInfo);
        QVERIFY(text.contains("keeppids=\"1\""));
        copy = text;
    }
    QStringList renamed;
    ZQWLoader loader(&left);
    loader.setReplaceByPersistentId(true);
    // Called while the old node still has its name, so renamed records Sorter. Renaming it here
    // frees that name, and the pasted node can then be called Sorter and not a numbered variant.
    loader.setRenameCallback([&](TLDoc* doc, unsigned long long id) {
        renamed.append(doc->objectWithID(id)->name());
        doc->objectWithID(id)->setName(QStringLiteral("Sorter__ZYVInternal_ToDelete"));
    });
    loader.loadClipboardBuffer(copy, left.mainDocument(), true, false, QPointF(), true, false, true, nullptr, true,
                               zqw::XML);
    QCOMPARE(renamed, QStringList{QStringLiteral("Sorter")});
    QCOMPARE(loader.replacedNodes().size(), 1);
    // Maps the id of the replaced node to the id of its replacement. The loader does not delete
    // the old node itself, so l.sorter can still be read for the comparisons below.
    const TLObjectID pasted = loader.replacedNodes().value(l.sorter->id());
    QCOMPARE(left.mainDocument()->objectWithID(pasted)->persistentID(), l.sorter->persistentID());
    QCOMPARE(left.mainDocument()->objectWithID(pasted)->name(), QStringLiteral("Sorter"));
    // Without replacement the kept id would clash: the pasted node gets a new one.
    ZQWLoader plain(&left);
    // The same clip again, but with a loader that was not told to replace.
    plain.loadClipboardBuffer(copy, left.mainDocument(), true, false, QPointF(), true, false, true, nullptr, true,
                              zqw::XML);
    const TLObject* third =
        left.mainDocument()->objectWithID(plain.getNodeMapping(left.mainDocument()).value(l.sorter->id()));
    QVERIFY(third->persistentID() != l.sorter->persistentID());
}

void TestZqwClip::jsonTextPastesTransformers()
{
    TLSuperDoc sd;
    // One transformer given as a bare object, with its parameters and ports as children. The text
    // in the failing case below starts an array instead.
    const QByteArray json = R"({"element": "transformer", "type": "Tester", "name": "Made",
        "children": [{"element": "parameter", "name": "EXPR", "value": "x+1"},
                     {"element": "featuretype", "side": "in", "name": "Input"},
                     {"element": "featuretype", "side": "out", "name": "Output"}]})";
    ZQWLoader loader(&sd);
    try {
        loader.loadClipboardBuffer(json, sd.mainDocument(), true, false, QPointF(10, 20), true, false, true, nullptr,
                                   true, zqw::JSON);
    } catch (const WorkspaceLoaderException& e) {
        QFAIL(qPrintable(e.message()));
    }
    QCOMPARE(sd.mainDocument()->transformerNodes().size(), 1);
    TLTransformerNode* t = sd.mainDocument()->transformerNodes().first();
    QCOMPARE(t->name(), QStringLiteral("Made"));
    QCOMPARE(t->getParameterValue(QStringLiteral("EXPR")), QStringLiteral("x+1"));
    QCOMPARE(t->inputs().size(), 1);
    QCOMPARE(t->outputs().size(), 1);
    // The clip has a single node, so its corner is the node's own location and the node lands
    // exactly on the given point.
    QCOMPARE(t->location(), QPointF(10, 20));

    // Text that is not JSON fails with its line and column.
    try {
        loader.loadClipboardBuffer("[\n  {\"element\": }", sd.mainDocument(), true, false, QPointF(), true, false, true,
                                   nullptr, true, zqw::JSON);
        QFAIL("no failure");
    } catch (const WorkspaceLoaderException& e) {
        QCOMPARE(e.line(), 2);
        QVERIFY(e.column() > 1);
    }
}

void TestZqwClip::brokenClipLeavesTheDocumentAsItWas()
{
    TLSuperDoc sd;
    Rich r = buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    QByteArray clip =
        clipOf(sd, main, {r.manager, r.destination, r.destination->inputs().first()->connectedFeatureLinks().first()});
    // The link now runs from an input port: the load fails after the nodes were added.
    const qsizetype at = clip.indexOf("<link ");
    // The 6 skips the characters of from=" so that the index points at the start of the value.
    const qsizetype from = clip.indexOf("from=\"", at) + 6;
    const qsizetype end = clip.indexOf('"', from);
    const QByteArray top = clip.mid(from, clip.indexOf('.', from) - from);
    // Keeps the part before the first dot, which names the node, and replaces the rest: 7.5 would
    // become 7.2.
    clip.replace(from, end - from, top + ".2");
    const QString before = modelText(sd);
    ZQWLoader loader(&sd);
    QVERIFY_THROWS_EXCEPTION(
        WorkspaceLoaderException,
        loader.loadClipboardBuffer(clip, main, true, false, QPointF(), true, false, true, nullptr, true, zqw::XML));
    // The nodes added before the failure must be gone again, and the loader must not go on
    // reporting them as loaded.
    QCOMPARE(modelText(sd), before);
    QVERIFY(loader.loadedObjects().isEmpty());

    // Paste, duplicate and undo read display properties the way a file does: a variant nested
    // thousands deep is refused with the property, not decoded.
    const QByteArray nested = nestedVariantLists(30000);
    QByteArray hostile = clipOf(sd, main, {r.manager});
    // Finds the end of the transformer's start tag. The tag must not be self-closing, or the
    // property inserted after it would lie outside the element.
    const qsizetype close = hostile.indexOf('>', hostile.indexOf("<transformer "));
    QVERIFY(close > 0 && hostile[close - 1] != '/');
    hostile.insert(close + 1, "\n<prop key=\"DecorationImageProperty\" type=\"variant\" value=\"" + nested.toBase64() + "\"/>");
    ZQWLoader paste(&sd);
    try {
        paste.loadClipboardBuffer(hostile, main, true, false, QPointF(), true, false, true, nullptr, true, zqw::XML);
        QFAIL("the clip loaded");
    } catch (const WorkspaceLoaderException& e) {
        // The error has to name the offending property and give a line, so that the user can find
        // it in the text.
        QVERIFY2(e.reason().contains(QLatin1String("DecorationImageProperty")) && e.line() > 0, qPrintable(e.message()));
    }
    QCOMPARE(modelText(sd), before);
}

void TestZqwClip::headerLinesDescribeTheClipsDatasets()
{
    TLSuperDoc sd;
    buildRich(sd);
    TLMainDoc* main = sd.mainDocument();
    // CSV_1 has its section in the header manager; CSV_2 has none and gets one made.
    const QStringList lines = TLSuperDocSaver::datasetHeaderLines(
        main, {QStringLiteral("CSV_1"), QStringLiteral("CSV_2"), QStringLiteral("GEOJSON_1")});
    // The blocks follow the order of the keywords passed in. The CSV datasets get source headers
    // and GEOJSON_1 a destination header.
    QCOMPARE(lines,
             (QStringList{QStringLiteral("#! START_SOURCE_HEADER CSV CSV_1"),
                          QStringLiteral("DEFAULT_MACRO SRC_DIR /data/in"), QStringLiteral("#! END_HEADER"),
                          QStringLiteral("#! START_SOURCE_HEADER CSV CSV_2"), QStringLiteral("#! END_HEADER"),
                          QStringLiteral("#! START_DEST_HEADER GEOJSON GEOJSON_1"), QStringLiteral("#! END_HEADER")}));
    // With the header manager emptied, CSV_1 no longer has a stored section and its lines must be
    // made from the document. They then include ROADS, which the stored section above did not
    // have.
    main->headerMgr()->clearAll();
    const QStringList made = TLSuperDocSaver::datasetHeaderLines(main, {QStringLiteral("CSV_1")});
    // The paste reads the fourth word of a start line as the keyword, and DEFAULT_MACRO lines.
    static const QRegularExpression start(QStringLiteral("^\\s*#!\\s+START_SOURCE_HEADER"));
    QVERIFY(start.match(made.first()).hasMatch());
    // Splitting at single spaces gives #!, START_SOURCE_HEADER, CSV and CSV_1, so the keyword is
    // at index 3.
    QCOMPARE(made.first().split(QLatin1Char(' ')).at(3), QStringLiteral("CSV_1"));
    // Skips the start line and takes the next two. SRC_DIR has to come before ROADS, whose value
    // refers to it.
    QCOMPARE(made.mid(1, 2),
             (QStringList{QStringLiteral("DEFAULT_MACRO SRC_DIR /data/in"),
                          QStringLiteral("DEFAULT_MACRO ROADS $(SRC_DIR)/roads.csv")}));
}

ZYV_TEST_MAIN(TestZqwClip)
#include "tst_zqwclip.moc"
