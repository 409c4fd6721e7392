/*
 * Runs the application's start-up and shutdown and checks their order, their outcome and what they
 * leave behind. A Startup object builds the app from command-line arguments, calls initialize()
 * and collects the step names that the app reports to a static observer. Tests compare those
 * steps, or look at windows, documents and process-wide services afterwards. The observer can also
 * change the document or throw in the middle of start-up, which is how several tests reach a
 * particular state. Environment, settings mode and TLApp::instance_ are shared by the process, so
 * init() and cleanup() restore or check them, and a test destroys one app before it builds the
 * next.
 */
#include "appfixture.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "app/qmactrellanapp.h"
#include "app/tlapp.h"
#include "app/tlconstants.h"
#include "app/tlsuperdocmanager.h"
#include "app/trellancallback.h"
#include "compare/tldiffmanager.h"
#include "document/documentcontroller.h"
#include "engine/command.h"
#include "engine/isession.h"
#include "engine/zyvobjectsdispatcher.h"
#include "log/qzyvlogmanager.h"
#include "mainwindow/tllogview.h"
#include "mainwindow/tlmainwindow.h"
#include "run/tltranswndmgr.h"
#include "server/cache.h"
#include "server/manager.h"
#include "telemetry/telemetrysink.h"
#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "uicore/queuedcallbackeventfilter.h"
#include "uicore/settingsmanager.h"
#include "util/cpuinfo.h"
#include "util/languagecode.h"
#include "util/memorylimit.h"
#include "util/xmlplatform.h"
#include "widgets/qzyvabstracttrellancallback.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvprogressdialog.h"
#include "widgets/qzyvsplashscreen.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlmodelerror.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QIODevice>
#include <QJsonObject>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QWidget>

#include <memory>
#include <thread>

namespace {

// Start-up with the given arguments (program path left out), the steps it took kept in order.
struct Startup
{
    // Owned here, so shutdown runs when the Startup goes out of scope, or earlier when a test
    // resets the pointer.
    std::unique_ptr<TLApp> app;
    QStringList steps;
    // The result of initialize(). It is false after a failure, but also when the arguments ask for
    // a job that ends without showing the editor.
    bool ok = false;

    // The extra function runs inside initialize(), after the step has been recorded, so a step
    // that throws is still the last entry. Tests rely on a step being announced before its work is
    // done: what they change in the document at that moment is what the step then works on.
    explicit Startup(const QStringList& arguments, std::function<void(const QString&)> extra = {})
    {
        app = appfixture::appWith(arguments);
        TLApp::setStepObserver([this, extra](const QString& step) {
            steps.append(step);
            if (extra)
                extra(step);
        });
        ok = app->initialize();
        // The observer is static and its lambda points at this object, so it must not stay
        // installed after construction.
        TLApp::setStepObserver({});
    }
};

// The 25 steps of a start without arguments. The list is compared as a whole, so a step that is
// added, renamed or moved must be changed here too. Steps that depend on arguments, such as "file"
// or "install mode", are left out.
const QStringList kNormalSteps{"localization",
                               "settings",
                               "command line",
                               "file-open request",
                               "server manager",
                               "splash screen",
                               "application name",
                               "engine session",
                               "telemetry",
                               "resources",
                               "layout actions",
                               "xml platform",
                               "component cache",
                               "help engine",
                               "transformers",
                               "ssl",
                               "document controller",
                               "event filter",
                               "sign-in screen",
                               "main window",
                               "connections",
                               "engine log callback",
                               "translation window manager",
                               "callback",
                               "main window shown"};

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void normalStartRunsEveryStepInOrder();
    void platformServicesComeUpAndGoDown();
    void immediateShutdownEndsTheEventLoop();
    void installModeByExactSuffix_data();
    void installModeByExactSuffix();
    void failingSessionShowsErrorAndStops_data();
    void failingSessionShowsErrorAndStops();
    void platformExceptionEndsStartupWithErrorBox();
    void temporaryFolderOnlyInTestMode_data();
    void temporaryFolderOnlyInTestMode();
    void fileOpenEventAtLaunchIsTheCommandLineFile_data();
    void fileOpenEventAtLaunchIsTheCommandLineFile();
    void fileOpenEventLaterStartsNewInstance();
    void comparisonArguments_data();
    void comparisonArguments();
    void engineMessagesAreTaggedByThread();
    void shutdownOrder();
    void convertToZqxWithoutOpenExportedStops();
    void commandLineActionsRunInOrder();
    void openTempForgetsTheCopy();
    void openAsCustomFormat();
    void newEtlToolTakesTheFileAsPath();
    void exceptionFromASlotStopsAtTheApplication_data();
    void exceptionFromASlotStopsAtTheApplication();
};

void TestStartup::init()
{
    // A value left over here would make the engine session step fail in the tests that follow.
    qunsetenv("ZYV_FAIL_SESSION");
    QZYVInteraction::clear();
    ui::core::SettingsManager::instance()->setTestMode(true);
}

