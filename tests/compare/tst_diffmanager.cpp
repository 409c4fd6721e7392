// The compare-mode manager in the whole editor: a comparison shown and closed, a failed one reported
// once, re-comparison after a parameter edit but not after a move, a close during a re-comparison that
// shows nothing, the three-way exit with its exit codes (a failed save keeps the merge open), the exit
// warning, the running total of comparisons kept in the settings, and the main window following the
// comparison's views (their canvas and assistant-context availability) as they come, change tabs and go.
#include "zyvtest.h"

#include "diffmodefixture.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlnodecomponentgraphicsitem.h"
#include "canvas/tltoplevelgraphicsitem.h"
#include "compare/superdocumentdiff.h"
#include "compare/tldiffsplitsummaryview.h"
#include "compare/tldiffsummarycardmodel.h"
#include "compare/tldiffsummarycardproxymodel.h"
#include "compare/tldiffsummaryview.h"
#include "compare/tldiffdocumentdelegate.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldiffmanager.h"
#include "compare/tldifftabwidget.h"
#include "compare/tldiffview.h"
#include "document/tlparametereditoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "mainwindow/tlmainview.h"
#include "operations/objectboundingboxoperation.h"
#include "prompter/zyvaccountmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace ui::wksp::diff;

namespace {

TLTransformerNode* dmTransformer(TLSuperDoc* doc, const QString& name)
{
    for (TLTransformerNode* node : doc->mainDocument()->transformerNodes()) {
        if (node->name() == name)
            return node;
    }
    return nullptr;
}

// The comparison canvases of the current tab, left and right.
std::pair<TLDiffCanvas*, TLDiffCanvas*> dmCanvases(TLDiffManager& manager)
{
    TLDiffView* view = manager.currentView();
    if (!view)
        return {};
    return {qobject_cast<TLDiffCanvas*>(view->leftDocView()->currentCanvas()),
            qobject_cast<TLDiffCanvas*>(view->rightDocView()->currentCanvas())};
}

// The comparison highlight an object's item shows on a canvas, 0 for none (or no item).
int dmDiffHighlight(TLDiffCanvas& canvas, TLObjectID id)
{
    auto* component = canvas.sceneController()
                          ? dynamic_cast<TLNodeComponentGraphicsItem*>(canvas.sceneController()->graphicsItemForID(id))
                          : nullptr;
    TLTopLevelGraphicsItem* top = component ? component->topLevelCanvasItem() : nullptr;
    if (!top)
        return 0;
    for (TLObjProps::HighlightType type : top->highlightStack())
        if (TLHighlightStack::isDiffHighlight(type))
            return int(type);
    return 0;
}

// Runs the application's event loop until something ends it; -1 when `work` (run first, inside the
// loop) did not end it.
int dmRunLoop(const std::function<bool()>& work)
{
    QTimer::singleShot(0, [&work] {
        if (!work())
            QCoreApplication::exit(-1);
    });
    return QCoreApplication::exec();
}

// Switches the assistant context of a view's workspace on or off; the workspace tells the view in front.
void dmSetAIContext(TLSuperDocView& view, bool on)
{
    view.GetDocument()->primaryDocument()->setParameterValue(QStringLiteral("AI_CONTEXT_ENABLED"),
                                                             on ? QStringLiteral("Yes") : QStringLiteral("No"));
}

// What the main window announced about the view in front.
struct DMAnnouncements
{
    explicit DMAnnouncements(TLMainWindow& window)
        : views(&window, &TLMainWindow::superDocViewChanged),
          canvases(&window, &TLMainWindow::currentCanvasChanged),
          availability(&window, &TLMainWindow::currentAIContextAvailabilityChanged)
    {
    }
    void clear()
    {
        views.clear();
        canvases.clear();
        availability.clear();
    }
    TLSuperDocView* lastView() const { return views.isEmpty() ? nullptr : views.last().at(0).value<TLSuperDocView*>(); }
    TLCanvas* lastCanvas() const { return canvases.isEmpty() ? nullptr : canvases.last().at(0).value<TLCanvas*>(); }

