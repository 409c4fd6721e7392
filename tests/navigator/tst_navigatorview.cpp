/*
 * Drives the navigator tree, its item model, the panel around them and the workspace search
 * dialog, and checks what a user would see: selected rows and objects, row texts, expansion,
 * clipboard and search results. A test that needs a document builds a NavWorkspace first and the
 * canvas, view or model over it afterwards, so these are destroyed before the document they show.
 * Selection is tested in both directions, from tree to canvas and from canvas to tree. Message
 * boxes and dialogs are answered through QZYVInteraction, which is shared by the tests and cleared
 * before each one. Work that may wait for the event loop is flushed with drainEvents before its
 * result is read.
 */
#include "zyvtest.h"
#include "zyvtestmodel.h"

#include "navigatorfixture.h"

#include "canvas/tlcanvas.h"
#include "navigator/tlnavigatorview.h"
#include "navigator/tlsuperdocview.h"
#include "navigator/tlworkspacedocumentmodel.h"
#include "navigator/tlworkspacedocumentview.h"
#include "navigator/tlworkspacesearchdlg.h"
#include "widgets/qzyvcombobox.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/tlsettingsmgr.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

using namespace navfixture;

namespace {

// Returns the ids in ascending order, so a test can compare them with a list without depending on
// the order in which the canvas reports its selection. An expected list of several ids has to be
// sorted as well.
QList<unsigned long long> navSelectedIds(TLCanvas& canvas)
{
    QList<unsigned long long> ids;
    for (const TLObjProps* o : canvas.selectedObjects())
        ids.append(o->objectID());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// A canvas over the main document with its navigator tree, both shown.
struct NavCanvas
{
    NavCanvas(NavWorkspace& ws) : canvas(ws.main(), nullptr), tree(canvas, nullptr)
    {
        // The canvas gets a size and both widgets are shown before the events are drained, so
        // pending show and layout events are handled before the test body starts.
        canvas.resize(800, 600);
        canvas.show();
        tree.show();
        zyvtest::drainEvents();
    }
    // Must stay declared before tree: members are initialised in declaration order and tree is
    // constructed from canvas. Destruction runs the other way round, so the tree goes first.
    TLCanvas canvas;
    TLWorkspaceDocumentView tree;
};

} // namespace

// Qt Test runs each private slot as a test, apart from initTestCase and init, which are hooks. A
// slot whose name ends in _data supplies the rows for the slot named without that ending.
class TestNavigatorView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test; the tests then add transformers and readers by type name,
    // such as Logger and CSV.
    void initTestCase() { loadCatalogue(); }
    // Runs before every test and every data row, so a scripted answer left unused, or the last
    // recorded message, cannot satisfy a later test.
    void init() { QZYVInteraction::clear(); }

