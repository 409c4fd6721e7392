/*
 * Drives the navigator's tree model through its public Qt interface and checks roles, drag and
 * drop, undo steps, identifier lookup and the moments at which the tree is rebuilt. Edits to the
 * workspace only queue a rebuild, so the tests call navSettle() to let it run before they read
 * rows again. Undo steps are counted on the workspace's operation stack and rebuilds through a
 * QSignalSpy on modelReset. Several tests also attach QAbstractItemModelTester, which checks the
 * model's consistency whenever it signals a change.
 */
#include "zyvtest.h"
#include "zyvtestmodel.h"

#include "navigatorfixture.h"

#include "navigator/tlworkspacedocumentbookmarksitem.h"
#include "navigator/tlworkspacedocumentmodel.h"
#include "operations/objectdeleteoperation.h"
#include "params/userparametermime.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAbstractItemModelTester>
#include <QMimeData>
#include <QSignalSpy>

using namespace navfixture;

namespace {

// Lets the model's queued rebuild run.
void navSettle()
{
    zyvtest::drainEvents();
}

} // namespace

// A rebuild resets the model and invalidates its indexes, so folders are looked up again by their
// text after navSettle() instead of reusing an earlier QModelIndex.
class TestNavigatorModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { loadCatalogue(); }

    void roles()
    {
        NavWorkspace ws;
        TLWorkspaceDocumentModel model(*ws.main(), nullptr);
        QVERIFY(!model.data(QModelIndex(), Qt::DisplayRole).isValid());
        // This row exists even in an empty workspace, which makes it a steady subject for the role
        // checks.
        const QModelIndex search = zyvtest::rowStartingWith(&model, QStringLiteral("Search Results"));
        QVERIFY(search.isValid());
        QVERIFY(!model.data(search, Qt::BackgroundRole).isValid());
        QCOMPARE(model.data(search, TLWorkspaceDocumentModel::UniqueIdentifierRole).toString(),
                 QStringLiteral("Search Results"));
        QCOMPARE(model.data(search, TLWorkspaceDocumentModel::DefaultExpandedRole).toBool(), false);
        // The row starts folded, yet its children count as built, so the two roles are
        // independent.
        QCOMPARE(model.data(search, TLWorkspaceDocumentModel::ChildrenBuiltRole).toBool(), true);
        // A font callback alone is not consulted.
        QFont bold;
        bold.setBold(true);
        model.setFontCallback([bold](const TLWorkspaceDocumentItem&) { return bold; });
        QVERIFY(!model.data(search, Qt::FontRole).value<QFont>().bold());
        // Setting a background callback is what brings both into use: the same row, not bold a
        // moment ago, now reports the bold font as well as the red brush.
        model.setBackgroundCallback([](const TLWorkspaceDocumentItem&) { return QBrush(Qt::red); });
        QVERIFY(model.data(search, Qt::FontRole).value<QFont>().bold());
        QCOMPARE(model.data(search, Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
        // The invalid index stands for the tree's root, which accepts drops between top-level rows
        // but is neither selectable nor enabled.
        QCOMPARE(model.flags(QModelIndex()), Qt::ItemFlags(Qt::ItemIsDropEnabled));
    }

    void writerDropIsOneUndoStep()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("r1"), QStringLiteral("R1"));
        doc->addReader(QStringLiteral("CSV"), QStringLiteral("r2"), QStringLiteral("R2"));
        for (const char* w : {"W1", "W2", "W3"})
            doc->addWriter(QStringLiteral("CSV"), QString::fromLatin1(w).toLower(), QString::fromLatin1(w));
        TLWorkspaceDocumentModel model(*doc, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Readers come before writers at the top level: R1 and R2 are rows 0 and 1, W1 to W3 are
        // rows 2 to 4. So this drags W1, and the payload says "false" for not a reader and "2" for
        // its position. The caller owns the returned object.
        std::unique_ptr<QMimeData> mime(model.mimeData({model.index(2, 0)}));
        QCOMPARE(mime->data(TLWorkspaceDocumentModel::kDatasetType), QByteArray("false"));
        QCOMPARE(mime->data(TLWorkspaceDocumentModel::kDatasetIdxType), QByteArray("2"));
        QVERIFY(!model.acceptDragMove(mime.get(), model.index(0, 0))); // a writer onto a reader
        QVERIFY(model.acceptDragMove(mime.get(), model.index(3, 0)));
        const int steps = ws.superDoc->operationStack().count();
        // Row 4 means "insert before the row now at 4", which is W3. W1 therefore lands between W2
        // and W3, giving W2, W1, W3.
        QVERIFY(model.dropMimeData(mime.get(), Qt::MoveAction, 4, 0, QModelIndex()));
        QCOMPARE(doc->writers(), (QStringList{QStringLiteral("W2"), QStringLiteral("W1"), QStringLiteral("W3")}));
        QCOMPARE(ws.superDoc->operationStack().count(), steps + 1);
        // The queued rebuild runs before the undo and again after it, so the attached tester sees
        // the tree in both states.
        navSettle();
        ws.superDoc->operationStack().undo();
        navSettle();
        QCOMPARE(doc->writers(), (QStringList{QStringLiteral("W1"), QStringLiteral("W2"), QStringLiteral("W3")}));
        QCOMPARE(doc->readers(), (QStringList{QStringLiteral("R1"), QStringLiteral("R2")}));
    }

    void bookmarkDrops_data()
    {
        QTest::addColumn<int>("source");
        QTest::addColumn<int>("row");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("B1 below B3") << 0 << 3 << QStringList{"B2", "B3", "B1"};
        QTest::newRow("B3 above B1") << 2 << 0 << QStringList{"B3", "B1", "B2"};
        // Row -1 is Qt's way of saying that the drop hit the parent itself and not a gap between
        // rows. The model then moves the bookmark down by one place.
        QTest::newRow("onto the folder moves one down") << 0 << -1 << QStringList{"B2", "B1", "B3"};
    }

    void bookmarkDrops()
    {
        QFETCH(int, source);
        QFETCH(int, row);
        QFETCH(QStringList, order);
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        for (int i = 1; i <= 3; ++i)
            doc->addBookmark(QStringLiteral("B%1").arg(i), QRectF(i * 1000, 0, 10, 10));
        // Document order is switched on before the model is built, so that the folder's rows and
        // orderedBookmarkNodes() follow the order that the drops change.
        ws.superDoc->setBookmarkDocumentOrder(true);
        TLWorkspaceDocumentModel model(*doc, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const QModelIndex folder = zyvtest::rowStartingWith(&model, TLBookmarkNode::getContext());
        std::unique_ptr<QMimeData> mime(model.mimeData({model.index(source, 0, folder)}));
        QVERIFY(mime->hasFormat(TLWorkspaceDocumentModel::kBookmarkType));
        QVERIFY(model.acceptDragMove(mime.get(), model.index(1, 0, folder)));
        // The folder is refused as a move target here, although dropMimeData() below handles a
        // drop on it with row -1; the two are separate paths.
        QVERIFY(!model.acceptDragMove(mime.get(), folder));
        const int steps = ws.superDoc->operationStack().count();
        QVERIFY(model.dropMimeData(mime.get(), Qt::MoveAction, row, 0, folder));
        QStringList names;
        for (TLBookmarkNode* b : doc->orderedBookmarkNodes())
            names.append(b->name());
        QCOMPARE(names, order);
        QCOMPARE(ws.superDoc->operationStack().count(), steps + 1);
        navSettle();
        // The folder is looked up afresh after the rebuild; three rows mean that the move neither
        // lost nor duplicated a bookmark.
        QCOMPARE(model.rowCount(zyvtest::rowStartingWith(&model, TLBookmarkNode::getContext())), 3);
    }

    void parameterDragWritesTheFirstOnly()
    {
        NavWorkspace ws;
        for (const char* name : {"P1", "P2", "P3"})
            addUserParameter(ws.main(), QString::fromLatin1(name), QStringLiteral("v"));
        TLWorkspaceDocumentModel model(*ws.main(), nullptr);
        const QModelIndex list = zyvtest::rowStartingWith(&model, QStringLiteral("User Parameters"));
        // Three rows are dragged, but the payload carries just the first index's parameter, so the
        // drop below moves P1 and leaves P2 and P3 alone.
        std::unique_ptr<QMimeData> mime(
            model.mimeData({model.index(0, 0, list), model.index(1, 0, list), model.index(2, 0, list)}));
        const auto records = ui::param::model::userparametermime::fromMimeData(mime.get());
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().name, QStringLiteral("P1"));
        QVERIFY(model.acceptDragMove(mime.get(), list));
        // Dropped at the end of the list: P1 goes after P3, in one step.
        const int steps = ws.superDoc->operationStack().count();
        // With three parameters, row 3 is the gap after the last one, so P1 ends up at row 2 once
        // its old place has closed.
        QVERIFY(model.dropMimeData(mime.get(), Qt::MoveAction, 3, 0, list));
        QCOMPARE(ws.superDoc->operationStack().count(), steps + 1);
        navSettle();
        const QModelIndex after = zyvtest::rowStartingWith(&model, QStringLiteral("User Parameters"));
        QCOMPARE(model.index(2, 0, after).data().toString(), QStringLiteral("[P1] P1: v"));
    }

    void badInputChangesNothing()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        doc->addWriter(QStringLiteral("CSV"), QStringLiteral("w"), QStringLiteral("W1"));
        TLWorkspaceDocumentModel model(*doc, nullptr);
        const int steps = ws.superDoc->operationStack().count();
        QMimeData foreign;
        foreign.setText(QStringLiteral("hello"));
        // Data in none of the model's formats is turned down by both calls.
        QVERIFY(!model.acceptDragMove(&foreign, model.index(0, 0)));
        QVERIFY(!model.dropMimeData(&foreign, Qt::MoveAction, 0, 0, QModelIndex()));
        QMimeData stale;
        stale.setData(TLWorkspaceDocumentModel::kDatasetType, "false");
        stale.setData(TLWorkspaceDocumentModel::kDatasetIdxType, "42");
        // The format is known but index 42 does not exist. The result is true all the same, so a
        // true return does not mean that anything moved; the step count below is what shows that
        // nothing did.
        QVERIFY(model.dropMimeData(&stale, Qt::MoveAction, 0, 0, QModelIndex()));
        QMimeData garbage;
        garbage.setData(TLWorkspaceDocumentModel::kBookmarkType, QByteArray());
        // "x" cannot be read as a number, and this payload is likewise accepted without effect.
        garbage.setData(TLWorkspaceDocumentModel::kBookmarkIdxType, "x");
        QVERIFY(model.dropMimeData(&garbage, Qt::MoveAction, 0, 0, QModelIndex()));
        QCOMPARE(ws.superDoc->operationStack().count(), steps);
        // Failed lookups return an invalid index, which callers have to test before use.
        QVERIFY(!model.indexFromUniqueIdentifier(QStringLiteral("no.such.item")).isValid());
        QVERIFY(!model.selectObjectId(987654321, {}).isValid());
    }

    // The tree is rebuilt after every step, so no row keeps an object that is gone.
    void testerThroughEditsDeletesAndUndo()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLTransformerNode* t = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Doomed"));
        // The id is copied while the transformer exists, since t must not be used once the
        // deletion has run.
        const unsigned long long id = t->id();
        doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Kept"));
        TLWorkspaceDocumentModel model(*doc, nullptr);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QModelIndex transformers = zyvtest::rowStartingWith(&model, TLTransformerNode::getContext());
        QCOMPARE(model.rowCount(transformers), 2);
        // The spy starts after the model has been built, so the first build is not counted. The
        // total of 4 at the end is made up of the delete, the undo, the redo and the direct
        // reset().
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        TLSuperDocOperationStack& stack = ws.superDoc->operationStack();
        tlnavTestDelete(ws, id);
        navSettle();
        QCOMPARE(resets.size(), 1);
        transformers = zyvtest::rowStartingWith(&model, TLTransformerNode::getContext());
        QCOMPARE(model.rowCount(transformers), 1);
        QCOMPARE(model.index(0, 0, transformers).data().toString(), QStringLiteral("Kept"));
        stack.undo();
        navSettle();
        transformers = zyvtest::rowStartingWith(&model, TLTransformerNode::getContext());
        QCOMPARE(model.rowCount(transformers), 2);
        stack.redo();
        navSettle();
        transformers = zyvtest::rowStartingWith(&model, TLTransformerNode::getContext());
        QCOMPARE(model.rowCount(transformers), 1);
        // Opening every folder after the deletion reads only live objects.
        QVERIFY(!model.indexFromUniqueIdentifier(QStringLiteral("absent")).isValid());
        // Unlike the scheduled rebuild, reset() takes effect at once, so the count is right
        // without navSettle().
        model.reset();
        QCOMPARE(resets.size(), 4);
    }

    // Opening asks for a refresh once the tree was built from the workspace just loaded: the tree is
    // kept only while nothing it shows can have changed since it was built.
    void refreshIfChanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("nothing") << QString() << false;
        QTest::newRow("renamed") << QStringLiteral("rename") << true;
        QTest::newRow("added") << QStringLiteral("add") << true;
        QTest::newRow("disabled") << QStringLiteral("disable") << true;
        // The deletion's own rebuild has already run by the time the question is asked, so the
        // tree is up to date although the document was edited.
        QTest::newRow("deleted, tree rebuilt since") << QStringLiteral("delete") << false;
        QTest::newRow("undone, tree not rebuilt since") << QStringLiteral("undo") << true;
        // This changes a display setting and not the document, but the rows depend on it, so it
        // counts as a change too.
        QTest::newRow("references always shown") << QStringLiteral("references") << true;
    }

    void refreshIfChanged()
    {
        QFETCH(QString, change);
        QFETCH(bool, rebuilt);
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLTransformerNode* t = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Opened"));
        TLWorkspaceDocumentModel model(*doc, nullptr);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        if (change == QLatin1String("rename"))
            t->setName(QStringLiteral("Renamed"));
        else if (change == QLatin1String("add"))
            doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Added"));
        else if (change == QLatin1String("disable"))
            t->setEnabled(false);
        else if (change == QLatin1String("references"))
            model.setAlwaysShowParamRefs(true);
        else if (change == QLatin1String("delete") || change == QLatin1String("undo")) {
            tlnavTestDelete(ws, t->id());
            navSettle(); // the history's own rebuild
            QCOMPARE(resets.size(), 1);
            // The deletion's reset is dropped from the count, so that the checks below see only
            // the resets that follow.
            resets.clear();
            if (change == QLatin1String("undo")) {
                // Undone with the model's own rebuild not yet run: the refresh must not be lost.
                ws.superDoc->operationStack().undo();
            }
        }
        QCOMPARE(model.documentChangedSinceBuilt(), rebuilt);
        // In the undo case a rebuild is already queued when this is called. The count of 1 below
        // shows that the two requests end in a single reset.
        model.scheduleResetIfChanged();
        navSettle();
        QCOMPARE(resets.size(), rebuilt ? 1 : 0);
        QVERIFY(!model.documentChangedSinceBuilt());
        const QModelIndex transformers = zyvtest::rowStartingWith(&model, TLTransformerNode::getContext());
        QCOMPARE(model.rowCount(transformers), int(doc->transformerNodes().size()));
        // A refresh of another caller always rebuilds.
        model.scheduleReset();
        navSettle();
        // One more reset than before in either case: 0 + 1 when nothing had changed, 1 + 1 when
        // the tree had been rebuilt.
        QCOMPARE(resets.size(), rebuilt ? 2 : 1);
    }

    void identifierLookup()
    {
        NavWorkspace ws;
        ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("Finder"));
        TLWorkspaceDocumentModel model(*ws.main(), nullptr);
        // The identifier is the folder's context and the transformer's name joined by a dot, so it
        // survives a rebuild that would invalidate an index.
        const QString id = TLTransformerNode::getContext() + QStringLiteral(".Finder");
        const QModelIndex index = model.indexFromUniqueIdentifier(id);
        QVERIFY(index.isValid());
        QCOMPARE(index.data().toString(), QStringLiteral("Finder"));
        // Asking again without a change in between must give an equal index.
        QCOMPARE(model.indexFromUniqueIdentifier(id), index);
    }

private:
    static void tlnavTestDelete(NavWorkspace& ws, unsigned long long id);
};

// Deletes through an operation instead of removing the node directly, because the tests need the
// step on the undo stack: their undo() and redo() calls act on it, and it triggers the model's
// rebuild.
void TestNavigatorModel::tlnavTestDelete(NavWorkspace& ws, unsigned long long id)
{
    auto* op = new ObjectDeleteOperation(ws.main(), QList<unsigned long long>{id}, false);
    op->setDescription(QStringLiteral("Delete"));
    op->execute(false);
}

ZYV_TEST_MAIN(TestNavigatorModel)
#include "tst_navigatormodel.moc"
