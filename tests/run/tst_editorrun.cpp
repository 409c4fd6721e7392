#include "zyvsamplerun.h"
#include "zyvtest.h"

#include "app/tlapp.h"
#include "document/documentcontroller.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "mainwindow/tlmainwindow.h"
#include "engine/ifeature.h"
#include "engine/enginedaemon.h"
#include "engine/finalizecachescommand.h"
#include "mainwindow/tlstatusbar.h"
#include "operations/linkbreakpointoperation.h"
#include "operations/objectdeleteoperation.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldatacachebutton.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "canvas/tlgraphicsscene.h"
#include "docking/cdockwidget.h"
#include "navigator/tlsuperdocview.h"
#include "run/qzyvbreakpointinsp.h"
#include "run/tlclearcacheaction.h"
#include "run/tlvisualizermanager.h"
#include "run/tlvisualizerwidget.h"
#include "viewer/qzyvjsonviewspacesaver.h"
#include "viewer/qzyvlqcontroller.h"
#include "viewer/qzyvlqmapview.h"
#include "run/trellandebugger.h"
#include "run/tlrunstopworkspaceaction.h"
#include "run/tltranswndmgr.h"
#include "toolkit/tempfiles.h"
#include "widgets/qzyvbannernotificationwidget.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tldatacachemanager.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlrecordnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"

#include <QAction>
#include <QDir>
#include <QKeySequence>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>

namespace {

using zyvtest::SampleRunFixture;

// The cache button of an item on the canvas.
TLDataCacheButton* cacheButtonOf(QGraphicsItem* item)
{
    if (!item)
        return nullptr;
    if (auto* button = dynamic_cast<TLDataCacheButton*>(item))
        return button;
    for (QGraphicsItem* child : item->childItems())
        if (TLDataCacheButton* button = cacheButtonOf(child))
            return button;
    return nullptr;
}

} // namespace

class TestEditorRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    void sampleRuns_data()
    {
        QTest::addColumn<bool>("legacy");
        QTest::newRow("daemon path") << false;
        QTest::newRow("legacy path") << true;
    }

    // F5 runs the sample through the engine: the title says it runs, the log has the run's lines, the
    // output is written and the run's translation file is gone afterwards.
    void sampleRuns()
    {
        QFETCH(bool, legacy);
        SampleRunFixture f;
        QVERIFY(f.ok);
        QSettings().setValue(QStringLiteral("Legacy Data Caching"), legacy);
        QVERIFY(f.runAndWait());
        QCOMPARE(f.states, (QList<int>{TLMainWindow::Translating, TLMainWindow::Idle}));
        QVERIFY2(f.runningTitle.startsWith(QStringLiteral("(Running) ")), qPrintable(f.runningTitle));
        QVERIFY(!f.window()->windowTitle().startsWith(QStringLiteral("(Running)")));
        QVERIFY(f.logged(QStringLiteral("Starting translation...")));
        QVERIFY(f.logged(QStringLiteral("Translation was SUCCESSFUL")));
        // The result shows once.
        QCOMPARE(f.statusTexts().filter(QStringLiteral("Translation Successful")).size(), 1);
        QFile out(f.output());
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = out.readAll().split('\n');
        QVERIFY(lines.size() > 2);
        QVERIFY2(lines.first().contains("name"), lines.first().constData());
        const QStringList left = QDir(f.folder.path()).entryList({QStringLiteral("tl-xlate-*")});
        QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
        const QStringList runFiles = QDir(f.privateTemp.path()).entryList({QStringLiteral("tlrun-*")});
        QVERIFY2(runFiles.isEmpty(), qPrintable(runFiles.join(' ')));
    }

    // A run with breakpoints through the real engine: it pauses at the breakpoint set through the link
    // operation, with the hit mark and the feature shown; Step pauses at the next link; Stop ends the run.
    void breakpointRunPausesStepsAndStops()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLFeatLink* first = f.breakpointOnReaderLink();
        QVERIFY(first);
        QVERIFY(first->hasBreakpoint());
        QZYVBreakpointInspector* inspector = f.window()->featureInspector();
        QVERIFY(inspector);
        QSignalSpy paused(inspector, &QZYVBreakpointInspector::sendDebuggingMessage_signal);
        f.window()->runStopAction()->trigger();
        QVERIFY(QTest::qWaitFor([&] { return paused.count() == 1 && first->breakpointHit(); }, 60000));
        QCOMPARE(f.window()->statusBarWidget()->leftMessage(), QStringLiteral("Translation paused at breakpoint"));
        QVERIFY(inspector->stoppedAtBreakpoint());
        QVERIFY(inspector->displayedFeature());
        QVERIFY(!inspector->displayedFeature()->attributeNames().isEmpty());
        TrellanDebugger* debugger = f.app->activeController()->debugger();
        QVERIFY(debugger);
        QCOMPARE(debugger->breakpointId(), first->breakpointId());

        inspector->setStep();
        // The notification reaches the GUI thread after the spy has seen it.
        QVERIFY(QTest::qWaitFor([&] { return paused.count() == 2 && inspector->isPaused(); }, 60000));
        QVERIFY(inspector->displayedFeature());
        QVERIFY(!first->breakpointHit());

        // F10 steps too while the inspector shows, instead of opening the menu bar.
        f.window()->showFeatureInspector();
        QVERIFY(f.window()->isDebugging());
        QAction* f10 = f.window()->findChild<QAction*>(QStringLiteral("F10"));
        QVERIFY(f10);
        f10->trigger();
        QVERIFY(QTest::qWaitFor([&] { return paused.count() == 3 && inspector->isPaused(); }, 60000));
        QVERIFY(inspector->displayedFeature());

        inspector->setStop();
        QVERIFY(QTest::qWaitFor([&] { return !f.states.isEmpty() && f.states.last() == TLMainWindow::Idle; }, 60000));
        QVERIFY(f.logged(QStringLiteral("Translation stopped by the user.")));
        QVERIFY(!inspector->isReady());
        QVERIFY(debugger->hitCount(first->breakpointId()) >= 1);
    }

    // Continue with no engine connected starts one run with breakpoints through "Run with Breakpoints";
    // once that run waits at the breakpoint, the command continues it and the run ends.
    void continueWithoutEngineStartsARun()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLFeatLink* first = f.breakpointOnReaderLink();
        QVERIFY(first);
        auto* command = f.window()->findChild<QAction*>(QStringLiteral("inspectionrun"));
        QVERIFY(command);
        QZYVBreakpointInspector* inspector = f.window()->featureInspector();
        QVERIFY(inspector && !inspector->isReady());
        QSignalSpy paused(inspector, &QZYVBreakpointInspector::sendDebuggingMessage_signal);

        inspector->setContinue();
        QCOMPARE(f.states, (QList<int>{TLMainWindow::Translating}));
        QVERIFY(QTest::qWaitFor([&] { return paused.count() == 1 && inspector->stoppedAtBreakpoint(); }, 60000));
        QVERIFY(first->breakpointHit());

        // The command continues to the next breakpoint: the link's next feature.
        command->trigger();
        QVERIFY(!first->breakpointHit());
        QVERIFY(QTest::qWaitFor([&] { return paused.count() == 2 && inspector->stoppedAtBreakpoint(); }, 60000));
        inspector->setContinueNoStop();
        QVERIFY(QTest::qWaitFor([&] { return !f.states.isEmpty() && f.states.last() == TLMainWindow::Idle; }, 60000));
        QCOMPARE(f.states.count(TLMainWindow::Translating), 1);
        QVERIFY(f.logged(QStringLiteral("Translation was SUCCESSFUL")));
        QVERIFY(!inspector->isReady());
    }

    // After a cached run, selecting the reader shows its cached features in the Data Preview's table and
    // map; a cache that is cleared leaves the preview on the next refresh.
    void previewShowsTheReaderAfterACachedRun()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLVisualizerManager* manager = f.showCachedPreview();
        QVERIFY(manager);
        QVERIFY(manager->visualPreviewWidget());
        QVERIFY(!manager->visualPreviewWidget()->isShowingData());
        QVERIFY(f.runAndWait());

        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        TLCanvas* canvas = f.window()->superView()->currentCanvas();
        QVERIFY(canvas);
        QGraphicsItem* item = f.selectOnCanvas(reader->id());
        QVERIFY(item);
        QCOMPARE(manager->portDatasets().size(), reader->outputs().size());
        QVERIFY(manager->visualPreviewWidget()->isShowingData());
        auto* table = manager->visualPreviewWidget()->findChild<QTableView*>(QStringLiteral("DataPreviewTable"));
        QVERIFY(table && table->model());
        QVERIFY(table->model()->rowCount() > 0);
        auto* map = manager->visualPreviewWidget()->findChild<QZYVLQMapView*>(QStringLiteral("DataPreviewMap"));
        QVERIFY(map);
        QCOMPARE(map->drawnFeatures(), table->model()->rowCount());

        // Selecting nothing clears the preview; selecting the reader again brings it back.
        canvas->scene()->clearSelection();
        Q_EMIT canvas->selectionDone();
        QVERIFY(manager->portDatasets().isEmpty());
        item->setSelected(true);
        Q_EMIT canvas->selectionDone();
        QVERIFY(!manager->portDatasets().isEmpty());

        // The shown cache is marked on the reader's cache button.
        TLFeatPort* readerPort = reader->outputs().first();
        QVERIFY(readerPort->isCacheViewed());
        TLDataCacheButton* button = cacheButtonOf(item);
        QVERIFY(button);
        QTRY_COMPARE(button->imageState(), QStringLiteral("complete_view"));
        QVERIFY(button->isViewing());

        f.doc().dataCacheManager()->resetCache();
        manager->refreshSelection();
        QVERIFY(!readerPort->isCacheViewed());
        QTRY_VERIFY(!button->isVisible());
        QCOMPARE(button->cacheState(), QStringLiteral("missing"));
        QVERIFY(manager->portDatasets().isEmpty());
        QVERIFY(!manager->visualPreviewWidget()->isShowingData());
        QCOMPARE(manager->visualPreviewWidget()->currentMessage(), TLVisualizerWidget::HowToViewDataMessage);
    }

    // While a cached run goes on, the caches it writes read as updating; selecting the reader once its
    // store is written has the engine finalise it, and the preview shows it before the run ends.
    void previewFinalisesCachesWhileRunning()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLVisualizerManager* manager = f.showCachedPreview();
        QVERIFY(manager);
        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        TLFeatPort* port = reader->outputs().first();
        const QString store = port->featureStoreFile(f.doc().dataCacheManager()->cacheDir());
        f.holdRun();
        f.window()->runStopAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Translating, 10000);
        QCOMPARE(int(port->recordedCacheState()), int(TLObjProps::CacheUpdating));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(store).size() > 0, 30000);
        QVERIFY(!TLDataCacheManager::readSidecar(store)); // not complete while the run goes on

        QVERIFY(f.selectOnCanvas(reader->id()));
        QCOMPARE(manager->finalizeCommands().size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(manager->portDatasets().contains(port->id()), 20000);
        QCOMPARE(f.window()->translationState(), TLMainWindow::Translating); // shown before the run ends
        QVERIFY(TLDataCacheManager::readSidecar(store));
        QVERIFY(port->isCacheViewed());
        auto* table = manager->visualPreviewWidget()->findChild<QTableView*>(QStringLiteral("DataPreviewTable"));
        QVERIFY(table && table->model());
        QVERIFY(table->model()->rowCount() > 0);

        // Released, the run ends well and the caches read as they are on disk again.
        QVERIFY(f.releaseRun());
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Idle, 60000);
        QVERIFY(f.logged(QStringLiteral("Translation was SUCCESSFUL")));
        QCOMPARE(int(port->recordedCacheState()), int(TLObjProps::CacheUpToDate));
        QVERIFY(f.doc().dataCacheManager()->writingPorts().isEmpty());
    }

    // A finalisation still in flight is given up when the preview closes and when the run ends: its
    // answer shows nothing; the run itself goes on and ends well.
    void finalisationsInFlightAreCancelled()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLVisualizerManager* manager = f.showCachedPreview();
        QVERIFY(manager);
        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        TLFeatPort* port = reader->outputs().first();
        const QString store = port->featureStoreFile(f.doc().dataCacheManager()->cacheDir());
        f.holdRun();
        f.window()->runStopAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Translating, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(store).size() > 0, 30000);

        const auto selectReader = [&] { return f.selectOnCanvas(reader->id()) != nullptr; };
        // The engine's answers to the finalisations, seen as they arrive: a cancelled one is still answered.
        auto* daemon = qobject_cast<ui::cmd::EngineDaemon*>(f.app->transWndMgr()->activeTranslation()->translation().data());
        QVERIFY(daemon);
        QSignalSpy answered(daemon, &ui::cmd::EngineDaemon::cachesFinalized);
        const auto wasAnswered = [&answered](quint64 request) {
            return std::any_of(answered.cbegin(), answered.cend(),
                               [request](const QList<QVariant>& a) { return a.value(0).toULongLong() == request; });
        };
        QVERIFY(selectReader());
        QCOMPARE(manager->finalizeCommands().size(), 1);
        const QSharedPointer<ui::cmd::FinalizeCachesCommand> first = manager->finalizeCommands().first();
        f.window()->getDockWidget(QStringLiteral("lq display view"))->toggleView(false);
        QVERIFY(first->isCancelled());
        QVERIFY(first->request() != 0);
        QTRY_VERIFY_WITH_TIMEOUT(wasAnswered(first->request()), 30000);
        zyvtest::drainEvents(); // the answer reaches the preview, which shows nothing for it
        QVERIFY(manager->portDatasets().isEmpty());
        QVERIFY(!port->isCacheViewed());

        // Shown again, the preview follows the selection again: the reader is asked for once more.
        f.window()->getDockWidget(QStringLiteral("lq display view"))->toggleView(true);
        if (manager->finalizeCommands().isEmpty() || manager->finalizeCommands().last()->isFinished())
            QVERIFY(selectReader());
        QVERIFY(!manager->finalizeCommands().isEmpty());
        const QSharedPointer<ui::cmd::FinalizeCachesCommand> second = manager->finalizeCommands().last();
        QVERIFY(!second->isFinished());
        QVERIFY(!manager->finalizeCommands().contains(first)); // finished ones are pruned
        manager->onTranslationStateChanged(TLMainWindow::Idle); // as the run's end does
        QVERIFY(second->isCancelled());
        QTRY_VERIFY_WITH_TIMEOUT(wasAnswered(second->request()), 30000);
        zyvtest::drainEvents();
        QVERIFY(manager->portDatasets().isEmpty());

        QVERIFY(f.releaseRun());
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Idle, 60000);
        QVERIFY(f.logged(QStringLiteral("Translation was SUCCESSFUL")));
    }

    // Files dropped on the preview open beside the shown cache, which stays open (its port still marked)
    // until the next port preview closes everything. "Open in Lumsight" hands the viewer what the view
    // shows: dropped files as they were opened, shown caches as copies it may delete.
    void droppedFilesAndOpenInLumsight()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLVisualizerManager* manager = f.showCachedPreview();
        QVERIFY(manager);
        QVERIFY(f.runAndWait());
        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        TLFeatPort* port = reader->outputs().first();
        const QString store = port->featureStoreFile(f.doc().dataCacheManager()->cacheDir());
        manager->visualizeAssociatedCaches({reader->id()}, true);
        QVERIFY(manager->portDatasets().contains(port->id()));
        const QStringList shown = manager->controller()->getDatasetsFromCurrentView(false);
        QVERIFY(shown.contains(store));

        const auto openedViewspace = [manager]() -> std::optional<QZYVViewspace> {
            const QStringList arguments = manager->lastViewerArguments();
            if (arguments.size() != 3 || arguments.at(0) != QLatin1String("--single-application")
                || arguments.at(2) != QLatin1String("--delete-on-close"))
                return std::nullopt;
            return QZYVJsonViewspaceSaver::loadFromFile(arguments.at(1));
        };
        manager->onOpenLumsightFromVisualPreview(true);
        std::optional<QZYVViewspace> copies = openedViewspace();
        QVERIFY(copies);
        QVERIFY(copies->cleanupDatasets());
        QCOMPARE(copies->datasets(0).size(), shown.size());
        for (const QZYVViewspace::Dataset& dataset : copies->datasets(0)) {
            QCOMPARE(QFileInfo(dataset.dataset).absolutePath(), QFileInfo(f.privateTemp.path()).absoluteFilePath());
            QVERIFY(QFileInfo(dataset.dataset).fileName().startsWith(QStringLiteral("lq-tl-cache-")));
        }

        const QString dropped = f.folder.filePath(QStringLiteral("data/roads.csv"));
        Q_EMIT manager->visualPreviewWidget()->mimeDataDropped({QUrl::fromLocalFile(dropped)});
        QTRY_VERIFY(manager->isShowingExternalData());
        QVERIFY(manager->portDatasets().isEmpty());
        QCOMPARE(manager->controller()->getDatasetsFromCurrentView(false), shown + QStringList{dropped});
        QVERIFY(port->isCacheViewed());

        manager->onOpenLumsightFromVisualPreview(true);
        std::optional<QZYVViewspace> asOpened = openedViewspace();
        QVERIFY(asOpened);
        QVERIFY(!asOpened->cleanupDatasets());
        QCOMPARE(asOpened->datasetPaths(), shown + QStringList{dropped});
        QCOMPARE(asOpened->datasets(0).last().format, QStringLiteral("CSV"));
        QVERIFY(f.logged(QStringLiteral("Separate viewer: zyvlumsight --single-application ")));

        // The next port preview closes every dataset, the dropped file's too.
        manager->visualizeAssociatedCaches({reader->id()}, true);
        QVERIFY(!manager->isShowingExternalData());
        QCOMPARE(manager->controller()->getDatasetsFromCurrentView(false), shown);
        QVERIFY(port->isCacheViewed());

        // Dropped again, then the preview closes: the kept cache goes and its port loses the mark.
        Q_EMIT manager->visualPreviewWidget()->mimeDataDropped({QUrl::fromLocalFile(dropped)});
        QTRY_VERIFY(manager->isShowingExternalData());
        f.window()->getDockWidget(QStringLiteral("lq display view"))->toggleView(false);
        QVERIFY(manager->controller()->getDatasetsFromCurrentView(false).isEmpty());
        QVERIFY(!port->isCacheViewed());
    }

    // Deleting a node whose cache the preview shows takes the cache out of the preview before the node
    // and its cache files go.
    void deletingANodeRemovesItsShownCache()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLVisualizerManager* manager = f.showCachedPreview();
        QVERIFY(manager);
        QVERIFY(f.runAndWait());
        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        const TLObjectID portId = reader->outputs().first()->id();
        const QString store = reader->outputs().first()->featureStoreFile(f.doc().dataCacheManager()->cacheDir());
        f.window()->superView()->currentCanvas()->scene()->clearSelection();
        manager->visualizeAssociatedCaches({reader->id()}, true);
        QVERIFY(manager->portDatasets().contains(portId));
        QVERIFY(manager->controller()->getDatasetsFromCurrentView(false).contains(store));

        auto* step = new ObjectDeleteOperation(f.doc().mainDocument(), QList<unsigned long long>{reader->id()}, false);
        step->setDescription(QStringLiteral("Delete"));
        step->execute(false);
        QVERIFY(!f.doc().mainDocument()->objectWithID(portId));
        QVERIFY(!manager->portDatasets().contains(portId));
        QVERIFY(!manager->controller()->getDatasetsFromCurrentView(false).contains(store));
        QVERIFY(!QFile::exists(store));
    }

    // Clearing a shown reader's cache after a run takes it out of the preview and off the disk, with
    // everything downstream (after the question).
    void clearingAShownCache()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLVisualizerManager* manager = f.showCachedPreview();
        QVERIFY(manager);
        QVERIFY(f.runAndWait());
        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        TLFeatPort* port = reader->outputs().first();
        const QString store = port->featureStoreFile(f.doc().dataCacheManager()->cacheDir());
        f.window()->superView()->currentCanvas()->scene()->clearSelection();
        manager->visualizeAssociatedCaches({reader->id()}, true);
        QVERIFY(manager->portDatasets().contains(port->id()));
        QZYVInteraction::clear(); // the run's own questions
        QZYVScriptedAnswer yes;
        yes.match = QStringLiteral("Clear Data Cache");
        yes.answer = QStringLiteral("Yes");
        QZYVInteraction::pushAnswer(yes);

        TLClearCacheAction clear(f.doc().mainDocument(), {reader->id()}, nullptr);
        QVERIFY(clear.isEnabled());
        clear.onTriggered();
        QCOMPARE(QZYVInteraction::records().size(), 1); // the writer's caches go as well
        QCOMPARE(QZYVInteraction::records().first().text, QStringLiteral("Clear Data Cache"));
        QVERIFY(manager->portDatasets().isEmpty());
        QVERIFY(!port->isCacheViewed());
        QVERIFY(!QFile::exists(store));
        QCOMPARE(int(port->recordedCacheState()), int(TLObjProps::CacheMissing));
        // Downstream of the reader: the links it feeds reach cleared ports; another reader's stays.
        for (TLFeatLink* link : port->connectedFeatureLinks(false))
            if (auto* next = dynamic_cast<TLNetworkNode*>(link->toPort()->parentNode()))
                for (TLFeatPort* out : next->outputs())
                    QCOMPARE(int(out->recordedCacheState()), int(TLObjProps::CacheMissing));
        clear.updateState();
        QVERIFY(!clear.isEnabled());
    }

    // With the separate viewer chosen and the preview closed, a port's cache goes to the viewer as a
    // copy named after the workspace, through an owner-only viewspace that asks for clean-up; the command
    // line is logged in test mode. A cache that is not up to date warns first.
    void separateViewerGetsACopy()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        f.doc().mainDocument()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        QVERIFY(f.runAndWait());
        f.window()->getDockWidget(QStringLiteral("lq display view"))->toggleView(false);
        QSettings().setValue(QStringLiteral("Use Embedded Lumsight"), false);
        const auto restore = qScopeGuard([] { QSettings().remove(QStringLiteral("Use Embedded Lumsight")); });
        TLVisualizerManager* manager = f.window()->visualizerManager();
        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        const QString store = reader->outputs().first()->featureStoreFile(f.doc().dataCacheManager()->cacheDir());
        QZYVInteraction::clear();

        manager->visualizeAssociatedCaches({reader->id()}, true);
        QVERIFY(QZYVInteraction::records().isEmpty()); // up to date: no warning
        const QStringList arguments = manager->lastViewerArguments();
        QCOMPARE(arguments.size(), 4);
        QCOMPARE(arguments.mid(0, 3), (QStringList{QStringLiteral("--single-application"), QStringLiteral("--no-source-prompt"),
                                                   QStringLiteral("--delete-on-close")}));
        const QFileInfo viewspaceFile(arguments.at(3));
        QCOMPARE(viewspaceFile.absolutePath(), QFileInfo(f.privateTemp.path()).absoluteFilePath());
        QVERIFY(viewspaceFile.fileName().startsWith(QStringLiteral("tl-viewspace-")));
        QVERIFY(viewspaceFile.fileName().endsWith(QStringLiteral(".qzt")));
        QCOMPARE(viewspaceFile.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
        QString error;
        const std::optional<QZYVViewspace> viewspace = QZYVJsonViewspaceSaver::loadFromFile(viewspaceFile.filePath(), &error);
        QVERIFY2(viewspace, qPrintable(error));
        QVERIFY(viewspace->cleanupDatasets());
        QCOMPARE(viewspace->datasets(0).size(), 1);
        const QFileInfo copy(viewspace->datasets(0).first().dataset);
        QCOMPARE(viewspace->datasets(0).first().format, QStringLiteral("KDQ"));
        QCOMPARE(copy.absolutePath(), viewspaceFile.absolutePath());
        QVERIFY2(copy.fileName().startsWith(QStringLiteral("lq-tl-cache-")), qPrintable(copy.fileName()));
        QVERIFY(copy.fileName().endsWith(QStringLiteral("-samp-") + QFileInfo(store).fileName()));
        QFile original(store);
        QFile copied(copy.filePath());
        QVERIFY(original.open(QIODevice::ReadOnly) && copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), original.readAll());
        QVERIFY(f.logged(QStringLiteral("Separate viewer: zyvlumsight --single-application --no-source-prompt --delete-on-close ")));
        QVERIFY(manager->portDatasets().isEmpty()); // the preview is left alone

        // An incomplete cache warns first.
        QVERIFY(QFile::remove(TLDataCacheManager::sidecarPath(store)));
        f.doc().dataCacheManager()->updateStateAll();
        manager->visualizeAssociatedCaches({reader->id()}, true);
        QCOMPARE(QZYVInteraction::records().size(), 1);
        const QZYVInteractionRecord warning = QZYVInteraction::records().first();
        QCOMPARE(warning.title, QStringLiteral("View Cache"));
        QCOMPARE(warning.text, QStringLiteral("Viewing Cache in Lumsight"));
        QVERIFY(warning.informative.contains(QStringLiteral("Cache is currently incomplete.")));
        QVERIFY(warning.informative.contains(QStringLiteral("zyvhelp://tl_data_caching_stale_incomplete")));
        QVERIFY(manager->lastViewerArguments().at(3) != arguments.at(3)); // a viewspace of its own
    }

    // An engine that dies ends the run as an unexpected termination and drops the run's caches.
    void crashClearsCaches()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        f.doc().mainDocument()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        qputenv("ZYV_ENGINE_FAULT", "crash:3");
        QVERIFY(f.runAndWait());
        QVERIFY(f.logged(QStringLiteral("unexpected termination")));
        QCOMPARE(f.statusTexts().filter(QStringLiteral("Translation Failed")).size(), 1);
        for (TLFeatPort* port : f.doc().dataCacheManager()->cachedPorts())
            QCOMPARE(int(port->recordedCacheState()), int(TLObjProps::CacheMissing));
        QVERIFY(!QFile::exists(f.output()));
    }

    // A stop while the engine works slowly finalises the complete caches first: the banner shows the
    // progress, the run ends stopped once, and the notice about incomplete caches follows.
    // Ctrl+R on the canvas runs the whole workspace once, prompting: breakpoints and caching go off and
    // stay off, prompting goes on for the run and back off after it, each an undoable step; Ctrl+R while
    // the run goes on does nothing.
    void runOnceShortcut()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        TLMainDoc* main = f.doc().mainDocument();
        main->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        main->setParameterValue(QStringLiteral("STOP_AT_BREAKPOINTS"), QStringLiteral("Yes"));
        TLCanvas* canvas = f.window()->superView()->currentCanvas();
        QVERIFY(canvas);
        QAction* once = nullptr;
        for (QAction* action : canvas->actions())
            if (action->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+R"))))
                once = action;
        QVERIFY(once);
        TLSuperDocOperationStack& stack = f.doc().operationStack();
        const int before = stack.index();
        f.holdRun();
        once->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Translating, 10000);
        const QStringList steps = stack.lastDescriptions(stack.index() - before);
        once->trigger(); // during the run: nothing
        QCOMPARE(stack.index(), before + 4);
        for (const QString& text : steps)
            QVERIFY2(text.startsWith(QStringLiteral("Edit ")), qPrintable(text));
        QVERIFY(f.releaseRun());
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Idle, 60000);
        QCOMPARE(f.states.count(TLMainWindow::Translating), 1);
        QVERIFY(f.logged(QStringLiteral("Translation was SUCCESSFUL")));
        QCOMPARE(main->getParameterValue(QStringLiteral("STOP_AT_BREAKPOINTS")), QStringLiteral("No"));
        QCOMPARE(main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING")), QStringLiteral("No"));
        QCOMPARE(main->getParameterValue(QStringLiteral("PROMPT_FOR_PARAMS")), QStringLiteral("No"));
        QCOMPARE(stack.index(), before + 4);
        // Undone one by one: prompting back on, then off again, caching and breakpoints back on.
        stack.undoLast();
        QCOMPARE(main->getParameterValue(QStringLiteral("PROMPT_FOR_PARAMS")), QStringLiteral("Yes"));
        stack.undoLast();
        stack.undoLast();
        QCOMPARE(main->getParameterValue(QStringLiteral("ENABLE_DATA_CACHING")), QStringLiteral("Yes"));
        stack.undoLast();
        QCOMPARE(main->getParameterValue(QStringLiteral("STOP_AT_BREAKPOINTS")), QStringLiteral("Yes"));
    }

    void stopFinalizesCaches()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        f.doc().mainDocument()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        qputenv("ZYV_ENGINE_FAULT", "slow:40");
        int ends = 0;
        QObject::connect(f.app->transWndMgr(), &TLTransWndMgr::translationEnded, &f.context,
                         [&ends](TLActiveTranslation::TranslationType, ui::ExitStatus status) {
                             QCOMPARE(status, ui::ExitStatus::Stopped);
                             ++ends;
                         });
        f.window()->runStopAction()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Translating, 10000);
        // Let the reader's cache complete before stopping.
        TLRecordNode* reader = f.reader();
        QVERIFY(reader);
        const QString store = reader->outputs().first()->featureStoreFile(f.doc().dataCacheManager()->cacheDir());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(store).size() > 0, 30000);
        f.window()->runStopAction()->trigger();
        QCOMPARE(f.window()->translationState(), TLMainWindow::FinalizingCaches);
        QCOMPARE(f.window()->bannerType(), TLMainWindow::FinalizeProgressBanner);
        QVERIFY(f.window()->notificationBanner()->notificationText().contains(QStringLiteral("Finalizing caches")));
        f.window()->runStopAction()->trigger(); // a second stop while stopping does nothing
        QTRY_COMPARE_WITH_TIMEOUT(f.window()->translationState(), TLMainWindow::Idle, 30000);
        zyvtest::drainEvents();
        QCOMPARE(ends, 1);
        QCOMPARE(f.window()->bannerType(), TLMainWindow::IncompleteCachesBanner);
        QVERIFY(f.window()->notificationBanner()->notificationText().contains(QStringLiteral("Translation stopped.")));
    }

    // With every cache up to date, the run button runs nothing: no engine, a note in the log.
    void upToDateCachesRunNothing()
    {
        SampleRunFixture f;
        QVERIFY(f.ok);
        f.doc().mainDocument()->setParameterValue(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        QVERIFY(f.runAndWait());
        QVERIFY(QFile::exists(f.output()));
        // A writer's feature type has no cache and always runs: with it switched off, every cache is up to date.
        for (TLNetworkNode* node : f.doc().mainDocument()->getAllNetworkNodes())
            if (node->outputs().isEmpty())
                node->setEnabled(false);
        f.doc().dataCacheManager()->updateStateAll();
        QFile::remove(f.output());
        f.states.clear();
        f.window()->runStopAction()->invalidateCachedState();
        f.window()->runStopAction()->updateState();
        QCOMPARE(f.window()->runStopAction()->iconState(), TLRunStopWorkspaceAction::RunDisabledIcon);
        f.window()->runStopAction()->trigger();
        QVERIFY(f.states.isEmpty());
        QVERIFY(f.logged(QStringLiteral("Nothing to run for translation. All caches are up-to-date.")));
        QVERIFY(!QFile::exists(f.output()));
    }
};

ZYV_TEST_MAIN(TestEditorRun)
#include "tst_editorrun.moc"
