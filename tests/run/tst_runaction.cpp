#include "runactionfixture.h"
#include "zyvtest.h"

#include "canvas/tlcanvas.h"
#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tlobjectstorunhighlighter.h"
#include "run/tlrunaction.h"
#include "run/tlrunfulltranslationaction.h"
#include "run/tlrunstopworkspaceaction.h"
#include "operations/objectdeleteoperation.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QMenu>
#include <QSignalSpy>

#include <memory>

Q_DECLARE_METATYPE(TLRunType)

namespace {

// Workspace changes a row of the objects-to-run table starts from.
enum RunActionSetup { NoSetup = 0, LoopOfAB = 1, BookmarkOfA = 2, ACached = 3, CachedWorkspaceRun = 4 };

void applyRunActionSetup(RunActionFixture& f, int setup)
{
    switch (setup) {
    case LoopOfAB: {
        TLLoopNode* loop = f.mainDoc()->addLoop(QStringLiteral("L"), QRectF(150, 50, 400, 100));
        loop->addToContents({f.node(QStringLiteral("A"))->id(), f.node(QStringLiteral("B"))->id()});
        break;
    }
    case BookmarkOfA: {
        TLBookmarkNode* mark = f.mainDoc()->addBookmark(QStringLiteral("Mark"), QRectF(150, 50, 200, 100));
        mark->addToContents({f.node(QStringLiteral("A"))->id()});
        break;
    }
    case ACached: f.setCached(QStringLiteral("A"), 3, 3); break;
    case CachedWorkspaceRun:
        f.setWorkspaceParameter(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        f.setCached(QStringLiteral("R"), 3, 3);
        f.setCached(QStringLiteral("A"), 3, 3);
        break;
    default: break;
    }
}

} // namespace

class TestRunAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QZYVInteraction::clear(); }

    void objectsToRun_data()
    {
        QTest::addColumn<TLRunType>("type");
        QTest::addColumn<int>("setup");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<bool>("display");
        QTest::addColumn<QStringList>("expected");
        const QStringList chain{QStringLiteral("A"), QStringLiteral("A>B"), QStringLiteral("B"),
                                QStringLiteral("B>W"), QStringLiteral("R>A"), QStringLiteral("W")};
        QTest::newRow("from A: downstream with every link") << RunFrom << int(NoSetup) << QStringList{"A"} << false << chain;
        QTest::newRow("to B without caches: back to the reader")
            << RunTo << int(NoSetup) << QStringList{"B"} << false
            << QStringList{"A", "A>B", "B", "B>W", "R", "R>A", "R>X"};
        QTest::newRow("to B with A cached: B alone")
            << RunTo << int(ACached) << QStringList{"B"} << false << QStringList{"A>B", "B", "B>W"};
        QTest::newRow("just A, all links") << RunThis << int(NoSetup) << QStringList{"A"} << false
                                           << QStringList{"A", "A>B", "R>A"};
        QTest::newRow("just A for display: no leaving link")
            << RunThis << int(NoSetup) << QStringList{"A"} << true << QStringList{"A", "R>A"};
        QTest::newRow("between R and B") << RunBetween << int(NoSetup) << QStringList{"R", "B"} << false
                                         << QStringList{"A", "A>B", "B", "B>W", "R", "R>A", "R>X"};
        QTest::newRow("disabled start runs nothing") << RunFrom << int(NoSetup) << QStringList{"X"} << false << QStringList{};
        QTest::newRow("empty selection runs nothing") << RunFrom << int(NoSetup) << QStringList{} << false << QStringList{};
        QTest::newRow("bookmark starts from its contents")
            << RunFrom << int(BookmarkOfA) << QStringList{"Mark"} << false << chain;
        QTest::newRow("one loop member brings the loop")
            << RunThis << int(LoopOfAB) << QStringList{"B"} << false
            << QStringList{"A", "A>B", "B", "B>W", "R>A", "loop"};
        QTest::newRow("whole workspace") << Run << int(NoSetup) << QStringList{} << false
                                         << QStringList{"A", "A>B", "B", "B>W", "R", "R>A", "R>X", "W"};
        QTest::newRow("cached workspace run starts after the caches")
            << Run << int(CachedWorkspaceRun) << QStringList{} << false << QStringList{"A>B", "B", "B>W", "W"};
        QTest::newRow("rerun ignores the caches") << Rerun << int(CachedWorkspaceRun) << QStringList{} << false
                                                  << QStringList{"A", "A>B", "B", "B>W", "R", "R>A", "R>X", "W"};
    }

    void objectsToRun()
    {
        QFETCH(TLRunType, type);
        QFETCH(int, setup);
        QFETCH(QStringList, selection);
        QFETCH(bool, display);
        QFETCH(QStringList, expected);
        RunActionFixture f;
        QVERIFY(f.ok);
        applyRunActionSetup(f, setup);
        zyvtest::drainEvents(); // the canvas shows what the setup added
        if (setup == BookmarkOfA)
            f.canvas()->selectObjects({f.mainDoc()->bookmarkNodes().first()->id()});
        else
            f.select(selection);
        TLRunAction action(type, f.mainDoc(), {}, TLRunAction::ContextMenu, f.window(), nullptr);
        const QSet<TLObject*> objects =
            action.objectsToRun(display ? TLNetworkNode::ForDisplay : TLNetworkNode::NoConnectionFlags);
        QCOMPARE(RunActionFixture::describe(objects), expected);
    }

    // A cached run begins where the valid caches end: only an incomplete cache on that frontier counts.
    void incompleteCachesAtTheFrontier_data()
    {
        QTest::addColumn<int>("reader");
        QTest::addColumn<int>("transformer");
        QTest::addColumn<bool>("incomplete");
        QTest::newRow("reader incomplete") << 5 << 0 << true;
        QTest::newRow("reader missing, incomplete further on") << 0 << 5 << false;
        QTest::newRow("reader stale, incomplete further on") << 4 << 5 << false;
        QTest::newRow("reader up to date, then incomplete") << 3 << 5 << true;
        QTest::newRow("nothing incomplete") << 3 << 3 << false;
    }

    void incompleteCachesAtTheFrontier()
    {
        QFETCH(int, reader);
        QFETCH(int, transformer);
        QFETCH(bool, incomplete);
        RunActionFixture f;
        QVERIFY(f.ok);
        f.setCached(QStringLiteral("R"), reader, reader);
        f.setCached(QStringLiteral("A"), transformer, transformer);
        TLRunAction action(Run, TLRunAction::MainMenu, f.window(), nullptr);
        QCOMPARE(action.hasIncompleteCaches(), incomplete);
        f.setCached(QStringLiteral("R"), 5, 5);
        action.invalidateCachedState();
        QVERIFY(action.hasIncompleteCaches());
    }

    // The upstream objects a partial run needs are asked about; Cancel runs nothing and changes nothing.
    void partialRunAsksForMissingCaches()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        f.select({QStringLiteral("B")});
        TLRunAction action(RunThis, f.mainDoc(), {}, TLRunAction::ContextMenu, f.window(), nullptr);
        QSet<TLObject*> objects = action.objectsToRun(TLNetworkNode::NoConnectionFlags);
        QCOMPARE(RunActionFixture::describe(action.additionalObjectsToRun(objects)),
                 (QStringList{"A", "R", "R>A"}));
        QZYVInteraction::pushAnswer(QStringLiteral("Caches required"), QStringLiteral("Cancel"));
        const QSet<TLObject*> before = objects;
        QVERIFY(!action.confirmRunObjects(objects));
        QCOMPARE(objects, before);
        const QZYVInteractionRecord asked = QZYVInteraction::last();
        QCOMPARE(asked.title, QStringLiteral("Partial Run"));
        QVERIFY(asked.informative.contains(QStringLiteral("<li>A</li>")));
        QVERIFY(asked.buttons.contains(QStringLiteral("Run")));
        QZYVInteraction::pushAnswer(QStringLiteral("Caches required"), QStringLiteral("Run"));
        QVERIFY(action.confirmRunObjects(objects));
        QVERIFY(RunActionFixture::describe(objects).contains(QStringLiteral("R")));
        // Nothing missing upstream: no question at all.
        f.setCached(QStringLiteral("A"), 3, 3);
        QSet<TLObject*> cachedRun = action.objectsToRun(TLNetworkNode::NoConnectionFlags);
        const int asks = int(QZYVInteraction::records().size());
        QVERIFY(action.confirmRunObjects(cachedRun));
        QCOMPARE(int(QZYVInteraction::records().size()), asks);
    }

    void texts_data()
    {
        QTest::addColumn<TLRunType>("type");
        QTest::addColumn<int>("context");
        QTest::addColumn<QStringList>("ids"); // node names
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::newRow("main menu keeps the long form") << RunFrom << int(TLRunAction::MainMenu) << QStringList{"A"}
                                                       << "Run &From Selected" << "F6";
        QTest::newRow("context menu, one transformer") << RunFrom << int(TLRunAction::ContextMenu) << QStringList{"A"}
                                                       << "Run From This" << "F6";
        QTest::newRow("context menu, two objects") << RunTo << int(TLRunAction::ContextMenu)
                                                   << QStringList{"A", "B"} << "Run &To Selected" << "Shift+F6";
        QTest::newRow("hover toolbar has no shortcut") << RunThis << int(TLRunAction::ObjectToolbar)
                                                       << QStringList{"A"} << "Run Just This" << "";
        QTest::newRow("between") << RunBetween << int(TLRunAction::ContextMenu) << QStringList{"A"}
                                 << "Run &Between Selected" << "Ctrl+Shift+F6";
        QTest::newRow("workspace") << Run << int(TLRunAction::MainMenu) << QStringList{} << "R&un Workspace" << "F5";
    }

    void texts()
    {
        QFETCH(TLRunType, type);
        QFETCH(int, context);
        QFETCH(QStringList, ids);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        RunActionFixture f;
        QVERIFY(f.ok);
        QList<unsigned long long> list;
        for (const QString& name : ids)
            list.append(f.node(name)->id());
        TLRunAction action(type, f.mainDoc(), list, TLRunAction::Context(context), f.window(), nullptr);
        QCOMPARE(action.text(), text);
        QCOMPARE(action.shortcut().toString(), shortcut);
        if (type == Run)
            QCOMPARE(action.toolTip(), QStringLiteral("Run Workspace"));
    }

    // The canvas menu of selected nodes carries the partial runs of the selection in a "&Run" submenu,
    // in the order from, just, to, between.
    void canvasMenuRunEntries_data()
    {
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("one transformer")
            << QStringList{"A"}
            << QStringList{"Run From This", "Run Just This", "Run To This", "Run &Between Selected"};
        QTest::newRow("two nodes") << QStringList{"A", "B"}
                                   << QStringList{"Run &From Selected", "Run &Just Selected", "Run &To Selected",
                                                  "Run &Between Selected"};
    }

    void canvasMenuRunEntries()
    {
        QFETCH(QStringList, selection);
        QFETCH(QStringList, texts);
        RunActionFixture f;
        QVERIFY(f.ok);
        f.select(selection);
        std::unique_ptr<QMenu> menu(f.canvas()->createObjectMenu(f.node(selection.first())->id()));
        QVERIFY(menu);
        auto* run = menu->findChild<QMenu*>(QStringLiteral("CanvasRunMenu"));
        QVERIFY(run);
        QCOMPARE(run->title(), QStringLiteral("&Run"));
        QStringList shown;
        for (QAction* action : run->actions()) {
            auto* runAction = qobject_cast<TLRunAction*>(action);
            QVERIFY(runAction);
            shown.append(action->text());
        }
        QCOMPARE(shown, texts);
    }

    // A bookmark's own command names its contents.
    void bookmarkText()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        applyRunActionSetup(f, BookmarkOfA);
        TLBookmarkNode* mark = f.mainDoc()->bookmarkNodes().first();
        TLRunAction action(RunFrom, f.mainDoc(), {mark->id()}, TLRunAction::ContextMenu, f.window(), nullptr);
        QCOMPARE(action.text(), QStringLiteral("Run From Contained"));
        QVERIFY(TLRunAction::bookmarkHasRunnableNodes(mark));
    }

    void enabling_data()
    {
        QTest::addColumn<TLRunType>("type");
        QTest::addColumn<QStringList>("selection");
        QTest::addColumn<QString>("caching");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("just the reader") << RunThis << QStringList{"R"} << "" << true;
        QTest::newRow("just a transformer with an input") << RunThis << QStringList{"A"} << "" << false;
        QTest::newRow("between needs two") << RunBetween << QStringList{"A"} << "" << false;
        QTest::newRow("between two") << RunBetween << QStringList{"R", "B"} << "" << true;
        QTest::newRow("to a transformer") << RunTo << QStringList{"A"} << "" << true;
        QTest::newRow("from without caching") << RunFrom << QStringList{"A"} << "No" << false;
        QTest::newRow("to without caching") << RunTo << QStringList{"A"} << "No" << true;
        QTest::newRow("from a disabled node") << RunFrom << QStringList{"X"} << "" << false;
        QTest::newRow("workspace without selection") << Run << QStringList{} << "No" << true;
    }

    void enabling()
    {
        QFETCH(TLRunType, type);
        QFETCH(QStringList, selection);
        QFETCH(QString, caching);
        QFETCH(bool, enabled);
        RunActionFixture f;
        QVERIFY(f.ok);
        if (!caching.isEmpty())
            f.setWorkspaceParameter(QStringLiteral("ENABLE_DATA_CACHING"), caching);
        f.select(selection);
        TLRunAction action(type, f.mainDoc(), {}, TLRunAction::ContextMenu, f.window(), nullptr);
        action.updateState();
        QCOMPARE(action.isEnabled(), enabled);
        // While a run goes on every run command is off.
        f.window()->setTranslationState(TLMainWindow::Translating);
        QVERIFY(!action.isEnabled());
        f.window()->setTranslationState(TLMainWindow::Idle);
        QCOMPARE(action.isEnabled(), enabled);
    }

    void retrieverWithoutSetter_data()
    {
        QTest::addColumn<QStringList>("types");
        QTest::addColumn<bool>("asked");
        QTest::newRow("retriever alone") << QStringList{"VariableRetriever"} << true;
        QTest::newRow("with its setter") << QStringList{"VariableRetriever", "VariableSetter"} << false;
        QTest::newRow("setter alone") << QStringList{"VariableSetter"} << false;
    }

    void retrieverWithoutSetter()
    {
        QFETCH(QStringList, types);
        QFETCH(bool, asked);
        RunActionFixture f;
        QVERIFY(f.ok);
        QSet<TLObject*> objects;
        for (const QString& type : types)
            objects.insert(static_cast<TLObject*>(f.mainDoc()->addTransformer(type, type)));
        TLRunAction action(RunFrom, f.mainDoc(), {}, TLRunAction::ContextMenu, f.window(), nullptr);
        QZYVInteraction::pushAnswer(QStringLiteral("VariableRetriever used"), QStringLiteral("Cancel"));
        QCOMPARE(action.confirmUnmatchedVariableRetriever(objects), !asked);
        QCOMPARE(QZYVInteraction::pendingAnswers(), asked ? 0 : 1);
    }

    // The run button reads the caches: up to date leaves nothing to run (no engine, a note in the log);
    // an incomplete cache where the run would begin is named; run modes are listed in the tool tip.
    void runStopButton()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        TLRunStopWorkspaceAction* button = f.window()->runStopAction();
        QVERIFY(button);
        f.setWorkspaceParameter(QStringLiteral("ENABLE_DATA_CACHING"), QStringLiteral("Yes"));
        f.setWorkspaceParameter(QStringLiteral("PROMPT_FOR_PARAMS"), QStringLiteral("Yes"));
        f.setWorkspaceParameter(QStringLiteral("STOP_AT_BREAKPOINTS"), QStringLiteral("Yes"));
        button->invalidateCachedState();
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunIcon);
        QCOMPARE(button->toolTip(),
                 QStringLiteral("Run Workspace\nData Caching is on\nPrompt for user parameters\nStop at breakpoints"));
        QCOMPARE(button->statusTip(),
                 QStringLiteral("Run Workspace. Data Caching is on. Prompt for user parameters. Stop at breakpoints"));

        f.setCached(QStringLiteral("R"), 5, 5);
        button->invalidateCachedState();
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunSamplesIcon);
        QCOMPARE(button->text(), QStringLiteral("&Run Workspace With Incomplete Caches"));

        // Every node with outputs up to date (their caches on disk, as a run reads them again), and a
        // writer (no outputs) switched off: nothing to run.
        for (const char* name : {"R", "A", "B", "X"})
            QVERIFY(f.storeCaches(QString::fromLatin1(name)));
        f.node(QStringLiteral("W"))->setEnabled(false);
        button->invalidateCachedState();
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunDisabledIcon);
        QVERIFY(button->toolTip().startsWith(QStringLiteral("Data Caches are up-to-date")));
        QSignalSpy states(f.window(), &TLMainWindow::translationStateChanged);
        button->trigger();
        QCOMPARE(states.size(), 0);
        QCOMPARE(f.window()->translationState(), TLMainWindow::Idle);

        // Running: the stop texts, no shortcut; stopping: off.
        f.window()->setTranslationState(TLMainWindow::Translating);
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::StopIcon);
        QCOMPARE(button->toolTip(), QStringLiteral("Stop Translation"));
        QVERIFY(button->shortcut().isEmpty());
        QVERIFY(button->isEnabled());
        f.window()->setTranslationState(TLMainWindow::FinalizingCaches);
        QCOMPARE(button->text(), QStringLiteral("Stopping"));
        QVERIFY(!button->isEnabled());
        f.window()->setTranslationState(TLMainWindow::Idle);
        QCOMPARE(button->shortcut(), QKeySequence(Qt::Key_F5));
    }

    // The button keeps what it worked out until the workspace changes in a way a run could see: a
    // workspace read anew into the document (its objects reaching the canvas without a batch, as a
    // scene built straight from the document has them), a deletion and its undo; a move keeps it.
    void runStopButtonFollowsTheDocument()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        TLRunStopWorkspaceAction* button = f.window()->runStopAction();
        QVERIFY(button);
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunIcon);
        TLSuperDoc* superDoc = f.app->activeDocument();
        const QByteArray workspace = WorkspaceSaver::workspaceText(superDoc);

        // Read again with only the disabled branch left: nothing to run, and no batch to tell of it.
        const auto readWithoutBatch = [&](const QByteArray& text) {
            WorkspaceLoader(superDoc, QStringLiteral("again.zqw")).loadFromBuffer(text);
            f.mainDoc()->appNotifier()->clearNotifications();
        };
        QByteArray onlyDisabled = workspace;
        for (const char* element : {"<record id=\"1\"", "<transformer id=\"2\"", "<transformer id=\"3\"",
                                    "<record id=\"4\""}) {
            const qsizetype from = onlyDisabled.indexOf(element);
            QVERIFY(from >= 0);
            const QByteArray closing = QByteArray(element).startsWith("<record") ? "</record>" : "</transformer>";
            const qsizetype to = onlyDisabled.indexOf(closing, from);
            QVERIFY(to > from);
            onlyDisabled.remove(from, to + closing.size() - from);
        }
        for (const char* link : {"<link id=\"6\"", "<link id=\"7\"", "<link id=\"8\"", "<link id=\"9\""}) {
            const qsizetype from = onlyDisabled.indexOf(link);
            QVERIFY(from >= 0);
            onlyDisabled.remove(from, onlyDisabled.indexOf("/>", from) + 2 - from);
        }
        readWithoutBatch(onlyDisabled);
        QCOMPARE(f.mainDoc()->getAllNetworkNodes().size(), 1);
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunDisabledIcon);
        readWithoutBatch(workspace);
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunIcon);

        // Deleting every enabled node leaves nothing to run; its undo brings the run back.
        QList<unsigned long long> enabled;
        for (const char* name : {"R", "A", "B", "W"})
            enabled.append(f.node(QString::fromLatin1(name))->id());
        auto* deletion = new ObjectDeleteOperation(f.mainDoc(), enabled, false);
        deletion->setDescription(QStringLiteral("Delete"));
        deletion->execute(false);
        QTRY_COMPARE((button->updateState(), button->iconState()), TLRunStopWorkspaceAction::RunDisabledIcon);
        superDoc->operationStack().undo();
        QTRY_COMPARE((button->updateState(), button->iconState()), TLRunStopWorkspaceAction::RunIcon);

        // A move changes nothing a run sees: the answer worked out stays. The reader switched off
        // behind the notifier's back shows when a change a run does see comes.
        button->updateState();
        f.node(QStringLiteral("R"))->setEnabled(false);
        f.mainDoc()->appNotifier()->clearNotifications();
        TLDocAppNotifier::ModificationSet changes;
        changes.insert(f.node(QStringLiteral("A"))->id(), TLObjProps::PositionModified | TLObjProps::ZOrderModified);
        button->invalidateOnModification(changes);
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunIcon);
        changes.insert(f.node(QStringLiteral("R"))->id(), TLObjProps::PropertiesModified);
        button->invalidateOnModification(changes);
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunDisabledIcon);
    }

    // Opening a workspace in the editor gives every object of it its canvas item as soon as the read
    // ends, before the event loop delivers anything; nothing is left to tell the canvas, and the run
    // button, asked then, sees the workspace read.
    void openShowsTheDocumentAsRead()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        TLRunStopWorkspaceAction* button = f.window()->runStopAction();
        const QByteArray workspace = WorkspaceSaver::workspaceText(f.app->activeDocument());
        const QString path = f.folder.filePath(QStringLiteral("again.zqw"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(workspace) == workspace.size());
        file.close();
        button->updateState();

        QVERIFY(f.app->activeController()->openFile(path, -1));
        TLMainDoc* main = f.mainDoc();
        QCOMPARE(f.canvas()->document(), main);
        TLCanvasSceneController* scene = f.canvas()->sceneController();
        const QList<TLObjectID> objects = main->appNotifier()->documentObjects(TLObjProps::ObjectTypes(TLObjProps::AllTypes));
        QCOMPARE(objects.size(), 9); // five nodes, four links
        for (TLObjectID id : objects) {
            TLGraphicsItem* item = scene->graphicsItemForID(id);
            QVERIFY2(item && item->scene() == f.canvas()->scene(), qPrintable(QString::number(id)));
        }
        QVERIFY(!main->appNotifier()->hasPendingChanges());
        button->updateState();
        QCOMPARE(button->iconState(), TLRunStopWorkspaceAction::RunIcon);
        QVERIFY(button->hasObjectsToRun());
    }

    void runMenu()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        QStringList names;
        for (QAction* action : f.window()->runMenu()->actions())
            if (!action->isSeparator())
                names.append(action->menu() ? action->menu()->objectName() : action->objectName());
        QCOMPARE(names.mid(0, 3), (QStringList{"FileRun", "FileRerun", "Run Selected"}));
        auto* selected = f.window()->runMenu()->findChild<QMenu*>(QStringLiteral("Run Selected"));
        QVERIFY(selected);
        QStringList partial;
        for (QAction* action : selected->actions())
            partial.append(action->objectName());
        QCOMPARE(partial, (QStringList{"FileRunFrom", "FileRunThis", "FileRunTo", "FileRunBetween"}));
        auto* rerun = f.window()->findChild<TLRunFullTranslationAction*>();
        QVERIFY(rerun);
        QCOMPARE(rerun->toolTip(), QStringLiteral("Rerun entire workspace"));
        QCOMPARE(rerun->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    }

    // Hovering a run entry marks only the run's objects in view; leaving the menu takes the marks off.
    void highlighterMarksVisibleObjects()
    {
        RunActionFixture f;
        QVERIFY(f.ok);
        f.select({QStringLiteral("A")});
        f.canvas()->zoomToExtents();
        QMenu menu;
        TLRunAction action(RunFrom, f.mainDoc(), {}, TLRunAction::ContextMenu, f.window(), &menu);
        menu.addAction(&action);
        action.updateObjectHighlighter();
        auto* highlighter = menu.findChild<TLObjectsToRunHighlighter*>();
        QVERIFY(highlighter);
        // Pointer outside the menu: hovering by keyboard marks nothing.
        highlighter->onHovered(&action);
        QVERIFY(!TLObjectsToRunHighlighter::showingHighlighter());
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(&menu, &enter);
        highlighter->onHovered(&action);
        QCOMPARE(TLObjectsToRunHighlighter::showingHighlighter(), highlighter);
        QStringList marked;
        for (unsigned long long id : highlighter->highlightedIds())
            marked.append(f.mainDoc()->objectWithID(id)->name());
        marked.sort();
        // The reader runs too, its cache being missing; the disabled branch is not in the run.
        QVERIFY(marked.contains(QStringLiteral("A")) && marked.contains(QStringLiteral("W")));
        QVERIFY(marked.contains(QStringLiteral("R")));
        QVERIFY(!marked.contains(QStringLiteral("X")));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&menu, &leave);
        QVERIFY(!TLObjectsToRunHighlighter::showingHighlighter());
        // Disabled: the highlighter goes.
        f.select({});
        action.updateState();
        QVERIFY(!menu.findChild<TLObjectsToRunHighlighter*>());
    }
};

ZYV_TEST_MAIN(TestRunAction)
#include "tst_runaction.moc"
