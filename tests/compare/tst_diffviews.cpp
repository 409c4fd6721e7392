// The comparison views: the tab widget's tabs and titles, the side headers, the tab bar's colours,
// the change count, the canvases' highlights and the summary model's tree.
#include "zyvtest.h"

#include "comparefixture.h"

#include "compare/superdocumentdiff.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldiffcopytoleftaction.h"
#include "compare/tldifffilteraction.h"
#include "compare/tldiffopennavigatoraction.h"
#include "compare/tldiffresolvedaction.h"
#include "compare/tldiffsyncnavigationaction.h"
#include "widgets/qzyvdialog.h"
#include "compare/tldiffsuperdocview.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "compare/tldiffheader.h"
#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsplitsuperdocview.h"
#include "compare/tldiffsummarymodel.h"
#include "compare/tldiffsummaryview.h"
#include "compare/tldiffsuperdocumentview.h"
#include "compare/tldiffswapworkspacesaction.h"
#include "compare/tldifftabbar.h"
#include "compare/tldifftabwidget.h"
#include "compare/tldifftoolbar.h"
#include "compare/tldiffview.h"
#include "resources/qzyvthemesettings.h"
#include "document/documentcontroller.h"
#include "wsmodel/workspaceloader.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"

#include "app/tlapp.h"
#include "prompter/qzyvfileparameter.h"
#include "widgets/qzyvrecentfilemanager.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>

using namespace comparefixture;
namespace diff = ui::wksp::diff;

namespace {

// The tests name theme keys rather than fixed colours, so an expected colour is whatever the
// current theme holds under that key. A change to the theme's values alone therefore breaks
// nothing here.
QColor dvTheme(const char* key)
{
    return QZYVThemeSettings::instance()->themeValue(QString::fromLatin1(key)).toQColor();
}

} // namespace

// Qt Test runs a slot whose name ends in _data first, and then calls the slot of the same name
// once for each row. Tests that compare get their documents from controlledPair, whose callback
// edits the sides before the result is computed: s.before is the left document, s.after the right,
// and s.b() and s.a() are their main documents. The pair is declared before the widgets and models
// that are given references into it, so it is destroyed after them. Keep that order.
class TestDiffViews : public QObject
{
    Q_OBJECT

private slots:
    // A changed custom transformer's tab is filled with its change's colour on the side where it
    // exists; the first tab with the main document's changes; otherwise no colour at all.
    void tabBarColours_data()
    {
        // The edit column picks what the callback below does: 0 leaves both sides alike, 1 adds a
        // custom transformer on the left, 2 adds one on the right, 3 changes a parameter in the
        // right main document. An empty fill means that the bar must return no colour at all, not
        // an invalid one.
        QTest::addColumn<int>("edit");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("fill");
        QTest::newRow("no difference, first tab") << 0 << "Main" << 0 << "";
        QTest::newRow("no difference, custom transformer") << 0 << "Shared" << 1 << "";
        QTest::newRow("left only") << 1 << "OnlyLeft" << 1 << "diffDeletedTabColour";
        QTest::newRow("right only") << 2 << "OnlyRight" << 1 << "diffAddedTabColour";
        QTest::newRow("main document changed, first tab") << 3 << "Main" << 0 << "diffModifiedTabColour";
        QTest::newRow("main document changed, unchanged custom transformer") << 3 << "Shared" << 1 << "";
        // This uses the same edit and title as the row that expects diffModifiedTabColour at index
        // 0, so the index alone accounts for the missing colour.
        QTest::newRow("negative index") << 3 << "Main" << -1 << "";
    }
    void tabBarColours()
    {
        QFETCH(int, edit);
        QFETCH(QString, title);
        QFETCH(int, index);
        QFETCH(QString, fill);
        // Edit 0 matches no branch and leaves the sides identical. same() finds the counterpart of
        // a node in the given document, so the parameter is changed on the right side only.
        auto pair = controlledPair([edit, this](const Sides& s, const Network& n) {
            if (edit == 1)
                s.before->createSubDocument(QStringLiteral("OnlyLeft"));
            else if (edit == 2)
                s.after->createSubDocument(QStringLiteral("OnlyRight"));
            else if (edit == 3)
                same(s.a(), n.sort)->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        });
        TLDiffTabBar bar(*pair->result, nullptr);
        // The titled tab has to end up at the index being asked about. For index 1 a "Main" tab
        // goes in first and the title lands at 1; for 0 and -1 the title is the only tab, at 0.
        if (index == 1)
            bar.addTab(QStringLiteral("Main"));
        bar.addTab(title);
        // Fill and text colour come and go together: a tab without a fill must not get the card
        // text colour either.
        if (fill.isEmpty()) {
            QVERIFY(!bar.getFillColour(index));
            QVERIFY(!bar.getTabTextColour(index));
            return;
        }
        // toLatin1() returns a temporary that lives until the end of the full expression, so
        // constData() is still valid during the lookup. Keeping the pointer in a variable first
        // would leave it dangling.
        QCOMPARE(bar.getFillColour(index), std::optional<QColor>(dvTheme(fill.toLatin1().constData())));
        QCOMPARE(bar.getTabTextColour(index), std::optional<QColor>(dvTheme("diffCardTextColour")));
    }