// Qt Test runs this after a failed test as well, so whatever a test left behind by returning early
// is still put back.
void TestStartup::cleanup()
{
    qunsetenv("ZYV_FAIL_SESSION");
    TLApp::setStepObserver({});
    QMacTrellanApp::setInstanceStarter({});
    // A request left over from one test is not the next start-up's file.
    static_cast<QMacTrellanApp*>(qApp)->takePendingFileOpenPath();
    ui::core::SettingsManager::instance()->setTestMode(true);
    // The tests hold their apps in local variables, so by now each app must have been destroyed
    // and have cleared this pointer.
    QVERIFY(!TLApp::instance_);
}

void TestStartup::normalStartRunsEveryStepInOrder()
{
    Startup start({});
    QVERIFY(start.ok);
    QCOMPARE(start.steps, kNormalSteps);
    TLApp& app = *start.app;
    QCOMPARE(TLApp::instance_, &app);
    QVERIFY(app.session());
    QVERIFY(app.engineDialog());
    // The engine's dialogs know their parent by its native window id, not by a widget pointer.
    QCOMPARE(app.engineDialog()->parentWindow(), app.mainWindow()->winId());
    QVERIFY(app.mainWindow()->isVisible());
    // The splash screen went when the main window appeared; run() deletes it.
    QVERIFY(app.splashScreen());
    QVERIFY(!app.splashScreen()->isVisible());
    QVERIFY(!app.isInstallMode());
    QVERIFY(app.transWndMgr());
    QCOMPARE(app.transWndMgr()->parent(), app.mainWindow());
    QVERIFY(app.isDocumentReady());
    QCOMPARE(app.getMainParent(), app.mainWindow());
    QCOMPARE(app.coreDoc(), app.superDocManager()->coreDoc());
    // With a single document open, the active document and controller are the core ones, and the
    // controller also serves as the document's delegate.
    QCOMPARE(app.activeDocument(), app.coreDoc());
    QCOMPARE(app.activeController(), app.documentController());
    QCOMPARE(app.coreDoc()->delegate(), app.documentController());
    QVERIFY(!app.mainWindow()->immediateShutdown());
    QVERIFY(app.trellanCallback());
    // The callback is published through a global pointer as well. shutdownOrder() checks that it
    // is cleared again.
    QCOMPARE(QZYVUtil::gTrellanInfo, app.trellanCallback());
    QCOMPARE(app.trellanCallback()->superDoc(), app.coreDoc());
    QVERIFY(!app.coreDoc()->convertingToZQX);
    // A normal start must not open a dialog that the test did not announce.
    QVERIFY(QZYVInteraction::unexpected().isEmpty());
}