    QSignalSpy views;
    QSignalSpy canvases;
    QSignalSpy availability;
};

} // namespace

class TestDiffManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { editor_.reset(); }
    void init();
    void cleanup();

    void showsAndClosesAComparison();
    void failedComparisonGivesOneErrorBox();
    void parameterEditRecomparesAndMoveDoesNot();
    void closingDuringRecomparisonShowsNothing();
    void commandsWaitWhileARecomparisonRuns();
    void recomparisonKeepsCanvasesAndMovesHighlights();
    void copyToLeftOfTheOnlyChangeKeepsTheCanvas();
    void threeWayExit_data();
    void threeWayExit();
    void resolvedFromTheOverflowMenuEndsTheMerge();
    void exitWarningOnlyInCompareMode();
    void comparisonsAreCountedInTheSettings();
    void windowFollowsTheComparisonView();
    void windowFollowsTheComparisonTab();

private:
    // Compares the pair and waits for it to show.
    void compareAndWait(const diffmode::FilePair& files, bool threeWay = false, const QString& target = QString());

    std::unique_ptr<diffmode::DiffEditor> editor_;
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestDiffManager::initTestCase()
{
    editor_ = std::make_unique<diffmode::DiffEditor>();
    QVERIFY(editor_->ok);
}

void TestDiffManager::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
}

void TestDiffManager::cleanup()
{
    editor_->manager().closeDiff();
    QTRY_VERIFY_WITH_TIMEOUT(!editor_->manager().isComparing(), 20000);
    QZYVInteraction::clear();
}

void TestDiffManager::compareAndWait(const diffmode::FilePair& files, bool threeWay, const QString& target)
{
    TLDiffManager& manager = editor_->manager();
    QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
    std::optional<QString> base;
    std::optional<QString> mergeTarget;
    if (threeWay)
        base = files.base;
    if (!target.isEmpty())
        mergeTarget = target;
    manager.compareDocuments(files.left, files.right, std::nullopt, std::nullopt, base, std::nullopt, mergeTarget);
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
}

void TestDiffManager::showsAndClosesAComparison()
{
    TLDiffManager& manager = editor_->manager();
    QVERIFY(!manager.isActive());
    compareAndWait(diffmode::writePair(*dir_));
    QVERIFY(editor_->manager().isActive());
    QVERIFY(manager.tabWidget());
    QCOMPARE(manager.tabWidget()->count(), 1);
    QCOMPARE(manager.tabWidget()->tabText(0), QStringLiteral("Compare"));
    QCOMPARE(manager.comparisonCount(), 1u);
    QCOMPARE(manager.recomparisonCount(), 0);
    // The application's active document is the comparison's left document.
    QVERIFY(qobject_cast<TLDiffDocumentDelegate*>(manager.loader().beforeController()));
    QCOMPARE(editor_->app->activeController(), manager.loader().beforeController());
    QVERIFY(!manager.isLoadingDiff());
    QVERIFY(!QZYVInteraction::unexpected().size());

    QSignalSpy closed(&manager, &TLDiffManager::diffClosed);
    manager.closeDiff();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!manager.isActive());
    QVERIFY(!manager.tabWidget());
    QCOMPARE(manager.loader().beforeSuperDoc(), nullptr);
}

