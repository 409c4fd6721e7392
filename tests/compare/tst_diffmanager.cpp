// The compare-mode manager in the whole editor: a comparison shown and closed, a failed one reported
// once, re-comparison after a parameter edit but not after a move, a close during a re-comparison that
// shows nothing, the three-way exit with its exit codes (a failed save keeps the merge open), the exit
// warning, and the running total of comparisons kept in the settings.
#include "zyvtest.h"

#include "diffmodefixture.h"

#include "compare/superdocumentdiff.h"
#include "compare/tldiffdocumentdelegate.h"
#include "compare/tldiffcanvas.h"
#include "compare/tldiffmanager.h"
#include "compare/tldifftabwidget.h"
#include "compare/tldiffview.h"
#include "document/tlparametereditoperation.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/objectboundingboxoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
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
    void recomparisonKeepsCanvasesWhileHighlightsGrow();
    void threeWayExit_data();
    void threeWayExit();
    void exitWarningOnlyInCompareMode();
    void comparisonsAreCountedInTheSettings();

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

// A re-comparison of the same documents keeps both canvases while every highlighted object stays
// highlighted; an object that has to lose its highlight gets its canvas built anew.
void TestDiffManager::recomparisonKeepsCanvasesWhileHighlightsGrow()
{
    TLDiffManager& manager = editor_->manager();
    editor_->window()->show();
    compareAndWait(diffmode::writePair(*dir_));
    zyvtest::drainEvents();
    const auto canvases = [&manager] {
        TLDiffView* view = manager.currentView();
        return std::pair{qobject_cast<TLDiffCanvas*>(view->leftDocView()->currentCanvas()),
                         qobject_cast<TLDiffCanvas*>(view->rightDocView()->currentCanvas())};
    };
    QPointer<TLDiffCanvas> left = canvases().first;
    QPointer<TLDiffCanvas> right = canvases().second;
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
    QCOMPARE(canvases().first, left.data());
    QCOMPARE(canvases().second, right.data());
    QVERIFY(left->isStyled());
    QVERIFY(left->styledObjects().contains(fix->id()));
    QVERIFY(left->styledObjects().contains(sort->id()));
    QCOMPARE(doc->mainDocument()->objectDiffType(fix->id()), int(TLObjProps::DiffModified));

    // Undone: Fix has to lose its highlight, which a shown item cannot: new canvases without it.
    doc->operationStack().undoLast();
    QTRY_COMPARE_WITH_TIMEOUT(complete.count(), 2, 20000);
    zyvtest::drainEvents();
    QVERIFY(!left);
    QVERIFY(!right);
    TLDiffCanvas* rebuilt = canvases().first;
    QVERIFY(rebuilt && rebuilt->isStyled());
    QVERIFY(!rebuilt->styledObjects().contains(fix->id()));
    QVERIFY(rebuilt->styledObjects().contains(sort->id()));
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
#include "tst_diffmanager.moc"