// Lays out things for start-up to find, such as a translation and old settings, and notes a
// counter. It then starts the app, checks that each service took effect, destroys the app and
// checks that the translation, the cache and the XML platform are released.
void TestStartup::platformServicesComeUpAndGoDown()
{
    using ui::core::SettingsManager;
    // A suite home whose translations folder holds German texts of the transformer catalogue.
    QTemporaryDir home;
    const QDir data(zyvtest::sourceDir() + QStringLiteral("/data"));
    // The suite home consists of links to the real data, so it can be given a translations folder
    // without touching the source tree.
    for (const QString& entry : data.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
        QVERIFY(QFile::link(data.filePath(entry), home.filePath(entry)));
    // This relies on the data folder having no entry of that name, since a link made above would
    // be in the way and mkdir() would fail.
    QVERIFY(QDir(home.path()).mkdir(QStringLiteral("translations")));
    QVERIFY(QFile::copy(zyvtest::sourceDir() + QStringLiteral("/tests/platform/prompter/localization_de.qm"),
                        home.filePath(QStringLiteral("translations/transformers_de.qm"))));
    qputenv("ZYV_HOME", home.path().toLocal8Bit());
    // Must be set before the app starts, because localization is its first step.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Runs on each way out of the test, including a failed check. It is declared before the
    // Startup and so destroyed after it, which means that the app still shuts down with the home
    // and locale it started with.
    const auto restore = qScopeGuard([] {
        qunsetenv("ZYV_HOME");
        QLocale::setDefault(QLocale::c());
    });
    // Looked up twice: in German while the app lives, and as the plain source text once it is
    // gone.
    const auto translated = [] { return QCoreApplication::translate("LocalizationTest", "Loading Transformers..."); };

    // What an earlier version left in the editor's store, and a saved layout without status bar.
    {
        // The block ends the store's life before start-up, and a QSettings object writes its
        // pending values when it is destroyed, so the app finds them.
        const std::unique_ptr<QSettings> store(SettingsManager::getTrellanSettings());
        store->setValue(QStringLiteral("Annotation Matches Bookmark Color"), true);
        store->setValue(SettingsManager::kLayoutActionsKey, QStringLiteral(R"({"Editing":{"statusBar":false}})"));
    }
    // Something else in the process may already use the platform, so the test compares with this
    // count and does not expect 1 and 0.
    const int xmlUsers = zyvutil::xmlPlatformUsers();
    // Other tests start the app in this same process, so their start events must go before the
    // records are searched.
    zyv::internal::_v0::telemetry::TelemetrySink::instance().clearRecordedEvents();

    Startup start({});
    QVERIFY(start.ok);

    QCOMPARE(translated(), QStringLiteral("Transformer werden geladen..."));
    QVERIFY(SettingsManager::getAnnotationMatchBookmarkColor());
    // The old entry is moved, not copied: its value is now read through the getter and the old key
    // is gone.
    QVERIFY(!SettingsManager::instance()->contains(QStringLiteral("Annotation Matches Bookmark Color")));
    QVERIFY(!SettingsManager::getShowStatusBarForLayout(QStringLiteral("Editing")));
    QCOMPARE(corvix_rest_api::Manager::instance()->parent(), qApp);
    QVERIFY(zyv::pellox_rest_api::Cache::isEnabled());
    QCOMPARE(zyvutil::xmlPlatformUsers(), xmlUsers + 1);

    // Work handed over from another thread runs on the GUI thread.
    QThread* ranOn = nullptr;
    bool queued = false;
    // join() makes sure that the flag is written before it is read. The other variable is set
    // later, on the GUI thread, while QTRY_COMPARE runs the event loop.
    std::thread([&] {
        queued = ui::core::QueuedCallbackEventFilter::queue([&ranOn] { ranOn = QThread::currentThread(); });
    }).join();
    QVERIFY(queued);
    QTRY_COMPARE(ranOn, qApp->thread());

    // The start-up event describes this machine.
    QJsonObject started;
    // If there are several matches the last one wins. Without a match the object stays empty, and
    // the check that ram is above 0 fails.
    for (const auto& record : zyv::internal::_v0::telemetry::TelemetrySink::instance().recordedEvents()) {
        if (record.span == QLatin1String("application") && record.event == QLatin1String("started"))
            started = record.attributes;
    }
    QCOMPARE(started.value(QStringLiteral("cpu")).toString(), ZYV_getCPUInfo());
    QCOMPARE(started.value(QStringLiteral("language")).toString(), QStringLiteral("de"));
    const double ram = started.value(QStringLiteral("ram")).toDouble();
    QVERIFY(ram > 0);
    // The divisor is 1024 to the third power, so a limit of 8589934592 has to be reported as 8.0.
    QCOMPARE(ram, double(VXG_currentProcessMemoryLimit()) / 1073741824.0);

    // Shutdown takes down what start-up brought up.
    start.app.reset();
    QVERIFY(!zyv::pellox_rest_api::Cache::isEnabled());
    QCOMPARE(zyvutil::xmlPlatformUsers(), xmlUsers);
    QCOMPARE(translated(), QStringLiteral("Loading Transformers..."));
}

// The title flag takes the argument after it as its value. The shutdown flag is given here in
// lower case with two dashes and has to work all the same.
void TestStartup::immediateShutdownEndsTheEventLoop()
{
    Startup start({"-TITLE-OVERRIDE", "Batch Title", "--immediate-shutdown"});
    QVERIFY(start.ok);
    QCOMPARE(start.steps.last(), QStringLiteral("immediate shutdown"));
    QVERIFY(start.app->mainWindow()->immediateShutdown());
    QCOMPARE(start.app->titleOverride(), QStringLiteral("Batch Title"));
    QCOMPARE(start.app->mainWindow()->windowTitle(), QStringLiteral("Batch Title"));
    // run() returns because the window quits the loop at its first idle moment.
    QCOMPARE(start.app->run(), 0);
    // After initialize() the splash screen is hidden but still there; run() has now deleted it.
    QVERIFY(!start.app->splashScreen());
}

// What follows the last dot of the file name decides, with case respected: "pack.v2.zpkg" yields
// "zpkg" and installs, while "Thing.ZQX" does not. A dot in a folder name does not count, and
// -FORCE_OPEN beats a matching suffix.
void TestStartup::installModeByExactSuffix_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("install");
    QTest::newRow("zqx") << QStringList{"/data/Thing.zqx"} << true;
    QTest::newRow("zds") << QStringList{"/data/Format.zds"} << true;
    QTest::newRow("zqxlist") << QStringList{"/data/many.zqxlist"} << true;
    QTest::newRow("zpkg") << QStringList{"/data/pack.zpkg"} << true;
    QTest::newRow("last dot counts") << QStringList{"/data/pack.v2.zpkg"} << true;
    QTest::newRow("upper-case ZQX") << QStringList{"/data/Thing.ZQX"} << false;
    QTest::newRow("mixed-case Zpkg") << QStringList{"/data/pack.Zpkg"} << false;
    QTest::newRow("workspace") << QStringList{"/data/w.zqw"} << false;
    QTest::newRow("FORCE_OPEN") << QStringList{"/data/Thing.zqx", "-FORCE_OPEN"} << false;
    QTest::newRow("suffix only in the folder") << QStringList{"/data.zqx/file"} << false;
    QTest::newRow("no file") << QStringList{} << false;
}