void TestDiffManager::failedComparisonGivesOneErrorBox()
{
    TLDiffManager& manager = editor_->manager();
    QFile a(dir_->filePath(QStringLiteral("a.txt")));
    QFile b(dir_->filePath(QStringLiteral("b.txt")));
    QVERIFY(a.open(QIODevice::WriteOnly) && b.open(QIODevice::WriteOnly));
    a.close();
    b.close();
    QSignalSpy closed(&manager, &TLDiffManager::diffClosed);
    QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
    QZYVInteraction::pushAnswer(QStringLiteral("Unable to perform comparison."), QStringLiteral("Ok"));
    manager.compareDocuments(a.fileName(), b.fileName());
    QTRY_VERIFY_WITH_TIMEOUT(!manager.isComparing(), 20000);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(complete.count(), 0);
    QVERIFY(!manager.tabWidget());
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().kind, QStringLiteral("error"));
    QCOMPARE(records.first().informative,
             QStringLiteral("The selected files are not workspaces or custom transformers."));
    QVERIFY(!manager.isLoadingDiff());
}

void TestDiffManager::parameterEditRecomparesAndMoveDoesNot()
{
    TLDiffManager& manager = editor_->manager();
    compareAndWait(diffmode::writePair(*dir_));
    QVERIFY(editor_->manager().isActive());
    TLDiffTabWidget* tabs = manager.tabWidget();
    const unsigned comparisons = manager.comparisonCount();
    QCOMPARE(getTransformers(manager.loader().beforeAfterDiff()).modified().size(), 1);
    TLSuperDoc* left = manager.loader().beforeSuperDoc();
    TLTransformerNode* sort = dmTransformer(left, QStringLiteral("Sort"));
    QVERIFY(sort);

    // A move changes nothing the comparison looks at: painting resumes at once, nothing re-compares.
    QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
    left->operationStack().execute(
        new ObjectBoundingBoxOperation(left->mainDocument(), {{sort->id(), QPointF(300, 300)}}));
    zyvtest::drainEvents();
    QVERIFY(!manager.isComparing());
    QCOMPARE(complete.count(), 0);
    QCOMPARE(manager.recomparisonCount(), 0);
    QVERIFY(editor_->window()->updatesEnabled());
    QVERIFY(tabs->updatesEnabled());

    // A parameter edit re-compares the documents as edited, in the same tab widget.
    left->operationStack().execute(new TLParameterEditOperation(left->mainDocument(), sort, QStringLiteral("SORT_BY"),
                                                                sort->getParameterValue(QStringLiteral("SORT_BY")),
                                                                QStringLiteral("name"), false));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
    QVERIFY(manager.isActive());
    QCOMPARE(manager.tabWidget(), tabs);
    QCOMPARE(manager.recomparisonCount(), 1);
    QCOMPARE(manager.comparisonCount(), comparisons);
    QCOMPARE(getTransformers(manager.loader().beforeAfterDiff()).modified().size(), 0);
    QVERIFY(editor_->window()->updatesEnabled());

    // Undoing it is an operation too: a second re-comparison.
    left->operationStack().undoLast();
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 20000);
    QCOMPARE(manager.recomparisonCount(), 2);
    QCOMPARE(getTransformers(manager.loader().beforeAfterDiff()).modified().size(), 1);
}

void TestDiffManager::commandsWaitWhileARecomparisonRuns()
{
    TLDiffManager& manager = editor_->manager();
    compareAndWait(diffmode::writePair(*dir_));
    TLSuperDoc* left = manager.loader().beforeSuperDoc();
    TLTransformerNode* sort = dmTransformer(left, QStringLiteral("Sort"));
    QVERIFY(sort);
    auto* undo = editor_->window()->findChild<QAction*>(QStringLiteral("EditUndo"));
    QVERIFY(undo);
    // While the documents are compared again, the idle refresh leaves every command as it stands.
    std::optional<bool> undoDuring;
    bool recomparingThen = false;
    connect(
        &manager.loader(), &TLDiffLoader::comparisonStarted, &manager,
        [&](bool recomparing) {
            recomparingThen = recomparing && manager.isRecomparing();
            undo->setEnabled(false);
            editor_->window()->updateActionStates();
            undoDuring = undo->isEnabled();
        },
        Qt::SingleShotConnection);
    QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
    left->operationStack().execute(new TLParameterEditOperation(left->mainDocument(), sort, QStringLiteral("SORT_BY"),
                                                                sort->getParameterValue(QStringLiteral("SORT_BY")),
                                                                QStringLiteral("name"), false));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
    QVERIFY(recomparingThen);
    QCOMPARE(undoDuring, std::optional<bool>(false));
    // Once it has ended the refresh runs again: the edit can be undone.
    QVERIFY(!manager.isRecomparing());
    editor_->window()->updateActionStates();
    QVERIFY(undo->isEnabled());
}