    // "Compare" by default, else "<*>left vs. right", the star when the left side has edits.
    void tabTitles_data()
    {
        QTest::addColumn<bool>("useDefault");
        QTest::addColumn<bool>("leftModified");
        QTest::addColumn<QString>("text");
        QTest::newRow("default title") << true << false << "Compare";
        QTest::newRow("default title, edited left") << true << true << "Compare";
        QTest::newRow("titles") << false << false << "Mine vs. Yours";
        QTest::newRow("titles, edited left") << false << true << "*Mine vs. Yours";
    }
    void tabTitles()
    {
        QFETCH(bool, useDefault);
        QFETCH(bool, leftModified);
        QFETCH(QString, text);
        auto pair = controlledPair({});
        // Only the modified flag is raised, with no operation executed, and the comparison result
        // already exists by then. The star thus depends on the flag of the left document's stack
        // and not on any difference found.
        if (leftModified)
            pair->sides.before->operationStack().setModified(true);
        // A two-way comparison has no base, so this one empty optional is passed for both
        // comparisons against it.
        const std::optional<diff::SuperDocumentDiff> none;
        TLDiffTabWidget tabs(nullptr);
        tabs.setConfig(*pair->sides.before, *pair->sides.after, QStringLiteral("Mine"), QStringLiteral("Yours"),
                       QStringLiteral("Mine"), QStringLiteral("Yours"), *pair->result, std::nullopt, std::nullopt,
                       std::nullopt, none, none, useDefault);
        // This is the tab widget's own show(), the step that builds the views:
        // viewStateAcrossRebuild calls it a second time, without a new setConfig, to get new
        // sub-views. The tabs are therefore checked only after it.
        tabs.show();
        QCOMPARE(tabs.count(), 1);
        QCOMPARE(tabs.tabText(0), text);
        QCOMPARE(tabs.objectName(), QStringLiteral("CompareTabView"));
        QVERIFY(tabs.currentView());
        // With one tab only index 0 is valid. An index past the end and a negative one both give
        // null instead of falling back to the current view.
        QVERIFY(!tabs.diffView(1));
        QVERIFY(!tabs.diffView(-1));
    }

    // A three-way merge: left against right, base against left, base against right; a rebuild
    // keeps the tabs, their texts and their views' splitters, and only sets the headers again.
    void threeWayTabs()
    {
        auto pair = controlledPair({});
        // The base network is written to text and read back, and the comparisons use the loaded
        // baseDoc, not the document it was built in.
        TLSuperDoc base;
        buildNetwork(base);
        const QByteArray text = textOf(base);
        std::unique_ptr<TLSuperDoc> baseDoc = load(text);
        // SuperDocumentDiff is a variant, and std::in_place constructs it inside the optional
        // directly from the Workspace. The base is the first argument both times, which makes it
        // the left side of the second and third tabs.
        const std::optional<diff::SuperDocumentDiff> toLeft(std::in_place, diff::Workspace(*baseDoc, *pair->sides.before));
        const std::optional<diff::SuperDocumentDiff> toRight(std::in_place,
                                                             diff::Workspace(*baseDoc, *pair->sides.after));
        TLDiffTabWidget tabs(nullptr);
        TLSuperDoc& leftDoc = *pair->sides.before;
        TLSuperDoc& rightDoc = *pair->sides.after;
        const diff::SuperDocumentDiff& leftToRight = *pair->result;
        // The left title is the only argument that differs between the two calls. The fifth
        // argument stays "Ours", so after the second call "Renamed" must appear in the left header
        // while the first tab still reads "Ours vs. Theirs".
        const auto configure = [&](const QString& leftTitle) {
            tabs.setConfig(leftDoc, rightDoc, leftTitle, QStringLiteral("Theirs"),
                           QStringLiteral("Ours"), QStringLiteral("Theirs"), leftToRight, std::ref(*baseDoc),
                           QStringLiteral("Base"), QStringLiteral("Base"), toLeft, toRight, false);
        };
        configure(QStringLiteral("Ours"));
        tabs.show();
        QCOMPARE(tabs.count(), 3);
        QCOMPARE(tabs.tabText(0), QStringLiteral("Ours vs. Theirs"));
        QCOMPARE(tabs.tabText(1), QStringLiteral("Base vs. Ours"));
        QCOMPARE(tabs.tabText(2), QStringLiteral("Base vs. Theirs"));
        // The base tabs are read-only on both sides; only the first offers "Copy to Left".
        QVERIFY(tabs.diffView(1)->superDocView()->splitView()->leftHeader()->isReadOnly());
        QVERIFY(!tabs.diffView(0)->superDocView()->splitView()->leftHeader()->isReadOnly());
        // Swapping is off for the whole merge, even on this first tab, whose left side is
        // editable. The tooltip has to give the reason, because the button itself stays in place.
        QVERIFY(!tabs.diffView(0)->superDocView()->swapAction()->isEnabled());
        QCOMPARE(tabs.diffView(0)->superDocView()->swapAction()->toolTip(),
                 QStringLiteral("Workspace swap unavailable in 3-way merge"));
        // "Resolved" stands on the canvas tool bar of a merge and ends it through the tab widget.
        TLDiffSuperDocumentView* merge = tabs.diffView(0)->superDocView();
        QVERIFY(merge->splitView()->canvasToolBar()->actions().contains(merge->resolvedAction()));
        // The spy listens to the tab widget rather than to the view, which proves that the signal
        // is relayed. Exactly one signal is expected, so an action connected twice would fail here
        // as well.
        QSignalSpy resolved(&tabs, &TLDiffTabWidget::confirmResolved);
        merge->resolvedAction()->trigger();
        QCOMPARE(resolved.count(), 1);

        // Both pointers are taken before the rebuild. The splitter must be the same object
        // afterwards, while the inner view must be a new one. From then on oldView serves only as
        // an address to compare, because the rebuild may have deleted it; don't call anything
        // through it.
        QSplitter* splitter = tabs.diffView(0)->splitter();
        TLDiffSuperDocumentView* oldView = tabs.diffView(0)->superDocView();
        configure(QStringLiteral("Renamed"));
        tabs.show();
        QCOMPARE(tabs.count(), 3);
        QCOMPARE(tabs.tabText(0), QStringLiteral("Ours vs. Theirs"));
        QCOMPARE(tabs.diffView(0)->splitter(), splitter);
        QVERIFY(tabs.diffView(0)->superDocView() != oldView);
        QVERIFY(tabs.diffView(0)->superDocView()->splitView()->leftHeader()->titleLabel()->text().contains(
            QStringLiteral("Renamed")));
        tabs.deleteTabs();
        QCOMPARE(tabs.count(), 0);
        QVERIFY(!tabs.currentView());
    }