void TestStartup::installModeByExactSuffix()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, install);
    Startup start(arguments);
    QVERIFY(start.ok);
    TLApp& app = *start.app;
    QCOMPARE(app.isInstallMode(), install);
    if (install) {
        // Install mode branches off right after the command line and ends at "layout actions".
        // These nine steps include an engine session but nothing that builds a document or a main
        // window.
        QCOMPARE(start.steps,
                 QStringList({"localization", "settings", "command line", "install mode", "application name",
                              "engine session", "telemetry", "resources", "layout actions"}));
        // The catalogue cache stays off until the installer asks for it.
        QVERIFY(!zyv::pellox_rest_api::Cache::isEnabled());
        QVERIFY(!app.splashScreen());
        QVERIFY(!app.mainWindow());
        QVERIFY(!app.documentController());
        QVERIFY(!app.isDocumentReady());
        QVERIFY(app.installProgressDialog()->isVisible());
        QCOMPARE(app.installProgressDialog()->labelText(), QStringLiteral("Installing..."));
        // The progress dialog takes the place of the main window as parent for other dialogs. The
        // cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(app.getMainParent(), static_cast<QWidget*>(app.installProgressDialog()));
    } else {
        QVERIFY(app.mainWindow());
        QVERIFY(!start.steps.contains(QStringLiteral("install mode")));
        // In the rows that do not install, a list with any arguments contains a file, so "file"
        // must run exactly when the list is not empty.
        QCOMPARE(start.steps.contains(QStringLiteral("file")), !arguments.isEmpty());
    }
}

// The first column is the value of the environment variable that provokes the failure: "1" for the
// session itself, "dialog" for the dialog object. The second is a part of the message that must
// appear.
void TestStartup::failingSessionShowsErrorAndStops_data()
{
    QTest::addColumn<QByteArray>("failure");
    QTest::addColumn<QString>("text");
    QTest::newRow("session") << QByteArray("1") << QStringLiteral("ZYV_TRELLAN");
    QTest::newRow("dialog object") << QByteArray("dialog")
                                   << QStringLiteral("Error: Could not create ZYVObjects dialog.");
}

void TestStartup::failingSessionShowsErrorAndStops()
{
    QFETCH(QByteArray, failure);
    QFETCH(QString, text);
    qputenv("ZYV_FAIL_SESSION", failure);
    // The answer has to be ready before start-up, because the box opens inside initialize().
    QZYVInteraction::pushAnswer(text, QStringLiteral("Ok"));
    Startup start({"-IMMEDIATE-SHUTDOWN"});
    QVERIFY(!start.ok);
    // The step is reported before the session is opened, so the failing step is the last one and
    // no later step may follow.
    QCOMPARE(start.steps.last(), QStringLiteral("engine session"));
    QVERIFY(!start.app->mainWindow());
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].kind, QStringLiteral("error"));
    QVERIFY2(records[0].text.contains(text), qPrintable(records[0].text));
    QCOMPARE(records[0].title, QGuiApplication::applicationDisplayName());
    // Shows that the box was closed by the answer prepared above.
    QVERIFY(records[0].scripted);
}

void TestStartup::platformExceptionEndsStartupWithErrorBox()
{
    QZYVInteraction::pushAnswer(QStringLiteral("could not start"), QStringLiteral("Ok"), true);
    // The exception is thrown inside initialize(), which must catch it, show the box and return
    // false. If it got out, it would leave the Startup constructor and there would be no object
    // left to check.
    Startup start({}, [](const QString& step) {
        if (step == QLatin1String("transformers"))
            throw vxk::IOError(QStringLiteral("catalogue folder unreadable"), QStringLiteral("/nowhere"));
    });
    QVERIFY(!start.ok);
    QCOMPARE(start.steps.last(), QStringLiteral("transformers"));
    QVERIFY(!start.app->mainWindow());
    const QZYVInteractionRecord record = QZYVInteraction::last();
    QCOMPARE(record.kind, QStringLiteral("error"));
    QVERIFY(record.scripted);
    QVERIFY2(record.informative.contains(QStringLiteral("catalogue folder unreadable")),
             qPrintable(record.informative));

    // A standard exception is caught the same way.
    QZYVInteraction::clearRecords();
    // Ends the first app before the next one is built, since TLApp::instance_ can point at just
    // one.
    start.app.reset();
    Startup second({}, [](const QString& step) {
        if (step == QLatin1String("main window"))
            throw std::runtime_error("out of windows");
    });
    QVERIFY(!second.ok);
    QVERIFY(QZYVInteraction::last().informative.contains(QStringLiteral("out of windows")));
}

void TestStartup::temporaryFolderOnlyInTestMode_data()
{
    QTest::addColumn<bool>("testMode");
    QTest::newRow("test mode") << true;
    QTest::newRow("not in test mode") << false;
}

void TestStartup::temporaryFolderOnlyInTestMode()
{
    QFETCH(bool, testMode);
    // The temporary folder belongs to the whole process, so it is noted here and put back at the
    // end.
    const QString before = vxk::zyvTempDir();
    QTemporaryDir wanted;
    ui::core::SettingsManager::instance()->setTestMode(testMode);
    Startup start({"-ZYV-TEMP", wanted.path()});
    // Switched back on before the checks, so that one that fails does not return with test mode
    // still off.
    ui::core::SettingsManager::instance()->setTestMode(true);
    QVERIFY(start.ok);
    // Both sides are normalised in the same way, so a trailing slash makes no difference.
    const QString now = QDir(vxk::zyvTempDir()).absolutePath();
    if (testMode)
        QCOMPARE(now, QDir(wanted.path()).absolutePath());
    else
        QCOMPARE(now, QDir(before).absolutePath());
    // Outside test mode the argument is passed over without an error: start-up succeeds, the
    // folder stays as it was and no step is reported.
    QCOMPARE(start.steps.contains(QStringLiteral("temporary folder")), testMode);
    vxk::setZyvTempDir(before);
}