void TestDiffManager::closingDuringRecomparisonShowsNothing()
{
    TLDiffManager& manager = editor_->manager();
    compareAndWait(diffmode::writePair(*dir_));
    QVERIFY(editor_->manager().isActive());
    TLSuperDoc* left = manager.loader().beforeSuperDoc();
    TLTransformerNode* sort = dmTransformer(left, QStringLiteral("Sort"));
    QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
    QSignalSpy closed(&manager, &TLDiffManager::diffClosed);
    // Compare mode is closed while the re-comparison's task runs.
    connect(
        &manager.loader(), &TLDiffLoader::comparisonStarted, &manager,
        [&manager](bool recomparing) {
            if (recomparing)
                manager.closeDiff();
        },
        Qt::SingleShotConnection);
    left->operationStack().execute(new TLParameterEditOperation(left->mainDocument(), sort, QStringLiteral("SORT_BY"),
                                                                QString(), QStringLiteral("name"), false));
    QTRY_VERIFY_WITH_TIMEOUT(!manager.isComparing(), 20000);
    zyvtest::drainEvents();
    QCOMPARE(closed.count(), 1);
    QCOMPARE(complete.count(), 0);
    QVERIFY(!manager.isActive());
    QVERIFY(!manager.tabWidget());
    QVERIFY(QZYVInteraction::records().isEmpty());
    // The documents the task read went once it had ended.
    QCOMPARE(manager.loader().beforeSuperDoc(), nullptr);
    QVERIFY(editor_->window()->updatesEnabled());

    // The next comparison is shown as usual.
    compareAndWait(diffmode::writePair(*dir_));
    QVERIFY(editor_->manager().isActive());
}

// A re-comparison of the same documents keeps both canvases: an object that becomes different is
// highlighted on them, one that becomes identical again loses its highlight and its comparison state.
void TestDiffManager::recomparisonKeepsCanvasesAndMovesHighlights()
{
    TLDiffManager& manager = editor_->manager();
    editor_->window()->show();
    compareAndWait(diffmode::writePair(*dir_));
    zyvtest::drainEvents();
    QPointer<TLDiffCanvas> left = dmCanvases(manager).first;
    QPointer<TLDiffCanvas> right = dmCanvases(manager).second;
    QVERIFY(left && right);
    TLSuperDoc* doc = manager.loader().beforeSuperDoc();
    TLTransformerNode* sort = dmTransformer(doc, QStringLiteral("Sort"));
    TLTransformerNode* fix = dmTransformer(doc, QStringLiteral("Fix"));
    QVERIFY(left->isStyled());
    QVERIFY(left->styledObjects().contains(sort->id()));
    QVERIFY(!left->styledObjects().contains(fix->id()));

    // Fix edited: one change more. The same canvases show it.
    QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
    const QString actions = QStringLiteral("ATTRIBUTE_ACTIONS");
    doc->operationStack().execute(new TLParameterEditOperation(doc->mainDocument(), fix, actions,
                                                               fix->getParameterValue(actions),
                                                               QStringLiteral("lane_km,SET_TO,2"), false));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
    zyvtest::drainEvents();
    QCOMPARE(dmCanvases(manager).first, left.data());
    QCOMPARE(dmCanvases(manager).second, right.data());
    QVERIFY(left->isStyled());
    QVERIFY(left->styledObjects().contains(fix->id()));
    QVERIFY(left->styledObjects().contains(sort->id()));
    QCOMPARE(doc->mainDocument()->objectDiffType(fix->id()), int(TLObjProps::DiffModified));
    QCOMPARE(dmDiffHighlight(*left, fix->id()), int(TLObjProps::DiffModification));

    // Undone: Fix is identical again. The same canvases, Fix without highlight and comparison state.
    doc->operationStack().undoLast();
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 20000);
    zyvtest::drainEvents();
    QCOMPARE(dmCanvases(manager).first, left.data());
    QCOMPARE(dmCanvases(manager).second, right.data());
    QVERIFY(left->isStyled());
    QVERIFY(!left->styledObjects().contains(fix->id()));
    QVERIFY(left->styledObjects().contains(sort->id()));
    QCOMPARE(doc->mainDocument()->objectDiffType(fix->id()), int(TLObjProps::DiffNone));
    QCOMPARE(dmDiffHighlight(*left, fix->id()), 0);
    QCOMPARE(dmDiffHighlight(*left, sort->id()), int(TLObjProps::DiffModification));
    QCOMPARE(doc->mainDocument()->objectDiffType(sort->id()), int(TLObjProps::DiffModified));
}

