/*
 * Checks the application's services one at a time: editing flags, log output, rename reports, the
 * connection style setting, Markdown, catalogue read errors, temporary folders and worker
 * compatibility. Some tests call a service on a bare TLApp, while those that need a main window or
 * documents go through appWith() and initialize(). LogCapture listens to the process-wide log
 * manager and hands over what arrived. Settings, the transformer manager and rename tracking are
 * shared by all tests in the process, so init() clears the two settings keys used here, and the
 * test that changes the catalogue folders puts them back.
 */
#include "appfixture.h"
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "app/tlapp.h"
#include "app/tlconstants.h"
#include "catalogue/transformermgr.h"
#include "catalogue/zyvformat.h"
#include "engine/isession.h"
#include "engine/quarniscompat.h"
#include "engine/zyvobjectsdispatcher.h"
#include "log/qzyvlogmanager.h"
#include "mainwindow/tlmainwindow.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"

#include "mainwindow/tllogview.h"
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>

using appfixture::appWith;

namespace {

// Collects what the log manager delivers while it lives.
struct LogCapture
{
    QList<QZYVLogMessage> messages;
    // Kept for the destructor: the lambda is connected without a receiver object, so Qt would not
    // end the connection by itself.
    QMetaObject::Connection connection;

    // The lambda holds this, so a capture must stay where it was built and must not be copied or
    // moved while connected.
    LogCapture()
    {
        connection = QObject::connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged,
                                      [this](const QZYVLogMessage& message) { messages.append(message); });
    }
    ~LogCapture() { QObject::disconnect(connection); }

    // Flushes first, so that messages the manager still holds back reach the list. The list is
    // left empty, so a second call returns just what came later.
    QList<QZYVLogMessage> take()
    {
        QZYVLogManager::instance()->flush();
        return std::exchange(messages, {});
    }
};

const QString kStyleKey = QStringLiteral("Object Connection Style");

} // namespace

class TestServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void editingModes_data();
    void editingModes();
    void logLevelsAndSource();
    void renamedItemsReport();
    void emptyRenameMapsWriteNothingButEndTracking();
    void connectionStyleIsCachedAndWrittenOnChange();
    void markdownBecomesHtml();
    void readErrorLines_data();
    void readErrorLines();
    void readErrorsReachTheLogViewOnce();
    void mainParentAndSessionServices();
    void documentServicesNeedTheManager();
    void workerProcessesFollowTheDocumentsQuarnisCompatibility_data();
    void workerProcessesFollowTheDocumentsQuarnisCompatibility();
};

// Qt Test calls this before each test function, and before each row of a data-driven one, so no
// run sees a value left by the one before.
void TestServices::init()
{
    ui::core::SettingsManager::instance()->remove(kStyleKey);
    ui::core::SettingsManager::instance()->remove(ui::core::SettingsManager::kLogDebugInformationKey);
}

// Flags count with one or two dashes and in either case. The editing flag takes the full menus
// away and wins over the new-tool flag when both are given.
void TestServices::editingModes_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("etlTool");
    QTest::addColumn<bool>("fullMenus");
    QTest::newRow("no flags") << QStringList{} << false << true;
    QTest::newRow("new ETL tool") << QStringList{"-NEW-ETL-TOOL"} << true << true;
    QTest::newRow("editing ETL tool") << QStringList{"--editing-etl-tool"} << true << false;
    QTest::newRow("both") << QStringList{"-EDITING-ETL-TOOL", "-NEW-ETL-TOOL"} << true << false;
    QTest::newRow("other flags") << QStringList{"-IMMEDIATE-SHUTDOWN", "-OPEN-TEMP"} << false << true;
}

void TestServices::editingModes()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, etlTool);
    QFETCH(bool, fullMenus);
    // There is no initialize() here: both answers must follow from the arguments alone.
    auto app = appWith(arguments);
    QCOMPARE(app->isETLToolEditMode(), etlTool);
    QCOMPARE(app->canShowFullMenus(), fullMenus);
}