void TestStartup::fileOpenEventAtLaunchIsTheCommandLineFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("install");
    QTest::newRow("workspace") << QStringLiteral("/data/opened.zqw") << false;
    QTest::newRow("package") << QStringLiteral("/data/opened.zpkg") << true;
}

void TestStartup::fileOpenEventAtLaunchIsTheCommandLineFile()
{
    QFETCH(QString, file);
    QFETCH(bool, install);
    // The file-open event is handled by the application object, so the test needs the program to
    // run under this class.
    QVERIFY(qobject_cast<QMacTrellanApp*>(qApp));
    // A Startup would call initialize() at once. Here the event has to be queued between building
    // the app and starting it, so the observer is set by hand.
    auto app = appfixture::appWith();
    // Posted rather than sent, so the event waits in the queue until start-up itself processes
    // events, as it would at a real launch. Qt takes ownership of a posted event, hence the new.
    QCoreApplication::postEvent(qApp, new QFileOpenEvent(file));
    QStringList steps;
    TLApp::setStepObserver([&](const QString& step) { steps.append(step); });
    QVERIFY(app->initialize());
    TLApp::setStepObserver({});
    QCOMPARE(app->commandLineInfo().file, file);
    QCOMPARE(app->isInstallMode(), install);
    // From here on the file is treated as if it had been an argument: the workspace is opened in
    // the "file" step, while the package leads to install mode.
    QCOMPARE(steps.contains(QStringLiteral("file")), !install);
}

void TestStartup::fileOpenEventLaterStartsNewInstance()
{
    QStringList started;
    // Stands in for the launch of a real process. It notes the program and its arguments, and true
    // tells the caller that the launch worked.
    QMacTrellanApp::setInstanceStarter([&](const QString& program, const QStringList& arguments) {
        started << program << arguments;
        return true;
    });
    Startup start({});
    QVERIFY(start.ok);
    // sendEvent() handles the event before it returns and takes no ownership, so the event can
    // live on the stack.
    QFileOpenEvent event(QStringLiteral("later.zqw"));
    QVERIFY(QCoreApplication::sendEvent(qApp, &event));
    // One launch gives two entries, the program and a single argument. A second launch would add
    // more.
    QCOMPARE(started.size(), 2);
    QCOMPARE(started[0], QCoreApplication::applicationFilePath());
    // The relative name is resolved against the current folder before it is handed to the other
    // process.
    QCOMPARE(started[1], QDir::current().absoluteFilePath(QStringLiteral("later.zqw")));
    // The running app is left alone: neither its command line nor its document takes the file.
    QCOMPARE(start.app->commandLineInfo().file, QString());
    QCOMPARE(start.app->coreDoc()->pathName(), QString());
}

// The word after -COMPARE is the first path and the free file argument is the second, wherever it
// stands, so "/x/b.zqw -COMPARE" leaves the first one empty. If either is missing, the request
// goes through the selection. Relative paths to compare and the base become absolute, but the
// merge target stays as typed: "base.zqw" gets the current folder in front and "out.zqw" does not.
void TestStartup::comparisonArguments_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("selection");
    QTest::addColumn<QStringList>("expected"); // first, second, title1, title2, base, baseTitle, merge
    const QString cwd = QDir::currentPath();
    QTest::newRow("two-way") << QStringList{"-COMPARE", "a.zqw", "b.zqw"} << false
                             << QStringList{cwd + "/a.zqw", cwd + "/b.zqw", "<none>", "<none>",
                                            "<none>",       "<none>",       "<none>"};
    QTest::newRow("titles and base") << QStringList{"-COMPARE",      "/x/a.zqw",      "-COMPARE-TITLE1",
                                                    "Mine",          "-COMPARE-BASE", "base.zqw",
                                                    "-MERGE-TARGET", "out.zqw",       "/x/b.zqw"}
                                     << false << QStringList{"/x/a.zqw",        "/x/b.zqw", "Mine",   "<none>",
                                                             cwd + "/base.zqw", "<none>",   "out.zqw"};
    QTest::newRow("second path missing: selection")
        << QStringList{"-COMPARE", "/x/a.zqw", "-COMPARE-TITLE2", "Theirs"} << true
        << QStringList{"/x/a.zqw", "", "<none>", "Theirs", "<none>", "<none>", "<none>"};
    QTest::newRow("first path missing: selection")
        << QStringList{"/x/b.zqw", "-COMPARE"} << true
        << QStringList{"", "/x/b.zqw", "<none>", "<none>", "<none>", "<none>", "<none>"};
}