    // A two-way comparison: no "Resolved"; a changed path on a header restarts the comparison
    // through the tab widget with both current paths; the filter action follows its dialog.
    void twoWayChrome()
    {
        auto pair = controlledPair({});
        const std::optional<diff::SuperDocumentDiff> none;
        TLDiffTabWidget tabs(nullptr);
        tabs.setConfig(*pair->sides.before, *pair->sides.after, QString(), QString(), QString(), QString(),
                       *pair->result, std::nullopt, std::nullopt, std::nullopt, none, none, true);
        tabs.show();
        TLDiffSuperDocumentView* view = tabs.currentView()->superDocView();
        QVERIFY(!view->splitView()->canvasToolBar()->actions().contains(view->resolvedAction()));
        // In contrast to the merge above, swapping is available here. The navigator and
        // synchronised navigation start switched on in a new view.
        QVERIFY(view->swapAction()->isEnabled());
        QVERIFY(view->navigatorAction()->isChecked());
        QVERIFY(view->syncAction()->isChecked());

        QSignalSpy docs(&tabs, &TLDiffTabWidget::comparisonDocsChanged);
        view->splitView()->rightHeader()->setDocPath(QStringLiteral("/tmp/other.zqw"));
        // A header reports a new path only from the event loop, as headerPath checks, so the count
        // would still be 0 without this drain.
        zyvtest::drainEvents();
        QCOMPARE(docs.count(), 1);
        QCOMPARE(docs.first().at(0).toString(), view->splitView()->leftHeader()->docPath());
        QCOMPARE(docs.first().at(1).toString(), QStringLiteral("/tmp/other.zqw"));

        // The action and its dialog follow each other in both directions. Checking the action
        // opens the dialog, and a dialog that closes itself must uncheck the action; otherwise the
        // next click would merely uncheck it and the user would need a second one to open the
        // dialog again.
        TLDiffFilterAction* filter = view->filterAction();
        QZYVDialog* dialog = tabs.currentView()->filterDialog();
        filter->setChecked(true);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Filter Changes"));
        dialog->reject(); // closed by the dialog itself
        QVERIFY(!filter->isChecked());
        QVERIFY(!dialog->isVisible());
        // The argument is the number of filters switched on. With all of them on nothing is hidden
        // and the default icon is used; a smaller number, here 3, gives the icon that marks
        // filtering as active.
        filter->updateIcon(TLDiffFilterAction::kMaxNumFilters);
        QCOMPARE(filter->iconKey(), QStringLiteral(":/images/filter_default.svg"));
        filter->updateIcon(3);
        QCOMPARE(filter->iconKey(), QStringLiteral(":/images/filter_on.svg"));
    }