void TestServices::logLevelsAndSource()
{
    LogCapture log;
    TLApp app;
    app.logError(QStringLiteral("an error"));
    app.logWarning(QStringLiteral("a warning"));
    app.logInfo(QStringLiteral("some information"));
    app.logMessage(QStringLiteral("a detail"), ui::core::LogLevel::kDetail);
    // Errors arrive as level 7, warnings as 6, information as 4 and details as 3. The check is by
    // membership, not by the whole list, because the capture began before the app was built and
    // may hold other messages.
    const QList<QZYVLogMessage> messages = log.take();
    const QList<QZYVLogMessage> expected{
        {7, "tl", "an error"}, {6, "tl", "a warning"}, {4, "tl", "some information"}, {3, "tl", "a detail"}};
    for (const QZYVLogMessage& message : expected)
        QVERIFY2(messages.contains(message), qPrintable(message.text));
}

void TestServices::renamedItemsReport()
{
    TLApp app;
    LogCapture log;
    // Tracking must be on before the names are validated, since the report is made from the
    // renames noted in between.
    ZYVFormat::beginItemRenameTracking();
    // Built in the order beta, Alpha, so a report that merely followed the order of creation would
    // fail.
    ZYVFormat writerB(QStringLiteral("beta"));
    ZYVFormat writerA(QStringLiteral("Alpha"));
    // A name found in the list passed with it comes back with a suffix: "name" against {"name"}
    // gives "name_1".
    QCOMPARE(writerB.validateAttributeName(QStringLiteral("name"), {"name"}), QStringLiteral("name_1"));
    QCOMPARE(writerB.validateAttributeName(QStringLiteral("Zone"), {"Zone"}), QStringLiteral("Zone_1"));
    QCOMPARE(writerA.validateAttributeName(QStringLiteral("x"), {"x"}), QStringLiteral("x_1"));
    QCOMPARE(writerA.validateFeatTypeName(QStringLiteral("roads"), {"roads"}), QStringLiteral("roads_1"));
    app.logRenamedItems();
    QVERIFY(!ZYVFormat::isItemRenameTracking());

    QStringList lines;
    for (const QZYVLogMessage& message : log.take()) {
        QCOMPARE(message.level, 6);
        QCOMPARE(message.source, QStringLiteral("tl"));
        lines << message.text;
    }
    // Attribute renames of both formats come before feature type renames, so Alpha gets two
    // headings with the block of beta between them.
    const QString head = QStringLiteral("%1 Writer: Following %2 name(s) were renamed based on format constraints for "
                                        "invalid characters, length and case");
    // Formats and old names in case-sensitive order: capitals first.
    QCOMPARE(lines,
             (QStringList{head.arg("Alpha", "Attribute"), "- Renamed 'x' to 'x_1'", head.arg("beta", "Attribute"),
                          "- Renamed 'Zone' to 'Zone_1'", "- Renamed 'name' to 'name_1'",
                          head.arg("Alpha", "Feature Type"), "- Renamed 'roads' to 'roads_1'"}));
}

void TestServices::emptyRenameMapsWriteNothingButEndTracking()
{
    TLApp app;
    LogCapture log;
    ZYVFormat::beginItemRenameTracking();
    ZYVFormat writer(QStringLiteral("Alpha"));
    // The list is empty, so nothing clashes and the name comes back unchanged. The report then has
    // no heading to write, but it must still switch tracking off.
    QCOMPARE(writer.validateAttributeName(QStringLiteral("fine"), {}), QStringLiteral("fine"));
    app.logRenamedItems();
    QVERIFY(!ZYVFormat::isItemRenameTracking());
    QVERIFY(log.take().isEmpty());
}

// The cached style belongs to the TLApp object, so each block builds its own app to begin with
// nothing cached.
void TestServices::connectionStyleIsCachedAndWrittenOnChange()
{
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    {
        // Nothing read yet: even the value that would be read is written.
        TLApp app;
        app.setObjectConnectionStyle(1);
        QVERIFY(settings->contains(kStyleKey));
        QCOMPARE(settings->value(kStyleKey).toInt(), 1);
        QCOMPARE(app.objectConnectionStyle(), 1);

        // The cached value again: not written.
        settings->remove(kStyleKey);
        // The key was removed behind the app's back, which makes a write visible: had the setter
        // stored the style again, the key would be there.
        app.setObjectConnectionStyle(1);
        QVERIFY(!settings->contains(kStyleKey));

        app.setObjectConnectionStyle(2);
        QCOMPARE(settings->value(kStyleKey).toInt(), 2);
        QCOMPARE(app.objectConnectionStyle(), 2);
    }
    {
        // The first read takes the setting; later reads keep the cached value.
        settings->setValue(kStyleKey, 0);
        TLApp app;
        QCOMPARE(app.objectConnectionStyle(), 0);
        // Changes the store under a filled cache. A running app does not notice a style written by
        // someone else.
        settings->setValue(kStyleKey, 2);
        QCOMPARE(app.objectConnectionStyle(), 0);
    }
}