void TestStartup::comparisonArguments()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, selection);
    QFETCH(QStringList, expected);
    Startup start(arguments);
    QVERIFY(start.ok);
    // The free file argument belongs to the comparison here, so it must not be opened as a
    // document too.
    QVERIFY(!start.steps.contains(QStringLiteral("file")));
    QCOMPARE(start.steps.last(), QStringLiteral("comparison"));
    const auto& request = start.app->mainWindow()->diffManager()->lastRequest();
    QVERIFY(request.has_value());
    // Turns a value that was not given into the marker used in the rows, which keeps it apart from
    // one that was given but empty.
    const auto text = [](const std::optional<QString>& v) { return v ? *v : QStringLiteral("<none>"); };
    QCOMPARE(request->viaSelection, selection);
    QCOMPARE(
        (QStringList{request->firstPath, request->secondPath, text(request->firstTitle), text(request->secondTitle),
                     text(request->basePath), text(request->baseTitle), text(request->mergeTarget)}),
        expected);
}

// The source of a message depends on the thread that logged it: "tl" on the GUI thread, "zyvobj"
// on the command thread. The engine levels Inform, Warning and Error arrive as 4, 6 and 7.
void TestStartup::engineMessagesAreTaggedByThread()
{
    Startup start({});
    QVERIFY(start.ok);
    QZYVLogManager* manager = QZYVLogManager::instance();
    QSignalSpy spy(manager, &QZYVLogManager::messageLogged);
    zyv::v1_1::ILogger& logger = start.app->session()->logger();

    logger.logMessage(zyv::v1_1::MsgLevel::Warning, "engine says hello");
    QThread* worker = nullptr;
    {
        // A command that logs from the thread on which the dispatcher runs it. Its raw pointers
        // refer to the session's logger and to a local of the test, so both must stay valid until
        // the command has finished, which this block waits for.
        class Job : public ui::cmd::Command
        {
        public:
            zyv::v1_1::ILogger* logger = nullptr;
            QThread** thread = nullptr;

        protected:
            QString execute(ui::cmd::Dispatcher&, ui::cmd::Target) override
            {
                *thread = QThread::currentThread();
                logger->logMessage(zyv::v1_1::MsgLevel::Error, "from the command thread");
                return {};
            }
        };
        auto job = std::make_shared<Job>();
        job->logger = &logger;
        job->thread = &worker;
        // Must exist before dispatch(), or a command that ends quickly could send its signal
        // unseen.
        QSignalSpy done(job.get(), &ui::cmd::Command::finished);
        ui::cmd::ZYVObjectsDispatcher::instance()->dispatch(job, ui::cmd::THIS_PROCESS);
        // If the command is already done, no further signal will come and wait() would run into
        // its five seconds, so isFinished() is asked first.
        QVERIFY(job->isFinished() || done.wait(5000));
    }
    // A null text must be accepted and arrive as an empty message, which is checked below.
    logger.logMessage(zyv::v1_1::MsgLevel::Inform, nullptr);
    // Messages may arrive through the event loop, so the test waits for them. The count is a lower
    // bound, because the app may log lines of its own.
    QTRY_VERIFY(spy.count() >= 3);

    QList<QZYVLogMessage> messages;
    for (const QList<QVariant>& args : std::as_const(spy))
        messages.append(args.at(0).value<QZYVLogMessage>());
    QVERIFY(messages.contains((QZYVLogMessage{6, QStringLiteral("tl"), QStringLiteral("engine says hello")})));
    QVERIFY(
        messages.contains((QZYVLogMessage{7, QStringLiteral("zyvobj"), QStringLiteral("from the command thread")})));
    QVERIFY(messages.contains((QZYVLogMessage{4, QStringLiteral("tl"), QString()})));
    // And the log window shows them.
    const QString shown = start.app->mainWindow()->getLogDialog()->toPlainText();
    QVERIFY2(shown.contains(QStringLiteral("WARNING: engine says hello")), qPrintable(shown));
    QVERIFY(shown.contains(QStringLiteral("ERROR: from the command thread")));
}

// Notes the order of shutdown from inside: handlers on the destroyed signals look at the other
// objects at the moment when the window and the controller go. Once reset() has returned, just the
// end state is left to see.
void TestStartup::shutdownOrder()
{
    Startup start({});
    QVERIFY(start.ok);
    // Taken while the app lives, but used by the window's handler during shutdown, so the session
    // must still exist when the window is destroyed.
    zyv::v1_1::ISession* session = start.app->session();
    QTemporaryDir parent;
    const QString tempFolder = parent.path() + QStringLiteral("/work");
    QDir().mkpath(tempFolder + QStringLiteral("/inner"));
    // A file in a subfolder shows that the whole tree is removed, not just an empty folder. The
    // QFile is a temporary and closes at the end of this line.
    QFile(tempFolder + QStringLiteral("/inner/file.txt")).open(QIODevice::WriteOnly);
    start.app->addTempDirsToRemove({tempFolder});

    // These begin as false, so an object that is never destroyed makes the test fail just like a
    // wrong order.
    bool windowGoneWithCallbackReset = false;
    bool windowGoneBeforeSession = false;
    bool controllerGoneAfterInstance = false;
    QObject::connect(start.app->mainWindow(), &QObject::destroyed, [&] {
        // The engine's message callback has to be taken off before the window goes.
        windowGoneWithCallbackReset = session->logger().messageCallback() == nullptr;
        // The dispatcher goes away with shutdown too, so finding it here shows that the window
        // went first.
        windowGoneBeforeSession = ui::cmd::ZYVObjectsDispatcher::instance() != nullptr;
    });
    // The controller goes after the instance pointer has been cleared, so code that runs on its
    // destruction must not look for the app through that pointer.
    QObject::connect(start.app->documentController(), &QObject::destroyed,
                     [&] { controllerGoneAfterInstance = TLApp::instance_ == nullptr; });
    start.app.reset();

    QVERIFY(windowGoneWithCallbackReset);
    QVERIFY(windowGoneBeforeSession);
    QVERIFY(controllerGoneAfterInstance);
    QVERIFY(!ui::cmd::ZYVObjectsDispatcher::instance());
    QVERIFY(!QZYVUtil::gTrellanInfo);
    QVERIFY(!QFileInfo::exists(tempFolder));
    QVERIFY(!TLApp::instance_);
}