// Copy to Left of the only change: the re-comparison finds nothing, and the canvases shown are the
// same ones, without any highlight, with an empty change list.
void TestDiffManager::copyToLeftOfTheOnlyChangeKeepsTheCanvas()
{
    TLDiffManager& manager = editor_->manager();
    editor_->window()->show();
    compareAndWait(diffmode::writeOneChangePair(*dir_));
    zyvtest::drainEvents();
    QPointer<TLDiffCanvas> left = dmCanvases(manager).first;
    QPointer<TLDiffCanvas> right = dmCanvases(manager).second;
    QVERIFY(left && right);
    TLSuperDoc* doc = manager.loader().beforeSuperDoc();
    const TLObjectID sort = dmTransformer(doc, QStringLiteral("Sort"))->id();
    QCOMPARE(left->styledObjects(), QSet<TLObjectID>{sort});
    QCOMPARE(dmDiffHighlight(*left, sort), int(TLObjProps::DiffModification));

    // The one change, selected in the summary and copied.
    TLDiffSplitSummaryView* summary = manager.currentView()->summaryView();
    const TLDiffSplitSummaryView::SummaryViews views = summary->activeSummaryViews();
    QVERIFY(views.isComplete());
    constexpr int modifiedRoot = 1;
    constexpr int transformers = 5;
    const QModelIndex leaf =
        views.model->index(0, 0, views.model->index(transformers, 0, views.model->index(modifiedRoot, 0)));
    QVERIFY(leaf.isValid());
    // The views show the leaf as a card, through the card model and its proxy.
    const QModelIndex card = views.cardProxyModel->mapFromSource(views.cardModel->mapFromSource(leaf));
    QVERIFY(card.isValid());
    views.leftView->selectionModel()->select(card, QItemSelectionModel::Select);
    QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
    QZYVInteraction::pushAnswer(QStringLiteral("Replace selected components"), QStringLiteral("Yes"));
    summary->merge(QModelIndex());
    QCOMPARE(doc->operationStack().undoText(), QStringLiteral("Merged 1 changes"));
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 1, 20000);
    zyvtest::drainEvents();

    QCOMPARE(dmCanvases(manager).first, left.data());
    QCOMPARE(dmCanvases(manager).second, right.data());
    TLTransformerNode* copied = dmTransformer(doc, QStringLiteral("Sort"));
    QVERIFY(copied);
    QCOMPARE(copied->getParameterValue(QStringLiteral("SORT_BY")), QStringLiteral("name"));
    QVERIFY(left->styledObjects().isEmpty());
    QVERIFY(right->styledObjects().isEmpty());
    QCOMPARE(dmDiffHighlight(*left, copied->id()), 0);
    QCOMPARE(dmDiffHighlight(*left, sort), 0);
    QCOMPARE(doc->mainDocument()->objectDiffType(copied->id()), int(TLObjProps::DiffNone));
    QCOMPARE(doc->mainDocument()->objectDiffType(sort), int(TLObjProps::DiffNone));
    QCOMPARE(manager.loader().beforeAfterDiff().index(), std::size_t(0));
    QCOMPARE(std::get<Workspace>(manager.loader().beforeAfterDiff()).mainDocument()->count(kAllChanges), 0);
    auto* total = manager.currentView()->findChild<QLabel*>(QStringLiteral("lblTotalChanges"));
    QVERIFY(total);
    QCOMPARE(total->text(), QStringLiteral("0/0\nChanges"));
    QVERIFY(QZYVInteraction::unexpected().isEmpty());
}