    // Bold title; a read-only side adds a smaller "read-only" unless its title says so already.
    void headerTitles_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("suffix");
        QTest::newRow("editable") << "Editable" << false << false;
        QTest::newRow("read-only title") << "Read-Only" << true << false;
        QTest::newRow("read-only title, other case") << "READ-ONLY" << true << false;
        QTest::newRow("theirs") << "Theirs" << true << true;
        QTest::newRow("base") << "Base" << true << true;
        QTest::newRow("ours") << "Ours" << false << false;
    }
    void headerTitles()
    {
        QFETCH(QString, title);
        QFETCH(bool, readOnly);
        QFETCH(bool, suffix);
        TLDiffHeader header(title, QStringLiteral("/tmp/a.zqw"), readOnly, false, nullptr);
        const QString text = header.titleLabel()->text();
        QVERIFY(text.contains(QStringLiteral("font-weight: bold")));
        // The closing and opening brackets around the title make sure that it is the complete text
        // of its span and not part of a longer one.
        QVERIFY(text.contains(QStringLiteral(">") + title + QStringLiteral("</span>")));
        // The suffix is recognised by the space after the bracket. The title "Read-Only" produces
        // ">Read-Only</span>", with no space and in another case, so it can't be mistaken for the
        // suffix.
        QCOMPARE(text.contains(QStringLiteral("> read-only</span>")), suffix);
        QCOMPARE(header.titleLabel()->objectName(), QStringLiteral("DOC_PATH"));
    }

    // A path set on a header is signalled once, after control returns to the event loop; in a
    // three-way merge the path cannot be changed.
    void headerPath()
    {
        // The third argument makes the side read-only and the fourth marks a three-way merge. The
        // first header is a plain editable one, and the second differs from it in the merge flag,
        // which alone is enough to lock the path.
        TLDiffHeader header(QStringLiteral("Editable"), QStringLiteral("/tmp/a.zqw"), false, false, nullptr);
        QSignalSpy changed(&header, &TLDiffHeader::docPathChanged);
        header.setDocPath(QStringLiteral("/tmp/b.zqw"));
        // Nothing may be emitted while setDocPath is still running. A receiver that restarts the
        // comparison and replaces the header would otherwise do so underneath the header's own
        // call.
        QCOMPARE(changed.count(), 0);
        zyvtest::drainEvents();
        QCOMPARE(changed.count(), 1);
        QCOMPARE(header.docPath(), QStringLiteral("/tmp/b.zqw"));

        TLDiffHeader merge(QStringLiteral("Ours"), QStringLiteral("/tmp/a.zqw"), false, true, nullptr);
        QVERIFY(!merge.pathEdit()->isEnabled());
        QCOMPARE(merge.pathEdit()->toolTip(), QStringLiteral("Selecting files unavailable in 3-way merge"));
    }

    // The path is the parameter library's file field: its own caption hidden, only files of the
    // compared kind offered (recent ones too), and a typed path reported once, when the typing ends.
    void headerPathField()
    {
        QTemporaryDir dir;
        TLApp app;
        // Recent files that are already in the list would show up in the drop-down and upset the
        // count of one below.
        app.recentFileManager()->clear();
        const QString other = dir.filePath(QStringLiteral("other.zqw"));
        const QString custom = dir.filePath(QStringLiteral("custom.zqx"));
        for (const QString& path : {other, custom}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            app.recentFileManager()->addRecentFile(path);
        }
        TLDiffHeader header(QStringLiteral("Editable"), dir.filePath(QStringLiteral("a.zqw")), false, false, nullptr);
        auto* field = qobject_cast<QZYVFileParameter*>(header.pathParameter());
        QVERIFY(field);
        QCOMPARE(field->objectName(), QStringLiteral("DOC_PATH"));
        QVERIFY(field->label() && field->label()->isHidden());
        QCOMPARE(field->fileFilter(), QStringLiteral("Compatible ZYV Trellan Files (*.zqw)"));
        QVERIFY(field->choiceBox());
        // Two files were added to the recent list, but only the .zqw one passes the filter. The
        // header's own a.zqw is neither created nor added, so it contributes no entry, and yet
        // docPath() returns it.
        QCOMPARE(field->choiceBox()->count(), 1);
        QCOMPARE(field->choiceBox()->itemData(0).toString(), other);
        QCOMPARE(header.docPath(), dir.filePath(QStringLiteral("a.zqw")));

        QSignalSpy changed(&header, &TLDiffHeader::docPathChanged);
        QLineEdit* edit = header.pathEdit();
        // The field already holds a.zqw. Selecting everything first lets the typed characters
        // replace that path instead of being inserted into it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("/w/typed.zqw"));
        zyvtest::drainEvents();
        // While typing goes on, docPath() already follows the text but no change is announced, so
        // a comparison doesn't restart at each key.
        QCOMPARE(changed.count(), 0);
        QCOMPARE(header.docPath(), QStringLiteral("/w/typed.zqw"));
        // Key clicks alone don't end the editing: QLineEdit emits this signal on Return or when
        // the focus leaves, and neither happens here. It is emitted by hand for that reason.
        emit edit->editingFinished();
        zyvtest::drainEvents();
        QCOMPARE(changed.count(), 1);

        // A recent file picked from the drop-down counts at once.
        emit field->choiceBox()->activated(0);
        zyvtest::drainEvents();
        // QComboBox emits activated when the user picks an entry and not when code changes the
        // index, so the pick is imitated by emitting the signal. Entry 0 is other.zqw, and the
        // count goes from 1 to 2 without editingFinished.
        QCOMPARE(changed.count(), 2);
        QCOMPARE(header.docPath(), other);
    }

    void totalChanges_data()
    {
        // The columns follow the argument order of updateTotalChanges, total before shown, while
        // the label prints them the other way round: a total of 12 with 3 shown reads "3/12".
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << 0 << "0/0\nChanges";
        QTest::newRow("all shown") << 2 << 2 << "2/2\nChanges";
        QTest::newRow("some filtered") << 12 << 3 << "3/12\nChanges";
    }
    void totalChanges()
    {
        QFETCH(int, total);
        QFETCH(int, shown);
        QFETCH(QString, text);
        TLDiffToolBar bar(TLDiffToolBar::CanvasToolBar, nullptr);
        bar.addTotalChanges();
        // The label reads 0/0 before any update, so the row with no changes can't tell an update
        // from none; the other two rows do.
        QCOMPARE(bar.totalChangesLabel()->text(), QStringLiteral("0/0\nChanges"));
        bar.updateTotalChanges(total, shown);
        QCOMPARE(bar.totalChangesLabel()->objectName(), QStringLiteral("lblTotalChanges"));
        QCOMPARE(bar.totalChangesLabel()->text(), text);
    }

    // One added and one modified transformer: the comparison tab counts two changes, titles its
    // sides "Editable" and "Read-Only" and, once shown, highlights them on the canvases and
    // records the comparison state on the objects; an unchanged object keeps state 0.
    void viewOfAComparison()
    {
        // All three pointers are set inside the callback and refer to nodes of the right document,
        // which the pair keeps alive. Their counterparts on the left are looked up with same().
        TLTransformerNode* added = nullptr;
        TLTransformerNode* modified = nullptr;
        TLTransformerNode* unchanged = nullptr;
        auto pair = controlledPair([&](const Sides& s, const Network& n) {
            added = s.a().addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra"));
            modified = same(s.a(), n.sort);
            modified->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
            unchanged = same(s.a(), n.fix);
        });
        TLDiffView view(*pair->sides.before, *pair->sides.after, QStringLiteral("Left"), QStringLiteral("Right"),
                        *pair->result, false, false, false);
        view.resize(1200, 800);
        view.show();
        // The canvases are highlighted once they are shown, so the window has to be exposed before
        // the checks on styling.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        TLDiffSplitSuperDocView* split = view.superDocView()->splitView();
        QCOMPARE(split->canvasToolBar()->totalChangesLabel()->text(), QStringLiteral("2/2\nChanges"));
        // The headers don't show "Left" and "Right" as passed to the constructor. Although no
        // read-only flag is set, the right side is still titled "Read-Only", since changes are
        // only ever copied to the left.
        QVERIFY(split->leftHeader()->titleLabel()->text().contains(QStringLiteral(">Editable</span>")));
        QVERIFY(split->rightHeader()->titleLabel()->text().contains(QStringLiteral(">Read-Only</span>")));
        QVERIFY(!view.summaryView()->leftIdenticalLabel()->isVisible());

        auto* right = qobject_cast<TLDiffCanvas*>(split->rightView()->currentCanvas());
        auto* left = qobject_cast<TLDiffCanvas*>(split->leftView()->currentCanvas());
        QVERIFY(right && left);
        // Styling may finish after the window is exposed. The comparison states and highlights
        // below are read only once both canvases report it; reading them earlier could find no
        // state at all.
        QTRY_VERIFY(right->isStyled() && left->isStyled());
        TLDoc& after = pair->sides.a();
        TLDoc& before = pair->sides.b();
        QCOMPARE(after.objectDiffType(added->objectID()), int(TLObjProps::DiffAdded));
        QCOMPARE(after.objectDiffType(modified->objectID()), int(TLObjProps::DiffModified));
        // Object ids are taken from the document that is asked, so the left one is queried with
        // the id of the left counterpart and not with that of the right node.
        QCOMPARE(before.objectDiffType(same(before, modified)->objectID()), int(TLObjProps::DiffModified));
        QCOMPARE(after.objectDiffType(unchanged->objectID()), int(TLObjProps::DiffNone));
        // Only a read-only canvas offers the property view of an unchanged object.
        QVERIFY(right->hasPropertyView(unchanged->objectID()));
        // The left canvas is editable. An unchanged node has no property view there, although the
        // same node has one on the right, while a modified node has one on the left as well.
        QVERIFY(!left->hasPropertyView(same(before, unchanged)->objectID()));
        QVERIFY(left->hasPropertyView(same(before, modified)->objectID()));
        QVERIFY(!left->hasPropertyView(987654321));

        // The items carry the comparison highlight of their change.
        const auto highlights = [](TLCanvas* canvas, TLObjectID id) {
            // A missing item and an item without highlight both give an empty list. The checks
            // below compare the whole stack, so a highlight pushed twice fails just as a missing
            // one does.
            TLGraphicsItem* item = canvas->sceneController()->graphicsItemForID(id);
            TLTopLevelGraphicsItem* top = item ? item->topLevelCanvasItem() : nullptr;
            return top ? top->highlightStack() : QList<TLObjProps::HighlightType>();
        };
        QCOMPARE(highlights(right, added->objectID()), QList<TLObjProps::HighlightType>{TLObjProps::DiffAddition});
        QCOMPARE(highlights(right, modified->objectID()),
                 QList<TLObjProps::HighlightType>{TLObjProps::DiffModification});
        QCOMPARE(highlights(left, same(before, modified)->objectID()),
                 QList<TLObjProps::HighlightType>{TLObjProps::DiffModification});
        QVERIFY(highlights(right, unchanged->objectID()).isEmpty());

        // Filtering the modified transformer out dims it and keeps its state; back in, it is
        // highlighted as modified again.
        right->updateFilteredObjects({modified->objectID(), unchanged->objectID()}, {});
        // The first argument lists the objects filtered out and the second those that come back.
        // The dimmed highlight replaces the normal one, so the stack still holds one entry. The
        // comparison state is kept apart from the highlight and does not change, and an unchanged
        // object in the list gains neither.
        QCOMPARE(highlights(right, modified->objectID()),
                 QList<TLObjProps::HighlightType>{TLObjProps::DiffModificationFiltered});
        QCOMPARE(after.objectDiffType(modified->objectID()), int(TLObjProps::DiffModified));
        QCOMPARE(after.objectDiffType(unchanged->objectID()), int(TLObjProps::DiffNone));
        QVERIFY(highlights(right, unchanged->objectID()).isEmpty());
        right->updateFilteredObjects({}, {modified->objectID()});
        QCOMPARE(highlights(right, modified->objectID()),
                 QList<TLObjProps::HighlightType>{TLObjProps::DiffModification});

        // Shown again, the canvas does not highlight a second time.
        right->hide();
        right->show();
        QCOMPARE(highlights(right, added->objectID()), QList<TLObjProps::HighlightType>{TLObjProps::DiffAddition});
    }

    // A comparison without differences shows the identical labels and counts nothing.
    void identicalComparison()
    {
        auto pair = controlledPair({});
        TLDiffView view(*pair->sides.before, *pair->sides.after, QString(), QString(), *pair->result, false, false,
                        false);
        view.show();
        TLDiffSplitSummaryView* summary = view.summaryView();
        // isVisible() is true only when all parents are visible too, so the view has to be shown
        // first. viewOfAComparison checks the opposite case.
        QVERIFY(summary->leftIdenticalLabel()->isVisible());
        // The comparison stops at the start of the link, so the text can point to another page
        // without breaking this test.
        QVERIFY(summary->leftIdenticalLabel()->text().startsWith(
            QStringLiteral("No changes found. For more information on what is compared, see <a href=")));
        QCOMPARE(view.superDocView()->splitView()->canvasToolBar()->totalChangesLabel()->text(),
                 QStringLiteral("0/0\nChanges"));
        QVERIFY(!summary->copyAction()->isEnabled());
        QCOMPARE(summary->copyAction()->toolTip(), QStringLiteral("Select at least one change to perform \"Copy to Left\"."));
    }

    // A canvas selection is saved with the view and back after the rebuild of a re-comparison;
    // compared again with the sides exchanged, the left selection goes to the right.
    void viewStateAcrossRebuild_data()
    {
        QTest::addColumn<bool>("exchange");
        QTest::newRow("same sides") << false;
        QTest::newRow("sides exchanged") << true;
    }
    void viewStateAcrossRebuild()
    {
        QFETCH(bool, exchange);
        TLTransformerNode* extra = nullptr;
        auto pair = controlledPair([&](const Sides& s, const Network&) {
            // The new node exists on the right only. Selecting it can't select anything on the
            // left, which is why one saved selection is expected to be empty below.
            extra = s.a().addTransformer(QStringLiteral("Sorter"), QStringLiteral("Extra"));
        });
        const std::optional<diff::SuperDocumentDiff> none;
        TLDiffTabWidget tabs(nullptr);
        tabs.setConfig(*pair->sides.before, *pair->sides.after, QString(), QString(), QString(), QString(),
                       *pair->result, std::nullopt, std::nullopt, std::nullopt, none, none, true);
        tabs.show();
        tabs.resize(1200, 800);
        // The class has its own show(), which builds the tabs; the qualified call reaches the one
        // of QWidget, which puts the widget on the screen. The wait for exposure below depends on
        // it.
        tabs.QWidget::show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        TLDiffView* view = tabs.currentView();
        TLCanvas* right = view->rightDocView()->currentCanvas();
        QVERIFY(right);
        QVERIFY(right->sceneController()->graphicsItemForID(extra->objectID()));
        right->selectObject(extra->objectID());
        // Persistent identifiers are used because they are valid on both sides and across a
        // rebuild, which is what saving and exchanging a selection needs.
        const TLObjPersistentIDSet selected{extra->persistentID()};
        QCOMPARE(TLDiffView::getSelectedPersistentIds(right), selected);

        // A re-comparison goes through these steps in order: remember the active tab, save the
        // view state, rebuild with show(), restore the tab, then restore the state. The state has
        // to be saved before the rebuild, while the old sub-views still hold the selection.
        tabs.setActiveTabDuringRecompare();
        tabs.saveViewState(exchange);
        QVERIFY(tabs.savedViewState());
        QCOMPARE(tabs.savedViewState()->activeDocTitle, std::optional<QString>(QStringLiteral("Main")));
        // An optional that holds an empty set means that a selection was saved and was empty,
        // which is not the same as nothing saved. With the sides exchanged the node selected on
        // the right is expected on the left and the right set is empty; otherwise it is the
        // reverse.
        const std::optional<TLObjPersistentIDSet> expectedRight =
            exchange ? std::optional<TLObjPersistentIDSet>(TLObjPersistentIDSet()) : selected;
        const std::optional<TLObjPersistentIDSet> expectedLeft =
            exchange ? std::optional<TLObjPersistentIDSet>(selected) : TLObjPersistentIDSet();
        QCOMPARE(tabs.savedViewState()->rightSelection, expectedRight);
        QCOMPARE(tabs.savedViewState()->leftSelection, expectedLeft);
        QVERIFY(tabs.savedViewState()->navigatorsShown);

        // The rebuild: new sub-views in the same tab; the state comes back and is forgotten.
        tabs.show();
        tabs.restoreActiveTabDuringRecompare();
        tabs.restoreViewState();
        QVERIFY(!tabs.savedViewState());
        QCOMPARE(tabs.currentIndex(), 0);
        // In the exchanged row the saved selections have changed places but this test's documents
        // have not, so the selection on the right canvas is checked only for the same sides.
        if (!exchange) {
            // The same documents with the same changes: the new side view shows the same canvas.
            TLCanvas* rebuilt = tabs.currentView()->rightDocView()->currentCanvas();
            QCOMPARE(rebuilt, right);
            QCOMPARE(TLDiffView::getSelectedPersistentIds(rebuilt), selected);
        }
    }

    // Selections travel between the summary and both canvases as persistent identifiers: a row
    // chosen in the summary selects its object on both sides; an object chosen on a canvas selects
    // and checks its row, and one without a row is selected on the other canvas all the same.
    void selectionsTravel()
    {
        TLTransformerNode* modified = nullptr;
        TLTransformerNode* unchanged = nullptr;
        auto pair = controlledPair([&](const Sides& s, const Network& n) {
            modified = same(s.a(), n.sort);
            modified->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
            unchanged = same(s.a(), n.fix);
        });
        TLDiffView view(*pair->sides.before, *pair->sides.after, QString(), QString(), *pair->result, false, false,
                        false);
        view.resize(1200, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        TLCanvas* left = view.leftDocView()->currentCanvas();
        TLCanvas* right = view.rightDocView()->currentCanvas();
        QVERIFY(left && right);
        const TLDiffSplitSummaryView::SummaryViews views = view.summaryView()->activeSummaryViews();
        // The members of the struct are pointers that are used without further checks below, so
        // completeness is verified first.
        QVERIFY(views.isComplete());
        QCOMPARE(views.leftView->objectName(), QStringLiteral("beforeDiffSummaryCardView"));
        QCOMPARE(views.rightView->objectName(), QStringLiteral("afterDiffSummaryCardView"));
        // Both card views share one selection model, so a row selected in one is selected in the
        // other without any synchronising.
        QCOMPARE(views.leftView->selectionModel(), views.rightView->selectionModel());
        const QModelIndex leaf = views.model->indexFromID(modified->persistentID(), &pair->sides.a());
        QVERIFY(leaf.isValid());
        // The leaf belongs to the summary model, while the views show the proxy on top of the card
        // model. The index has to be mapped through both, in this order, because a selection model
        // accepts only indexes of its own model. The result is a plain index, valid as long as
        // neither of those models is reset or filtered anew.
        const QModelIndex card = views.cardProxyModel->mapFromSource(views.cardModel->mapFromSource(leaf));
        QVERIFY(card.isValid());

        views.rightView->selectionModel()->select(card, QItemSelectionModel::ClearAndSelect);
        const TLObjPersistentIDSet sort{modified->persistentID()};
        // The canvases may follow the selection later, so the first check waits. Both sides are
        // compared with the same set, since the two counterparts share one persistent identifier.
        QTRY_COMPARE(TLDiffView::getSelectedPersistentIds(left), sort);
        QCOMPARE(TLDiffView::getSelectedPersistentIds(right), sort);
        QVERIFY(view.summaryView()->copyAction()->isEnabled());

        // Clearing the rows has to undo everything the selection did: both canvases, the check
        // mark of the row and the copy action, which needs at least one selected change.
        views.rightView->selectionModel()->clearSelection();
        QTRY_VERIFY(TLDiffView::getSelectedPersistentIds(left).isEmpty());
        QCOMPARE(views.model->data(leaf, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        QVERIFY(!view.summaryView()->copyAction()->isEnabled());

        // An unchanged object has no row: the other canvas follows it directly.
        left->selectObject(same(pair->sides.b(), unchanged)->objectID());
        // The node is selected by its left object id, and the right canvas must answer with the
        // persistent identifier of the right node. The summary stays without a selection.
        QTRY_COMPARE(TLDiffView::getSelectedPersistentIds(right), TLObjPersistentIDSet{unchanged->persistentID()});
        QVERIFY(!views.leftView->hasSelection());

        left->selectObject(same(pair->sides.b(), modified)->objectID());
        QTRY_VERIFY(views.leftView->selectionModel()->isSelected(card));
        QCOMPARE(views.model->data(leaf, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(view.summaryView()->copyAction()->toolTip(),
                 QStringLiteral("Replace the selected components on the left side with their corresponding "
                                "components on the right side"));
    }

    // The copy action's state and tooltip, first case that applies.
    void copyActionState_data()
    {
        // The rows show which case wins. With a read-only left side the tooltip is the same
        // whether something is selected or not, and in the last row a selection doesn't help
        // because the changes can't be checked.
        QTest::addColumn<bool>("leftReadOnly");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("tooltip");
        const QString readOnly = "\"Copy to Left\" is not available when the left side is read-only.";
        QTest::newRow("read-only left, selection") << true << true << true << false << readOnly;
        QTest::newRow("read-only left, nothing selected") << true << false << true << false << readOnly;
        QTest::newRow("selection") << false << true << true << true
                                   << "Replace the selected components on the left side with their corresponding "
                                      "components on the right side";
        QTest::newRow("nothing selected") << false << false << true << false
                                          << "Select at least one change to perform \"Copy to Left\".";
        QTest::newRow("one-sided custom transformer")
            << false << true << false << false
            << "Cannot copy components of a custom transformer definition that only exists on one side.";
    }
    void copyActionState()
    {
        QFETCH(bool, leftReadOnly);
        QFETCH(bool, selection);
        QFETCH(bool, checkable);
        QFETCH(bool, enabled);
        QFETCH(QString, tooltip);
        auto pair = controlledPair({});
        TLDiffView view(*pair->sides.before, *pair->sides.after, QString(), QString(), *pair->result, leftReadOnly,
                        false, false);
        TLDiffSplitSummaryView* summary = view.summaryView();
        // The state is set directly, so neither a real selection nor a difference between the
        // documents is needed. The read-only case comes from the flag given to the view's
        // constructor.
        summary->setCopyActionEnabled(selection, checkable);
        QCOMPARE(summary->copyAction()->isEnabled(), enabled);
        QCOMPARE(summary->copyAction()->toolTip(), tooltip);
    }

    // A custom transformer present on the left only: the right side shows the placeholder tab
    // while it is current, the summary switches to its comparison (not checkable: it exists on one
    // side only), and going back to the main document removes the placeholder.
    void oneSidedCustomTransformer()
    {
        auto pair = controlledPair([](const Sides& s, const Network&) {
            TLSubDoc* only = s.before->createSubDocument(QStringLiteral("OnlyLeft"));
            only->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input);
        });
        TLDiffView view(*pair->sides.before, *pair->sides.after, QString(), QString(), *pair->result, false, false,
                        false);
        view.resize(1200, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        auto* left = qobject_cast<TLDiffSuperDocView*>(view.leftDocView());
        auto* right = qobject_cast<TLDiffSuperDocView*>(view.rightDocView());
        QVERIFY(left && right);
        int onlyLeft = -1;
        for (int i = 0; i < left->count(); ++i)
            if (left->documentTitle(i) == QLatin1String("OnlyLeft"))
                onlyLeft = i;
        // One check covers two failures: -1 means that the title was not found, and 0 would be the
        // tab of the main document.
        QVERIFY(onlyLeft > 0);
        QCOMPARE(left->diffTabBar()->getFillColour(onlyLeft), std::optional<QColor>(dvTheme("diffDeletedTabColour")));
        // Counted before the switch, because the placeholder adds a tab on the right that must be
        // gone again at the end.
        const int rightTabs = right->count();

        left->setCurrentIndex(onlyLeft);
        // The placeholder never takes the place of the main document at 0, and blankIndex() is -1
        // while there is none.
        QVERIFY(right->blankIndex() > 0);
        QCOMPARE(right->currentIndex(), right->blankIndex());
        QCOMPARE(right->tabText(right->blankIndex()), QStringLiteral("blank"));
        const TLDiffSplitSummaryView::SummaryViews views = view.summaryView()->activeSummaryViews();
        QVERIFY(views.isComplete());
        // A custom transformer's tree has fewer kinds than a main document's: 7 instead of 11
        // under a change root, here the deleted one at row 0, and 5 instead of 6 under the
        // identical root at row 3.
        QCOMPARE(views.model->diffContext(), TLDiffSummaryItem::SubDoc);
        QCOMPARE(views.model->rowCount(views.model->index(0, 0)), 7);
        QCOMPARE(views.model->rowCount(views.model->index(3, 0)), 5);
        QVERIFY(!views.leftView->isCheckable());
        // Nothing has been selected here, yet the tooltip gives the one-sided reason and not the
        // request to select a change.
        QCOMPARE(view.summaryView()->copyAction()->toolTip(),
                 QStringLiteral("Cannot copy components of a custom transformer definition that only exists on one "
                                "side."));

        left->setCurrentIndex(0);
        QCOMPARE(right->blankIndex(), -1);
        QCOMPARE(right->count(), rightTabs);
        QCOMPARE(right->documentTitle(right->currentIndex()), QStringLiteral("Main"));
        QCOMPARE(view.summaryView()->activeSummaryViews().model->diffContext(), TLDiffSummaryItem::MainDoc);
    }

    // The tree: deleted, modified, added, identical roots; eleven kind containers under a change
    // root of a main document, six under the identical root; transformers at row 5 and 2.
    void summaryModelTree()
    {
        TLTransformerNode* modified = nullptr;
        auto pair = controlledPair([&](const Sides& s, const Network& n) {
            modified = same(s.a(), n.sort);
            modified->setParameterValue(QStringLiteral("SORT_BY"), QStringLiteral("name"));
        });
        const auto& workspace = std::get<diff::Workspace>(*pair->result);
        // std::cref stores a reference to the workspace's main document comparison, so the pair
        // must outlive the model.
        TLDiffSummaryModel model(diff::DocumentDiff(std::cref(*workspace.mainDocument())), {}, nullptr);
        QCOMPARE(model.rowCount(), 4);
        const QList<TLDiffSummaryItem::ChangeType> order{TLDiffSummaryItem::Deleted, TLDiffSummaryItem::Modified,
                                                         TLDiffSummaryItem::Added, TLDiffSummaryItem::Identical};
        // The row numbers are relied on elsewhere: copyToLeftOfTheOnlyChangeKeepsTheCanvas in the
        // manager's tests reaches its leaf through root 1 and container 5. Adding or moving a root
        // or a kind means changing those constants too.
        for (int r = 0; r < 4; ++r) {
            const QModelIndex root = model.index(r, 0);
            QCOMPARE(model.data(root, TLDiffSummaryModel::ChangeTypeRole).value<TLDiffSummaryItem::ChangeType>(),
                     order[r]);
            QVERIFY(!model.data(root, Qt::DisplayRole).isValid());
            QCOMPARE(model.rowCount(root), r == 3 ? 6 : 11);
        }
        const QModelIndex modifiedTransformers = model.index(5, 0, model.index(1, 0));
        QCOMPARE(model.data(modifiedTransformers).toString(), QStringLiteral("Transformers"));
        // The identical root holds fewer kinds, so its transformers are at row 2 and not at row 5.
        QVERIFY(!model.data(model.index(2, 0, model.index(3, 0))).isValid()); // identical containers have no name
        QCOMPARE(model.rowCount(modifiedTransformers), 1);
        const QModelIndex leaf = model.index(0, 0, modifiedTransformers);
        QCOMPARE(model.data(leaf).toString(), QStringLiteral("Sort"));
        QCOMPARE(model.data(leaf, TLDiffSummaryModel::ComponentTypeRole).value<TLDiffSummaryItem::ComponentType>(),
                 TLDiffSummaryItem::Transformers);
        // The number of changes on the leaf counts the differences within the object, here the one
        // edited parameter. changeCount() covers the whole tree and is also 1, because Sort is the
        // only object that differs.
        QCOMPARE(model.data(leaf, TLDiffSummaryModel::NumChangesRole).toInt(), 1);
        QCOMPARE(model.changeCount(), 1);
        QCOMPARE(model.parent(leaf), modifiedTransformers);
        QVERIFY(!model.parent(model.index(0, 0)).isValid());

        // Only the check state can be set; the item keeps it.
        QVERIFY(!model.setData(leaf, QStringLiteral("x"), Qt::DisplayRole));
        QVERIFY(model.setData(leaf, int(Qt::Checked), Qt::CheckStateRole));
        QCOMPARE(model.data(leaf, Qt::CheckStateRole).toInt(), int(Qt::Checked));

        // Found by persistent identifier in either document, and by unique identifier.
        QCOMPARE(model.indexFromID(same(pair->sides.b(), modified)->persistentID(), &pair->sides.b()), leaf);
        // An identifier that matches nothing gives an invalid index, not the container of its
        // kind, so callers must check the result before using it.
        QVERIFY(!model.indexFromID(TLObjProps::PersistentID::create(), &pair->sides.b()).isValid());
        QVERIFY(!model.indexFromID(QStringLiteral("nothing"), TLDiffSummaryItem::Transformers).isValid());
        QCOMPARE(model.diffContext(), TLDiffSummaryItem::MainDoc);
        // An invalid index stands for the hidden item above the four roots, never for null. Its
        // children are 0 to 3, and asking for -1 or 4 gives null.
        QCOMPARE(model.getItem(QModelIndex())->row(), 0);
        QVERIFY(!model.getItem(QModelIndex())->childItem(-1));
        QVERIFY(!model.getItem(QModelIndex())->childItem(4));
    }
};

// The class declares Q_OBJECT in a source file, so the output of moc is included at the end, after
// the class is defined. Without it the meta-object would be missing at link time.
ZYV_TEST_MAIN(TestDiffViews)
#include "tst_diffviews.moc"