void TestServices::markdownBecomesHtml()
{
    TLApp app;
    const QString html = app.markdownToHtml(QStringLiteral("# Reader\n\nReads *features* from `CSV`."));
    QVERIFY(html.contains(QStringLiteral("<h1")));
    QVERIFY(html.contains(QStringLiteral("Reader")));
    // The word "italic" is not in the input, so finding it shows that the stars became a text
    // style.
    QVERIFY(html.contains(QStringLiteral("italic")));
    QVERIFY(!html.contains(QStringLiteral("*features*")));
}

void TestServices::readErrorLines_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("line");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("name and line") << "Tester" << 12 << QStringList{"bad port"}
                                   << QStringList{"Transformer Tester[12] - File /t/a.json: bad port"};
    QTest::newRow("line 0 is shown") << "Tester" << 0 << QStringList{"m"}
                                     << QStringList{"Transformer Tester[0] - File /t/a.json: m"};
    QTest::newRow("unknown line") << "Tester" << -1 << QStringList{"m"}
                                  << QStringList{"Transformer Tester - File /t/a.json: m"};
    QTest::newRow("no name") << "" << 7 << QStringList{"m"} << QStringList{"File /t/a.json: m"};
    // A fixed text stands in for the missing message, and its trailing space is part of the
    // expected line.
    QTest::newRow("no messages") << "" << -1 << QStringList{} << QStringList{"File /t/a.json: unable to read "};
    QTest::newRow("several messages") << "T" << 3 << QStringList{"one", "two"}
                                      << QStringList{"Transformer T[3] - File /t/a.json: ", "    one", "    two"};
}

void TestServices::readErrorLines()
{
    QFETCH(QString, name);
    QFETCH(int, line);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, expected);
    const TransformerReadError error{QStringLiteral("/t/a.json"), name, line, messages};
    QCOMPARE(TLApp::readErrorLines(error), expected);
}

void TestServices::readErrorsReachTheLogViewOnce()
{
    // A catalogue with one unreadable definition.
    QTemporaryDir catalogue;
    QDir(catalogue.path()).mkpath(QStringLiteral("transformers"));
    QVERIFY(zyvtest::writeAll(catalogue.filePath(QStringLiteral("transformers/Broken.json")), "{ this is not json"));
    QTemporaryDir user;
    TransformerMgr& manager = TransformerMgr::instance();
    manager.setFolders(catalogue.path(), user.path());
    manager.reloadTransformers();
    // Makes sure the broken definition really causes an error, so that the checks below have
    // something to find.
    QVERIFY(!manager.transformerReadErrors().isEmpty());

    for (const bool debug : {false, true}) {
        ui::core::SettingsManager::instance()->setValue(ui::core::SettingsManager::kLogDebugInformationKey, debug);
        // The app of the previous pass used up the recorded errors, so each pass has to load the
        // catalogue again to get new ones.
        manager.reloadTransformers();
        QVERIFY(!manager.transformerReadErrors().isEmpty());
        auto app = appWith({});
        QVERIFY(app->initialize());
        // initialize() has written the report by now and emptied the manager's list, as the check
        // below confirms.
        const QString text = app->mainWindow()->getLogDialog()->toPlainText();
        // Shown either way: as details with debug logging, as a warning without.
        QVERIFY2(text.contains(QStringLiteral("Broken.json")), qPrintable(text));
        QVERIFY(manager.transformerReadErrors().isEmpty());
        // A second report has nothing left to write.
        app->lovIduviformerReadErrors();
        QCOMPARE(app->mainWindow()->getLogDialog()->toPlainText(), text);
    }
    // The manager outlives this test, while both temporary folders are deleted on return, so it
    // must not go on pointing at them.
    manager.setFolders(QString(), QString());
    manager.reloadTransformers();
}