void TestStartup::convertToZqxWithoutOpenExportedStops()
{
    bool markedBeforeCallback = false;
    Startup stops({"-CONVERT-TO-ZQX", "-ZQX-SUBDOC", "Custom"}, [&](const QString& step) {
        // Read at the very moment the callback step begins, because the document must carry the
        // mark before the callback is set up. A check after start-up could not show this order.
        if (step == QLatin1String("callback"))
            markedBeforeCallback = TLApp::instance_->coreDoc()->convertingToZQX;
    });
    // Nothing failed here. Without -ZQX-OPEN-EXPORTED, start-up ends at the conversion and returns
    // false, with the window built but not shown.
    QVERIFY(!stops.ok);
    QVERIFY(markedBeforeCallback);
    QVERIFY(stops.app->trellanCallback());
    QCOMPARE(stops.steps.last(), QStringLiteral("convert to transformer definition"));
    QVERIFY(!stops.app->mainWindow()->isVisible());
    stops.app.reset();

    // With the extra flag the same conversion no longer ends start-up, which goes on until the
    // window is shown.
    Startup goesOn({"-CONVERT-TO-ZQX", "-ZQX-SUBDOC", "Custom", "-ZQX-OPEN-EXPORTED"});
    QVERIFY(goesOn.ok);
    QCOMPARE(goesOn.steps.last(), QStringLiteral("main window shown"));
}

void TestStartup::commandLineActionsRunInOrder()
{
    QTemporaryDir dir;
    // The order of the arguments differs from that of the steps: -GUI_PASSTHRU comes right after
    // the file, yet "generate" is the last action before the window is shown.
    Startup start({dir.filePath("w.zqw"), "-GUI_PASSTHRU", dir.filePath("gen.txt"), "-NEW-ETL-TOOL", "-OPEN-TEMP",
                   "-OPEN-AS-ZDS", "-CONVERT-TO-ZDS", "-CONVERT-TO-ZQX", "-ZQX-OPEN-EXPORTED"});
    QVERIFY(start.ok);
    // With -NEW-ETL-TOOL the file just gives the document its path, so the usual "file" step is
    // skipped.
    QVERIFY(!start.steps.contains(QStringLiteral("file")));
    // If "callback" were missing, indexOf() would give -1 and the slice would start at 0, so the
    // comparison would fail and show the whole list.
    const qsizetype first = start.steps.indexOf(QStringLiteral("callback")) + 1;
    QCOMPARE(start.steps.mid(first),
             QStringList({"new ETL tool", "open temporary copy", "open as custom format", "convert to custom format",
                          "convert to transformer definition", "generate", "main window shown"}));
}

void TestStartup::openTempForgetsTheCopy()
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("copy.zqw"));
    QVERIFY(zyvtest::writeAll(copy));
    TLApp* app = nullptr;
    // The document gets its path when the step is announced, and the step itself then deletes and
    // forgets the copy.
    Startup start({"-OPEN-TEMP"}, [&](const QString& step) {
        // Stands for the copy the file step opened.
        if (step == QLatin1String("open temporary copy"))
            TLApp::instance_->coreDoc()->setPathName(copy, false);
        app = TLApp::instance_;
    });
    QVERIFY(start.ok);
    // The copy is gone from disk, the document has no path and it counts as modified, since its
    // content is no longer stored in that file.
    QVERIFY(!QFileInfo::exists(copy));
    QCOMPARE(app->coreDoc()->pathName(), QString());
    QVERIFY(app->coreDoc()->operationStack().isModified());
}