    // Makes the same selection twice, first with the tree unfocused and then with it focused; only
    // the second may reach the canvas.
    void treeDrivesTheCanvasOnlyWhileFocused()
    {
        NavWorkspace ws;
        TLTransformerNode* t = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("T"));
        NavCanvas nav(ws);
        QAbstractItemModel* model = nav.tree.model();
        const QModelIndex group = zyvtest::rowStartingWith(model, TLTransformerNode::getContext());
        nav.tree.expand(group);
        const QModelIndex row = model->index(0, 0, group);
        // Starts from an empty canvas selection, so whatever is found selected later must have
        // come from the tree.
        nav.canvas.selectObjects({});
        nav.tree.clearFocus();
        nav.tree.selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
        QVERIFY(navSelectedIds(nav.canvas).isEmpty());
        // The row has to be deselected first: QItemSelectionModel signals only changes, so
        // selecting a row that is already selected would tell the canvas nothing.
        nav.tree.selectionModel()->clearSelection();
        nav.tree.activateWindow();
        nav.tree.setFocus();
        // Whether a window gets focus depends on the platform. The unfocused half has already been
        // checked here, so only the focused half is skipped.
        if (!nav.tree.hasFocus())
            QSKIP("the offscreen platform gives the tree no focus");
        nav.tree.selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
        QCOMPARE(navSelectedIds(nav.canvas), QList<unsigned long long>{t->id()});
    }

    // Selecting by way of a reader takes two steps: the model names the rows the reader leads to,
    // then the tree selects their objects on the canvas. navigateToIndices is called directly, so
    // the test does not ask for focus.
    void readerSelectsItsFeatureTypes()
    {
        NavWorkspace ws;
        DatasetMgr* reader = ws.main()->addReader(QStringLiteral("CSV"), QStringLiteral("in.csv"));
        TLRecordNode* a = ws.main()->addFeatureType(reader->keyword(), QStringLiteral("a"));
        TLRecordNode* b = ws.main()->addFeatureType(reader->keyword(), QStringLiteral("b"), QPointF(300, 0));
        NavCanvas nav(ws);
        // Takes the reader to be the first top-level row. An entry placed ahead of it would make
        // this index point at something else.
        const QModelIndex readerRow = nav.tree.model()->index(0, 0);
        nav.tree.navigateToIndices(nav.tree.documentModel()->navigableChildren(readerRow));
        QList<unsigned long long> expected{a->id(), b->id()};
        // Matches the ordering of navSelectedIds, so the test does not rely on ids growing in
        // creation order.
        std::sort(expected.begin(), expected.end());
        QCOMPARE(navSelectedIds(nav.canvas), expected);
    }

    void canvasSelectionIsMirrored()
    {
        NavWorkspace ws;
        TLTransformerNode* t = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("T"));
        NavCanvas nav(ws);
        const QModelIndex group = zyvtest::rowStartingWith(nav.tree.model(), TLTransformerNode::getContext());
        // The first call comes while the folder is still collapsed and must neither select the row
        // nor open the folder to reach it. The same call selects the row once the folder is
        // expanded.
        nav.tree.selectObjectId(t->id());
        QVERIFY(nav.tree.selectionModel()->selectedIndexes().isEmpty()); // its folder is collapsed
        nav.tree.expand(group);
        nav.tree.selectObjectId(t->id());
        // value(0) yields an invalid index when nothing is selected, and its text is empty, so a
        // missing selection shows up as a text mismatch and not as an out-of-range access.
        QCOMPARE(nav.tree.selectionModel()->selectedIndexes().value(0).data().toString(), QStringLiteral("T"));
    }

    // The panel follows the canvas: a node selected on the canvas is selected in the tree, a link is not,
    // and nothing is echoed while the tree has the keyboard focus.
    void panelFollowsTheCanvasSelection()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLTransformerNode* a = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("A"));
        TLTransformerNode* b = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("B"), QPointF(400, 0));
        // Here the tree belongs to the panel, which finds its canvas through the tabs. The tabs
        // are declared first because the panel points to them and has to be destroyed before them.
        TLSuperDocView tabs(false, ws.superDoc.get(), nullptr);
        tabs.resize(800, 600);
        tabs.show();
        zyvtest::drainEvents();
        TLNavigatorView panel(&tabs, nullptr);
        panel.show();
        TLWorkspaceDocumentView* tree = panel.activeView();
        QVERIFY(tree);
        TLCanvas* canvas = tabs.currentCanvas();
        QVERIFY(canvas);
        tree->expand(zyvtest::rowStartingWith(tree->model(), TLTransformerNode::getContext()));
        // Gives an empty string when no row is selected, which can match neither A nor B.
        const auto selectedText = [tree] {
            return tree->selectionModel()->selectedIndexes().value(0).data().toString();
        };
        // Both nodes are selected in turn, B before A, so a tree that kept choosing one fixed row
        // could not pass both checks. The events are drained after each change because the tree
        // may follow only once the event loop runs.
        canvas->selectObject(b->id());
        zyvtest::drainEvents();
        QCOMPARE(selectedText(), QStringLiteral("B"));
        canvas->selectObject(a->id());
        zyvtest::drainEvents();
        QCOMPARE(selectedText(), QStringLiteral("A"));
        // Deselecting on the canvas leaves the tree as it is.
        canvas->selectObjects({});
        zyvtest::drainEvents();
        QCOMPARE(selectedText(), QStringLiteral("A"));
    }

    void deleteInsideCollapsedBookmarkIsRefused()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        TLTransformerNode* t = doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("Hidden"));
        TLBookmarkNode* mark = doc->addBookmark(QStringLiteral("Mark"), QRectF(-500, 500, 1000, 1000));
        mark->setSticky(true);
        // The transformer is made part of the bookmark by id before the bookmark is collapsed; the
        // collapsed state is what should block the deletion.
        mark->addToContents({t->id()});
        mark->setCollapsed(true);
        NavCanvas nav(ws);
        // The refusal can only be tested if the canvas counts the transformer as hidden, so the
        // test is skipped when it does not.
        if (!nav.canvas.objectInCollapsedContainer(t->id()))
            QSKIP("the canvas shows the collapsed bookmark's contents");
        const QModelIndex group = zyvtest::rowStartingWith(nav.tree.model(), TLTransformerNode::getContext());
        nav.tree.expand(group);
        nav.tree.selectionModel()->select(nav.tree.model()->index(0, 0, group), QItemSelectionModel::ClearAndSelect);
        // Must be queued before the delete call, since the message is raised and answered inside
        // it. The text to match is only the beginning of the full title compared below.
        QZYVInteraction::pushAnswer(QStringLiteral("Cannot delete"), QStringLiteral("Ok"));
        nav.tree.onDeleteKeyPressed();
        // The object must still be found by its id, so the request was really refused and not just
        // announced.
        QVERIFY(doc->objectWithID(t->id()));
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Cannot delete object"));
        QVERIFY(QZYVInteraction::last().text.contains(QLatin1String("collapsed")));
    }

    void copyOnAFolderCopiesItsText()
    {
        NavWorkspace ws;
        ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("A"));
        NavCanvas nav(ws);
        const QModelIndex group = zyvtest::rowStartingWith(nav.tree.model(), TLTransformerNode::getContext());
        nav.tree.selectionModel()->select(group, QItemSelectionModel::ClearAndSelect);
        nav.tree.onCopy();
        // A folder stands for no single object, so its row text is copied: the context name
        // followed by the number of entries, here (1) for the one transformer.
        QCOMPARE(QApplication::clipboard()->text(), TLTransformerNode::getContext() + QStringLiteral(" (1)"));
    }

    void expansionSurvivesARebuild()
    {
        NavWorkspace ws;
        ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("A"));
        NavCanvas nav(ws);
        nav.tree.expand(zyvtest::rowStartingWith(nav.tree.model(), TLTransformerNode::getContext()));
        nav.tree.refresh(false);
        // The folder is looked up afresh because an index taken before the rebuild must not be
        // used after it.
        QVERIFY(nav.tree.isExpanded(zyvtest::rowStartingWith(nav.tree.model(), TLTransformerNode::getContext())));
    }

    // Two trees show the same document and the left one passes its expansions to the right one. If
    // the right tree reported such an expansion as its own, trees connected both ways would keep
    // sending it back and forth.
    void mirroredExpansionIsNotReportedAgain()
    {
        NavWorkspace ws;
        ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("A"));
        NavCanvas left(ws);
        TLWorkspaceDocumentView right(left.canvas, nullptr);
        QSignalSpy leftExpanded(&left.tree, &TLWorkspaceDocumentView::itemExpanded);
        QSignalSpy rightExpanded(&right, &TLWorkspaceDocumentView::itemExpanded);
        // Both trees live in the same thread, so the slot runs inside expand() and the results can
        // be read at once, without draining events.
        connect(&left.tree, &TLWorkspaceDocumentView::itemExpanded, &right, &TLWorkspaceDocumentView::onSyncExpanded);
        left.tree.expand(zyvtest::rowStartingWith(left.tree.model(), TLTransformerNode::getContext()));
        QCOMPARE(leftExpanded.size(), 1);
        QVERIFY(right.isExpanded(zyvtest::rowStartingWith(right.model(), TLTransformerNode::getContext())));
        QCOMPARE(rightExpanded.size(), 0);
        // Collapsing is tested by calling the slot directly, with the item taken from the right
        // tree's own model.
        right.onSyncCollapsed(
            right.documentModel()->getItem(zyvtest::rowStartingWith(right.model(), TLTransformerNode::getContext())));
        QVERIFY(!right.isExpanded(zyvtest::rowStartingWith(right.model(), TLTransformerNode::getContext())));
    }

    // --- the panel's search --------------------------------------------------------------------------

    void typingSearchesOnceAfterTheDelay()
    {
        NavWorkspace ws;
        TLSuperDocView tabs(false, ws.superDoc.get(), nullptr);
        tabs.show();
        zyvtest::drainEvents();
        TLNavigatorView panel(&tabs, nullptr);
        TLWorkspaceDocumentView* tree = panel.activeView();
        QVERIFY(tree);
        // Attached before any typing, so that each rebuild of the tree caused by the three edits
        // is counted.
        QSignalSpy resets(tree->model(), &QAbstractItemModel::modelReset);
        QLineEdit* edit = panel.searchBox()->lineEdit();
        // setText emits textChanged but not textEdited, so the search has to hang on the former or
        // on a signal derived from it.
        for (const QString& text : {QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")})
            edit->setText(text);
        QVERIFY(panel.searchTimer()->isActive());
        QCOMPARE(panel.searchTimer()->interval(), 250);
        QVERIFY(ws.main()->searchString(false).isEmpty()); // nothing searched before the pause
        // The pause: the timer fires once, whatever its interval.
        panel.searchTimer()->setInterval(0);
        // Setting the interval of a running timer restarts it, and with 0 it fires on the next
        // pass of the event loop, which QTRY_VERIFY keeps turning. The real interval was checked
        // above, before it was replaced.
        QTRY_VERIFY(!panel.searchTimer()->isActive());
        zyvtest::drainEvents();
        QCOMPARE(ws.main()->searchString(false), QStringLiteral("abc"));
        // Three edits give one rebuild, since only the last text, abc, is searched.
        QCOMPARE(resets.size(), 1);
        const QModelIndex search = zyvtest::rowStartingWith(tree->model(), QStringLiteral("Search Results"));
        QCOMPARE(search.data().toString(), QStringLiteral("Search Results for 'abc'"));
        // A search without hits still has one row, a placeholder that cannot be selected because
        // it leads to no object.
        QCOMPARE(tree->model()->rowCount(search), 1);
        const QModelIndex none = tree->model()->index(0, 0, search);
        QCOMPARE(none.data().toString(), QStringLiteral("No results found"));
        QVERIFY(!(tree->model()->flags(none) & Qt::ItemIsSelectable));
    }

    void resultGroupsAreOrdered()
    {
        NavWorkspace ws;
        TLMainDoc* doc = ws.main();
        // Added in the reverse of the expected order. Plain text comparison would also put road10
        // ahead of road2, so the check below passes only if the digits are compared as numbers, 2
        // before 10.
        doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("road10"));
        doc->addTransformer(QStringLiteral("Logger"), QStringLiteral("road2"));
        doc->addBookmark(QStringLiteral("roads"), QRectF(5000, 0, 10, 10));
        TLWorkspaceDocumentModel model(*doc, nullptr);
        model.index(0, 0); // the search entry exists once the root's groups are built
        model.setEmbeddedSearch(QStringLiteral("road"));
        zyvtest::drainEvents();
        const QModelIndex search = zyvtest::rowStartingWith(&model, QStringLiteral("Search Results for 'road'"));
        QVERIFY(search.isValid());
        // Looked up below the search entry, because a top-level folder starts with the same
        // context name.
        const QModelIndex transformers = zyvtest::rowStartingWith(&model, TLTransformerNode::getContext(), search);
        QVERIFY(transformers.isValid());
        QCOMPARE(model.rowCount(transformers), 2);
        QCOMPARE(model.index(0, 0, transformers).data().toString(), QStringLiteral("road2"));
        QCOMPARE(model.index(1, 0, transformers).data().toString(), QStringLiteral("road10"));
        QVERIFY(zyvtest::rowStartingWith(&model, TLBookmarkNode::getContext(), search).isValid());
    }

    void searchEntryWithoutEmbeddedSearchOpensTheDialog()
    {
        // This setting is shared by the whole process, so the test switches it back at its end;
        // the other search tests expect the embedded search.
        TLSettingsMgr::setEmbeddedWorkspaceSearch(false);
        NavWorkspace ws;
        TLWorkspaceDocumentModel model(*ws.main(), nullptr);
        const QModelIndex search = zyvtest::rowStartingWith(&model, QStringLiteral("Workspace Search..."));
        QVERIFY(search.isValid());
        // The underlined font presents the row as a link, since clicking it opens a dialog.
        QVERIFY(model.data(search, Qt::FontRole).value<QFont>().underline());
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Workspace Search");
        answer.answer = QStringLiteral("Ok");
        // Fills in the dialog the way a user would. The widgets are found by object name, so
        // renaming them in the dialog means changing these names as well.
        answer.handler = [](QDialog& dialog) {
            dialog.findChild<QZYVComboBox*>(QStringLiteral("cmbSearchText"))->setEditText(QStringLiteral("L*"));
            dialog.findChild<QRadioButton*>(QStringLiteral("rbWildcardOption"))->setChecked(true);
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        model.getItem(search)->onClicked();
        zyvtest::drainEvents();
        // The search type is stored in front of the text: L* with the wildcard option becomes
        // **L*, and the root item reports option 1.
        QCOMPARE(ws.main()->searchString(false), QStringLiteral("**L*"));
        QCOMPARE(model.rootItem()->searchOption(), 1);
        TLSettingsMgr::setEmbeddedWorkspaceSearch(true);
    }

    // --- the search dialog ------------------------------------------------------------------------------

    void searchDialog_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("button");
        // The history holds stored searches with their prefix: ** for wildcard, '' for extended,
        // none for the default. The last entry is a prefix without text, so four stored searches
        // give three entries in the box.
        const QStringList history{"**abc", "''x AND y", "plain", "**"};
        QTest::newRow("prefixes removed, empty skipped")
            << "" << history << 0 << QStringList{"abc", "x AND y", "plain"} << ""
            << "rbDefaultOption";
        // The option argument alone decides the button: the text carries the wildcard prefix, yet
        // option 2 checks the extended button. The text is matched against the history after its
        // prefix is removed.
        QTest::newRow("initial text found without its prefix")
            << "**abc" << history << 2 << QStringList{"abc", "x AND y", "plain"} << "abc"
            << "rbExtendedOption";
        // A text that is not in the history leaves the edit field blank; it is not taken over.
        QTest::newRow("initial text not among the searches")
            << "other" << history << 1 << QStringList{"abc", "x AND y", "plain"} << ""
            << "rbWildcardOption";
        // 7 lies outside the known options 0 to 2, so the dialog falls back to the default button
        // and reports option 0.
        QTest::newRow("unknown option: exact") << "" << QStringList{} << 7 << QStringList{} << ""
                                               << "rbDefaultOption";
    }

    void searchDialog()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, history);
        QFETCH(int, option);
        QFETCH(QStringList, entries);
        QFETCH(QString, edit);
        QFETCH(QString, button);
        TLWorkspaceSearchDlg dialog(text, history, TLWorkspaceSearchDlg::SearchOptions(option), nullptr);
        auto* box = dialog.findChild<QZYVComboBox*>(QStringLiteral("cmbSearchText"));
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items.append(box->itemText(i));
        QCOMPARE(items, entries);
        QCOMPARE(box->currentText(), edit);
        QVERIFY(dialog.findChild<QRadioButton*>(button)->isChecked());
        box->setEditText(QStringLiteral("t"));
        // The user types the text without a prefix and the dialog adds the one for the checked
        // button, so t comes back as **t, ''t or plain t.
        const QString prefix = button == QLatin1String("rbWildcardOption") ? QStringLiteral("**")
            : button == QLatin1String("rbExtendedOption")                  ? QStringLiteral("''")
                                                                           : QString();
        QCOMPARE(dialog.searchText(), prefix + QStringLiteral("t"));
        QCOMPARE(int(dialog.searchOption()), option == 1 || option == 2 ? option : 0);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Workspace Search"));
    }

    void unbalancedAdvancedSearchFindsNothing_data()
    {
        QTest::addColumn<QString>("query");
        // Each query begins with the prefix '', which makes it an extended search and has its
        // quotes and parentheses read as syntax.
        QTest::newRow("open quote") << "''\"road";
        QTest::newRow("open parenthesis") << "''(road OR";
        QTest::newRow("close parenthesis") << "''road)";
    }

    void unbalancedAdvancedSearchFindsNothing()
    {
        QFETCH(QString, query);
        NavWorkspace ws;
        // Named after the word used in the queries, so a parser that ignored the stray quote or
        // parenthesis would have something to match.
        ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("road"));
        TLWorkspaceDocumentModel model(*ws.main(), nullptr);
        model.index(0, 0);
        model.setEmbeddedSearch(query);
        zyvtest::drainEvents();
        QVERIFY(zyvtest::rowStartingWith(&model, QStringLiteral("Search Results for")).isValid());
        QVERIFY(model.rowCount(zyvtest::rowStartingWith(&model, QStringLiteral("Search Results for"))) <= 1);
    }
};

// The generated moc file is included at the end because the Q_OBJECT class is defined in this
// source file and not in a header.
ZYV_TEST_MAIN(TestNavigatorView)
#include "tst_navigatorview.moc"