void TestDiffManager::threeWayExit_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("writableTarget");
    QTest::addColumn<int>("exitCode"); // -1: the loop was not ended
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("stillOpen");
    QTest::newRow("yes saves and ends with 0") << "Yes" << true << 0 << true << false;
    QTest::newRow("yes with an unwritable target keeps the merge") << "Yes" << false << -1 << false << true;
    QTest::newRow("no ends with 1 unsaved") << "No" << true << 1 << false << false;
    QTest::newRow("cancel keeps the merge") << "Cancel" << true << -1 << false << true;
}

void TestDiffManager::threeWayExit()
{
    QFETCH(QString, answer);
    QFETCH(bool, writableTarget);
    QFETCH(int, exitCode);
    QFETCH(bool, written);
    QFETCH(bool, stillOpen);

    TLDiffManager& manager = editor_->manager();
    const QString target = writableTarget ? dir_->filePath(QStringLiteral("merged.zqw"))
                                          : dir_->filePath(QStringLiteral("no/such/folder/merged.zqw"));
    compareAndWait(diffmode::writePair(*dir_, true), true, target);
    QVERIFY(editor_->manager().isActive());
    QVERIFY(manager.isThreeWayMerge());
    QCOMPARE(manager.tabWidget()->count(), 3);

    QZYVInteraction::pushAnswer(QStringLiteral("as the final merged file"), answer);
    // The comparison's delegate closes through the merge question, never through the save question.
    auto* delegate = qobject_cast<DocumentController*>(manager.loader().beforeController());
    QVERIFY(delegate);
    const int code = dmRunLoop([delegate] { return delegate->closeDocument(false); });
    QCOMPARE(code, exitCode);
    QCOMPARE(QFile::exists(target), written);
    QCOMPARE(manager.isActive(), stillOpen);

    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QVERIFY(!records.isEmpty());
    QCOMPARE(records.first().text, QStringLiteral("Save changes to 'Ours' as the final merged file."));
    QVERIFY(records.first().informative.contains(QLatin1String("'Base' or 'Theirs'")));
    if (answer == QLatin1String("Yes") && !writableTarget) {
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.last().kind, QStringLiteral("error"));
        QVERIFY(records.last().informative.contains(target));
    } else {
        QCOMPARE(records.size(), 1);
    }
}