void TestStartup::openAsCustomFormat()
{
    // Two readers are added as the step begins, before it turns the document into a custom format.
    // Having two shows that just the primary one is published.
    Startup start({"-OPEN-AS-ZDS", "MyFormat"}, [](const QString& step) {
        if (step == QLatin1String("open as custom format")) {
            TLMainDoc* main = TLApp::instance_->coreDoc()->mainDocument();
            main->addReader(QStringLiteral("CSV2"), QStringLiteral("/d/a.csv"), QStringLiteral("CSV2_1"));
            main->addReader(QStringLiteral("CSV2"), QStringLiteral("/d/b.csv"), QStringLiteral("CSV2_2"));
        }
    });
    QVERIFY(start.ok);
    TLSuperDoc* doc = start.app->coreDoc();
    TLMainDoc* main = doc->mainDocument();
    QCOMPARE(doc->documentType(), int(TLSuperDoc::CustomFormat));
    QCOMPARE(doc->zdsFormatName(), QStringLiteral("MyFormat"));
    // The format name is not the document's title.
    QVERIFY(doc->workspaceTitle() != QStringLiteral("MyFormat"));
    QCOMPARE(main->primaryReader(), main->readers().first());
    // The primary reader's dataset is published, and the reader reads through the parameter.
    GlobalParameterMgr* globals = main->globalParameterManager();
    // The parameter is named after the reader: "CSV2_1" gives "SourceDataset_CSV2_1".
    QVERIFY(globals->hasParameter(QStringLiteral("SourceDataset_CSV2_1")));
    QCOMPARE(globals->getParameterValue(QStringLiteral("SourceDataset_CSV2_1")), QStringLiteral("/d/a.csv"));
    // The plain call returns the stored text, which is now a reference to the parameter. The call
    // below, with the flag, resolves it to the path.
    QCOMPARE(main->datasetMgr(QStringLiteral("CSV2_1"))->dataset(), QStringLiteral("$(SourceDataset_CSV2_1)"));
    QCOMPARE(main->datasetMgr(QStringLiteral("CSV2_1"))->dataset(TLParameterOwner::kUnpackDecoded),
             QStringLiteral("/d/a.csv"));
    QVERIFY(!globals->hasParameter(QStringLiteral("SourceDataset_CSV2_2")));

    // Without a value the format name stays unset.
    start.app.reset();
    Startup unnamed({"-OPEN-AS-ZDS"});
    QVERIFY(unnamed.ok);
    QCOMPARE(unnamed.app->coreDoc()->zdsFormatName(), QString());
    QCOMPARE(unnamed.app->coreDoc()->documentType(), int(TLSuperDoc::CustomFormat));
}

// The tool file is never created, and start-up succeeds all the same: the path becomes the
// document's name.
void TestStartup::newEtlToolTakesTheFileAsPath()
{
    QTemporaryDir dir;
    const QString tool = dir.filePath(QStringLiteral("tool.zqw"));
    Startup start({tool, "-NEW-ETL-TOOL"});
    QVERIFY(start.ok);
    QCOMPARE(start.app->coreDoc()->pathName(), tool);
    QVERIFY(start.app->isETLToolEditMode());
    QVERIFY(start.app->canShowFullMenus());
}

// The number picks what the slot throws: 0 a model error, 1 a standard exception, and otherwise a
// plain int, which carries no text and so yields the fixed message.
void TestStartup::exceptionFromASlotStopsAtTheApplication_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("model error") << 0 << "The node lost its port.";
    QTest::newRow("standard exception") << 1 << "bad index";
    QTest::newRow("anything else") << 2 << "Unknown exception.";
}

void TestStartup::exceptionFromASlotStopsAtTheApplication()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    Startup start({});
    QVERIFY(start.ok);
    // Drops the records of start-up, so that the single box expected below belongs to the
    // exception.
    QZYVInteraction::clearRecords();
    QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);

    // A slot run from Qt's event dispatch that lets an exception out.
    QObject receiver;
    bool thrown = false;
    // Queued, so the lambda runs from the event loop while QTRY_VERIFY waits. The exception then
    // leaves through the application's event dispatch and not through this function.
    QMetaObject::invokeMethod(
        &receiver,
        [&] {
            // Must come before the throw, since no line after it would run and the wait below
            // would time out.
            thrown = true;
            if (kind == 0)
                throw TLModelError(QStringLiteral("The node lost its port."));
            if (kind == 1)
                throw std::out_of_range("bad index");
            throw 42;
        },
        Qt::QueuedConnection);
    QTRY_VERIFY(thrown);
    QTRY_COMPARE(QZYVInteraction::records().size(), 1);

    const QZYVInteractionRecord box = QZYVInteraction::records().first();
    QCOMPARE(box.kind, QStringLiteral("error"));
    QCOMPARE(box.title, start.app->appDisplayName());
    QCOMPARE(box.informative, message);
    QZYVLogManager::instance()->flush();
    bool found = false;
    for (const QList<QVariant>& args : std::as_const(logged)) {
        // The log line may hold more than the message, so it is searched for the text and not
        // compared with it.
        const auto line = args.at(0).value<QZYVLogMessage>();
        found = found || (line.level == 7 && line.source == QLatin1String("tl") && line.text.contains(message));
    }
    QVERIFY(found);

    // The process goes on: events are still delivered.
    bool later = false;
    QMetaObject::invokeMethod(
        &receiver, [&] { later = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(later);
    // Called directly this time: when nothing is thrown, the result of the function must come
    // through unchanged.
    QVERIFY(QMacTrellanApp::guardDispatch([] { return true; }));
}

// Runs under the editor's own application object, so that file-open events reach it as they do in the
// program.
ZYV_TEST_MAIN_WITH_APP(TestStartup, QMacTrellanApp)
#include "tst_startup.moc"