void TestServices::mainParentAndSessionServices()
{
    TLApp app;
    QVERIFY(!app.getMainParent());
    QVERIFY(!app.trellanCallback());
    QVERIFY(!app.isDocumentReady());
    QVERIFY(app.getTransformerMgr());

    TLApp::initializeQuarnkit(); // no session yet: nothing happens
    QVERIFY(app.loadZYVSession());
    // Loading the session does not initialize quarnkit. That takes the next call, which now finds
    // a session to work on.
    QVERIFY(!app.session()->quarnkit()->isInitialized());
    TLApp::initializeQuarnkit();
    QVERIFY(app.session()->quarnkit()->isInitialized());

    QTemporaryDir parent;
    const QString a = parent.filePath(QStringLiteral("a"));
    const QString b = parent.filePath(QStringLiteral("b"));
    QDir().mkpath(a);
    QDir().mkpath(b);
    app.addTempDirsToRemove({a});
    // Adding a second time must not lose or double an entry: {a} joined with {a, b} gives {a, b}.
    app.addTempDirsToRemove({a, b});
    QCOMPARE(app.tempDirsToRemove(), (QSet<QString>{a, b}));
}

// The assertion ends the process, so the test program starts itself as a child, with this test's
// name as argument and an environment variable that sends the child into the first branch. The
// parent then judges how the child ended.
void TestServices::documentServicesNeedTheManager()
{
    if (qEnvironmentVariableIsSet("ZYV_SERVICES_ASK_TOO_EARLY")) {
        TLApp app;
        app.activeDocument(); // stops the process
        // Reached if the assertion lets the call through. The child then passes with exit code 0,
        // and the parent's check fails.
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZYV_SERVICES_ASK_TOO_EARLY"), QStringLiteral("1"));
    // The child is meant to stop: QtTest's crash handler would spend seconds in a debugger printing its stack.
    env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("documentServicesNeedTheManager")});
    QVERIFY(child.waitForFinished(30000));
    // A fatal stop may show up as a crash or as a plain failure code, so either one is accepted.
    QVERIFY(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0);
    const QString errors = QString::fromLocal8Bit(child.readAllStandardError());
    // Some other crash would also pass the check above. The text of the expression shows that it
    // was this assertion.
    QVERIFY2(errors.contains(QStringLiteral("Expression: isDocumentReady()")), qPrintable(errors));
}

// The values are compared as plain text: an empty worker value counts as different, and so does
// "Quarnis3" against "quarnis3".
void TestServices::workerProcessesFollowTheDocumentsQuarnisCompatibility_data()
{
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("worker");
    QTest::addColumn<bool>("notified");
    QTest::newRow("same value") << "quarnis3"
                                << "quarnis3" << false;
    QTest::newRow("other value") << "quarnis3"
                                 << "quarnis2" << true;
    QTest::newRow("worker has none") << "quarnis3"
                                     << "" << true;
    QTest::newRow("case matters") << "Quarnis3"
                                  << "quarnis3" << true;
}

void TestServices::workerProcessesFollowTheDocumentsQuarnisCompatibility()
{
    QFETCH(QString, document);
    QFETCH(QString, worker);
    QFETCH(bool, notified);
    auto app = appWith({});
    QVERIFY(app->initialize());
    TLParameterDef definition;
    definition.name = kQuarnisCompatibility;
    app->coreDoc()->primaryDocument()->addParameter(definition, document);

    ui::cmd::ZYVObjectsDispatcher* dispatcher = ui::cmd::ZYVObjectsDispatcher::instance();
    dispatcher->setWorkerGlobalState(ui::cmd::QuarnisCompat::kStateName, worker);
    // Start-up may already have caused reloads, so the test looks at the difference and not at the
    // counter itself.
    const int before = dispatcher->workerReloadCount();
    app->resolveWorkerProcessQuarnisCompat();
    // The answer comes back through the event loop.
    if (notified) {
        QTRY_COMPARE(dispatcher->workerReloadCount() - before, 1);
    } else {
        // There is no signal to wait for when nothing should happen. Waiting events are run first,
        // because a check made at once would miss a reload still in the queue.
        zyvtest::drainEvents();
        QCOMPARE(dispatcher->workerReloadCount() - before, 0);
    }
}

// The test class is declared in a source file, so the moc output has to be included below for its
// meta-object code to be built.
ZYV_TEST_MAIN(TestServices)
#include "tst_services.moc"