// Resolved chosen from the overflow menu of the canvas toolbar (the toolbar folds its last entries into
// a menu when the canvases are given little height): the merge question comes once the menu is closed,
// the merge target is written and the loop ends with 0. The comparison's views, the toolbar and its menu
// among them, went while that menu still ran, before (heap corruption at the end of the merge).
void TestDiffManager::resolvedFromTheOverflowMenuEndsTheMerge()
{
    TLDiffManager& manager = editor_->manager();
    const QString target = dir_->filePath(QStringLiteral("merged.zqw"));
    compareAndWait(diffmode::writePair(*dir_, true), true, target);
    TLDiffView* view = manager.currentView();
    QVERIFY(view);
    auto* toolbar = view->findChild<QToolBar*>(QStringLiteral("tbarTLDiffCanvasToolBar"));
    QVERIFY(toolbar);
    // The summary widened as far as it goes: the canvases, and the toolbar beside them, are short.
    const int total = view->splitter()->height();
    view->splitter()->setSizes({0, total});
    auto* extension = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
    QVERIFY(extension);
    QTRY_VERIFY(extension->isVisible());

    QZYVInteraction::pushAnswer(QStringLiteral("as the final merged file"), QStringLiteral("Yes"));
    QPointer<QMenu> shown;
    bool chosen = false;
    const int code = dmRunLoop([&] {
        // The menu runs while the click that opened it is still being handled: Resolved is chosen in it
        // as a user chooses it, by a click on its entry.
        QTimer::singleShot(0, [&] {
            shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* resolved = nullptr;
            for (QAction* action : shown ? shown->actions() : QList<QAction*>())
                if (action->objectName() == QLatin1String("DiffResolved") || action->text() == QLatin1String("Resolved"))
                    resolved = action;
            if (!resolved) {
                if (shown)
                    shown->close();
                return;
            }
            chosen = true;
            QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->actionGeometry(resolved).center());
        });
        // The press opens the menu; by the time the button would see the release it may have gone with
        // the comparison.
        QPointer<QToolButton> button = extension;
        QTest::mousePress(button, Qt::LeftButton);
        if (button)
            QTest::mouseRelease(button, Qt::LeftButton);
        return chosen;
    });
    QVERIFY(chosen);
    QCOMPARE(code, 0);
    QVERIFY(QFile::exists(target));
    QVERIFY(!manager.isActive());
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().text, QStringLiteral("Save changes to 'Ours' as the final merged file?"));
}

void TestDiffManager::exitWarningOnlyInCompareMode()
{
    QVERIFY(TLDiffManager::showExitDiffWarning(QStringLiteral("Opening a file ends compare mode.")));
    QVERIFY(QZYVInteraction::records().isEmpty());

    compareAndWait(diffmode::writePair(*dir_));
    QVERIFY(editor_->manager().isActive());
    QZYVInteraction::pushAnswer(QStringLiteral("Exit Compare Mode?"), QStringLiteral("No"));
    QVERIFY(!TLDiffManager::showExitDiffWarning(QStringLiteral("Opening a file ends compare mode.")));
    QZYVInteraction::pushAnswer(QStringLiteral("Exit Compare Mode?"), QStringLiteral("Yes"));
    QVERIFY(TLDiffManager::showExitDiffWarning(QStringLiteral("Opening a file ends compare mode.")));
    QCOMPARE(QZYVInteraction::records().size(), 2);
    QCOMPARE(QZYVInteraction::records().first().informative, QStringLiteral("Opening a file ends compare mode."));
}

void TestDiffManager::comparisonsAreCountedInTheSettings()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const QString key = TLDiffManager::kNumCompareSessionsKey;
    const auto countWith = [&](const QVariant& stored, int comparisons) {
        settings->setValue(ui::core::kStatValNumber, key, stored);
        {
            TLDiffManager manager(*editor_->window());
            for (int i = 0; i < comparisons; ++i) {
                QSignalSpy complete(&manager, &TLDiffManager::diffComplete);
                const diffmode::FilePair files = diffmode::writePair(*dir_);
                manager.compareDocuments(files.left, files.right);
                if (!QTest::qWaitFor([&complete] { return complete.count() == 1; }, 20000))
                    return QStringLiteral("<comparison not shown>");
            }
            if (manager.comparisonCount() != unsigned(comparisons))
                return QStringLiteral("<comparisons not counted>");
        }
        return settings->value(ui::core::kStatValNumber, key, 0).toString();
    };
    QCOMPARE(countWith(5, 2), QStringLiteral("7"));
    QCOMPARE(countWith(QStringLiteral("many"), 1), QStringLiteral("many"));
}

ZYV_TEST_MAIN(TestDiffManager)
// Entering compare mode announces the comparison's view once, with its canvas and availability; while it
// is in front only its availability changes are relayed; leaving announces the main view again.
void TestDiffManager::windowFollowsTheComparisonView()
{
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    QVERIFY(accounts->simulateSignIn(QStringLiteral("grace"), QStringLiteral("Navy")));
    const auto signOut = qScopeGuard([accounts] { accounts->clearSimulatedSignIn(); });
    TLMainWindow& window = *editor_->window();
    TLSuperDocView* mainView = window.mainView()->superDocView();
    QCOMPARE(window.superView(), mainView);
    DMAnnouncements announced(window);

    TLDiffManager& manager = editor_->manager();
    compareAndWait(diffmode::writePair(*dir_));
    TLSuperDocView* left = manager.currentSuperDocView();
    QVERIFY(left);
    QCOMPARE(window.superView(), left);
    QCOMPARE(announced.views.count(), 1);
    QCOMPARE(announced.lastView(), left);
    QVERIFY(left->currentCanvas());
    QCOMPARE(announced.lastCanvas(), left->currentCanvas());
    QCOMPARE(window.currentCanvas(), left->currentCanvas());
    QVERIFY(!announced.availability.isEmpty());
    QCOMPARE(announced.availability.last().at(0).toBool(), false);

    // The comparison's workspace switches its context on: relayed. The main view, now behind, is not.
    announced.clear();
    dmSetAIContext(*left, true);
    QCOMPARE(announced.availability.count(), 1);
    QCOMPARE(announced.availability.last().at(0).toBool(), true);
    Q_EMIT mainView->aiContextAvailabilityChanged(false);
    Q_EMIT mainView->currentCanvasChanged(nullptr);
    QCOMPARE(announced.availability.count(), 1);
    QCOMPARE(announced.canvases.count(), 0);

    // Back to the main view: announced once with its own availability, and its signals relayed again.
    announced.clear();
    manager.closeDiff();
    QCOMPARE(window.superView(), mainView);
    QCOMPARE(announced.views.count(), 1);
    QCOMPARE(announced.lastView(), mainView);
    QCOMPARE(announced.lastCanvas(), mainView->currentCanvas());
    QVERIFY(!announced.availability.isEmpty());
    QCOMPARE(announced.availability.last().at(0).toBool(), mainView->isAIContextAvailable());
    announced.clear();
    Q_EMIT mainView->aiContextAvailabilityChanged(true);
    QCOMPARE(announced.availability.count(), 1);
}

// In a comparison of three, each tab's own view comes to the front with its tab.
void TestDiffManager::windowFollowsTheComparisonTab()
{
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    QVERIFY(accounts->simulateSignIn(QStringLiteral("grace"), QStringLiteral("Navy")));
    const auto signOut = qScopeGuard([accounts] { accounts->clearSimulatedSignIn(); });
    TLMainWindow& window = *editor_->window();
    TLDiffManager& manager = editor_->manager();
    compareAndWait(diffmode::writePair(*dir_, true), true);
    TLDiffTabWidget* tabs = manager.tabWidget();
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->currentIndex(), 0);
    // The base is the left side of the second and third tabs; only its workspace has the context on.
    dmSetAIContext(*manager.diffView(1)->leftDocView(), true);
    DMAnnouncements announced(window);

    const QList<std::pair<int, bool>> steps{{1, true}, {2, true}, {0, false}};
    for (const auto& [tab, available] : steps) {
        announced.clear();
        tabs->setCurrentIndex(tab);
        TLSuperDocView* view = manager.diffView(tab)->leftDocView();
        QCOMPARE(window.superView(), view);
        QCOMPARE(announced.views.count(), 1);
        QCOMPARE(announced.lastView(), view);
        QCOMPARE(announced.lastCanvas(), view->currentCanvas());
        QVERIFY(!announced.availability.isEmpty());
        QCOMPARE(announced.availability.last().at(0).toBool(), available);
    }
}

#include "tst_diffmanager.moc"
