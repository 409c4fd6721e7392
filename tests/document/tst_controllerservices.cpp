/*
 * Drives DocumentController through its callbacks and static helpers and checks the effects on the
 * document, the recent files, the canvas, a debugging run and the server parameters. Tests use a
 * bare Controlled document where that is enough and a Started application where the main window or
 * its views take part. Dialogs are answered from a queue, so an answer must be pushed before the
 * call that raises the dialog, and the records are read afterwards. Requests to a run end in a
 * FakeChannel, which the controller's debugger owns while the test watches it through a plain
 * pointer.
 */
#include "zyvtest.h"

#include "documentfixture.h"

#include "app/qzyvcommandlineinfo.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "document/qzyvstringarray.h"
#include "document/tlparametereditoperation.h"
#include "document/tlsuperdoccompoundoperation.h"
#include "ipc/zyvcommclient.h"
#include "ipc/zyvcommrequestprotocol.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/breakpointeditoperation.h"
#include "run/trellandebugger.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "uicore/version.h"
#include "widgets/qzyvrecentfilemanager.h"
#include "widgets/qzyvscopedcursor.h"
#include "wsmodel/breakpoint.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocrecoverymanager.h"
#include "wsmodel/tltransformernode.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QPair>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace docfixture;

namespace {

// A channel to a pretend running translation: keeps what it was asked and answers as told.
class FakeChannel : public ZYVCommClient
{
public:
    explicit FakeChannel(QString answer) : answer_(std::move(answer)) { }
    // One entry goes into each list per call, so requests[i] and arguments[i] belong together. The
    // answer is the same for every request during the channel's life.
    QString performRequest(const QString& request, const zyv::v1_1::IStringArray& arguments) override
    {
        // Requests are noted before the answer is given, so a refused request is on record as
        // well.
        requests.append(request);
        QStringList texts;
        for (unsigned i = 0; i < arguments.entries(); ++i)
            texts.append(QString::fromLocal8Bit(arguments.elementAt(i).data()));
        // The parameter hides the member of the same name, so this-> is needed to reach the list.
        this->arguments.append(texts);
        return answer_;
    }
    // Public, because the tests read both lists after the channel itself has been moved into a
    // debugger.
    QStringList requests;
    QList<QStringList> arguments;

private:
    QString answer_;
};

// A controller whose log goes to a list.
class LoggingController : public DocumentController
{
public:
    // The level is stored as a plain int, which lets a test compare whole lines with written-out
    // numbers.
    void logMessage(const QString& text, ui::core::LogLevel::Level level) override { lines.append({text, level}); }
    QList<QPair<QString, int>> lines;
};

// The sample under a workspace path, modified, with its edits kept in a recovery file.
void modifiedSampleWithRecovery(Controlled& c, const QString& path)
{
    // The modified flag is set last, so whatever the earlier steps do to it, the callers start
    // from a modified document that also has a recovery file.
    buildSample(*c.doc);
    c.doc->setPathName(path, false);
    c.doc->recoveryManager().save(QString());
    c.doc->operationStack().setModified(true);
}

} // namespace

// A slot ending in _data lays out the rows for the slot with the same name without that ending. Qt
// Test runs that slot once per row, with init() before each run, and QFETCH reads the columns back
// by name, so the names and types must agree in both.
class TestControllerServices : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void setModifiedHonoursItsFlag();
    void logCallbacksReachAnOverriddenLogMessage();
    void savedTemplateKeepsModifiedStateAndRecovery();
    void savedWorkspaceClearsModifiedStateAndRecovery();
    void removedDocumentBeforeTheApplicationIsReady();
    void messageBoxCallbacksFillTheirRecords();
    void outermostOperationIsOneCanvasBatch();
    void attachDocToCanvasOnlyForTheShownDocument();
    void remoteBreakpointRequests_data();
    void remoteBreakpointRequests();
    void remoteBreakpointNeedsAConnection_data();
    void remoteBreakpointNeedsAConnection();
    void breakpointEditKeepsTheRunInStep();
    void interruptingATranslation_data();
    void interruptingATranslation();
    void customFormatNames_data();
    void customFormatNames();
    void conversionArgumentsNeverPassForOptions_data();
    void conversionArgumentsNeverPassForOptions();
    void renameDialogRules();
    void disabledAttributesReport();
    void disabledAttributesAreDeletedOrLeft_data();
    void disabledAttributesAreDeletedOrLeft();
    void serverParametersFollowTheConnection_data();
    void serverParametersFollowTheConnection();
    void connectionChangesReachTheServerParameters();
    void versionStringIsTheSuitesVersion();
};

void TestControllerServices::init()
{
    resetInteractions();
    // QSignalSpy keeps signal arguments as QVariant, and the batch test reads this pointer type
    // back out of one, so the type must be known to the meta-object system. Registering it again
    // before each test does no harm.
    qRegisterMetaType<const TLSuperDocOperation*>();
}

void TestControllerServices::setModifiedHonoursItsFlag()
{
    Controlled c;
    // The flag is raised and checked first; otherwise the second half would also pass on a history
    // that had never been modified.
    c.controller->setModified(true);
    QVERIFY(c.doc->operationStack().isModified());
    c.controller->setModified(false);
    QVERIFY2(!c.doc->operationStack().isModified(), "setModified(false) leaves the history unmodified");
}

void TestControllerServices::logCallbacksReachAnOverriddenLogMessage()
{
    LoggingController controller;
    controller.logWarning(QStringLiteral("w"));
    controller.logError(QStringLiteral("e"));
    controller.logInfo(QStringLiteral("i"));
    // The numbers are the enum's values, so renumbering the log levels fails here even if the
    // three calls still use the right names.
    QCOMPARE(controller.lines, (QList<QPair<QString, int>>{{"w", 6}, {"e", 7}, {"i", 4}}));
}

void TestControllerServices::savedTemplateKeepsModifiedStateAndRecovery()
{
    QTemporaryDir dir;
    Controlled c;
    modifiedSampleWithRecovery(c, dir.filePath(QStringLiteral("w.zqw")));
    QVERIFY(c.doc->recoveryManager().hasRecoveryFile());
    // The last argument marks the save as a template. The workspace's own edits are then still
    // unsaved, so the modified flag and the recovery file must stay, while the template does enter
    // the recent files.
    c.controller->notifyOfDocSaved(c.doc.get(), dir.filePath(QStringLiteral("w.zqwt")), true);
    QVERIFY(c.doc->operationStack().isModified());
    QVERIFY(c.doc->recoveryManager().hasRecoveryFile());
    // The path just saved is expected at number 1 of the recent files.
    QCOMPARE(c.app->recentFileManager()->getRecentFile(1), dir.filePath(QStringLiteral("w.zqwt")));
}

void TestControllerServices::savedWorkspaceClearsModifiedStateAndRecovery()
{
    QTemporaryDir dir;
    Controlled c;
    modifiedSampleWithRecovery(c, dir.filePath(QStringLiteral("w.zqw")));
    // The spy must exist before the call, since it counts only signals sent while it is connected.
    QSignalSpy saved(c.controller.get(), &DocumentController::documentSaved);
    // The same call as in the template test but with false at the end: now the flag is cleared and
    // the recovery file goes, since the saved file holds the edits.
    c.controller->notifyOfDocSaved(c.doc.get(), dir.filePath(QStringLiteral("w.zqw")), false);
    QVERIFY(!c.doc->operationStack().isModified());
    QVERIFY(!c.doc->recoveryManager().hasRecoveryFile());
    QCOMPARE(c.app->recentFileManager()->getRecentFile(1), dir.filePath(QStringLiteral("w.zqw")));
    QCOMPARE(saved.count(), 1);
}

void TestControllerServices::removedDocumentBeforeTheApplicationIsReady()
{
    Controlled c;
    auto debugger = std::make_unique<TrellanDebugger>();
    // One hit count is planted so that the zero checked below is a change and not the starting
    // state.
    debugger->setHitCount(QStringLiteral("bp1"), 3);
    // The plain pointer is taken before the move, which leaves debugger null. The controller owns
    // the object from then on, so raw may be used only while the controller keeps it.
    TrellanDebugger* raw = debugger.get();
    c.controller->setDebugger(std::move(debugger));
    TLSubDoc* sub = c.doc->createSubDocument(QStringLiteral("Custom"));
    QSignalSpy removed(c.controller.get(), &DocumentController::documentRemoved);
    // Telling the controller that a document goes away is enough to drop the cached hit counts and
    // to send documentRemoved once.
    c.controller->notifyOfRemoveDocument(sub);
    QCOMPARE(raw->cachedHitCounts(), 0);
    QCOMPARE(removed.count(), 1);
}

void TestControllerServices::messageBoxCallbacksFillTheirRecords()
{
    Controlled c;
    c.controller->showError(QStringLiteral("E"), QStringLiteral("more"), QStringLiteral("topic"), QStringLiteral("T"));
    // The error box above needs no scripted answer, while the warning and the question each have
    // one pushed first, matched by their text.
    QZYVInteraction::pushAnswer(QStringLiteral("W"), QStringLiteral("No"));
    // The answer No comes back as 0. For the question below, Yes comes back as true.
    QCOMPARE(c.controller->showWarning(QStringLiteral("W"), QStringLiteral("i"), QString(), QStringLiteral("WT"),
                                       QStringLiteral("Heading"), true),
             0);
    QZYVInteraction::pushAnswer(QStringLiteral("Q"), QStringLiteral("Yes"));
    QVERIFY(c.controller->showQuestion(QStringLiteral("Q"), QString(), QStringLiteral("QT")));
    // Records stand in call order: the error, then the warning, then the question. The size is
    // checked first so that the indexing below stays in range.
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.size(), 3);
    QCOMPARE(records[0].kind, QStringLiteral("error"));
    QCOMPARE(records[0].title, QStringLiteral("T"));
    QCOMPARE(records[0].informative, QStringLiteral("more"));
    QCOMPARE(records[0].helpTopic, QStringLiteral("topic"));
    QCOMPARE(records[1].title, QStringLiteral("WT"));
    QCOMPARE(records[1].heading, QStringLiteral("Heading"));
    QCOMPARE(records[1].buttons, QStringList({"Yes", "No"}));
    QCOMPARE(records[2].title, QStringLiteral("QT"));
}

void TestControllerServices::outermostOperationIsOneCanvasBatch()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    Sample sample = buildSample(*c.doc);
    // The canvas version of the notifier is needed here because deliveryPending() and
    // updatesEnabled() are asked of it. The cast gives null for another kind of notifier, hence
    // the check.
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(main->appNotifier());
    QVERIFY(notifier);
    QTRY_VERIFY(!notifier->deliveryPending()); // the sample's objects are shown before the operation
    // Made only after the sample's own delivery has gone out; a spy connected earlier could count
    // that one too and spoil the expected single batch.
    QSignalSpy modified(notifier, &TLDocAppNotifier::objectsModified);
    QSignalSpy started(c.controller.get(), &DocumentController::operationStarted);
    QSignalSpy ended(c.controller.get(), &DocumentController::operationEnded);
    // A planted failure, so that the empty list after the operation shows it was cleared.
    c.app->failedPackages().insert(QStringLiteral("pkg 1"), QStringLiteral("not found"));

    auto* compound = new TLSuperDocCompoundOperation(*c.doc);
    compound->addOperation(
        new TLParameterEditOperation(main, sample.first, QStringLiteral("A"), QString(), "1", false));
    compound->addOperation(
        new TLParameterEditOperation(main, sample.second, QStringLiteral("B"), QString(), "2", false));
    compound->setDescription(QStringLiteral("Both"));
    // Two edits on two objects run inside one compound. Only the outermost operation may report
    // itself: one start, one end and one batch naming both objects, not one of each per edit.
    compound->execute(false);

    // The canvas notifier delivers the batch on the next turn of the event loop.
    QTRY_COMPARE(modified.count(), 1);
    // The first first() picks the first emission, the second its first argument.
    const auto batch = modified.first().first().value<TLDocAppNotifier::ModificationSet>();
    QVERIFY(batch.contains(sample.first->id()));
    QVERIFY(batch.contains(sample.second->id()));
    QCOMPARE(started.count(), 1);
    QCOMPARE(ended.count(), 1);
    // The pointer is compared with the compound, so a signal sent for one of the inner edits would
    // fail here.
    QCOMPARE(ended.first().first().value<const TLSuperDocOperation*>(), compound);
    QVERIFY2(c.app->failedPackages().isEmpty(), "package failures are forgotten at the start of an operation");
    // The cursor depth must be back at zero and canvas updates must be on again once the operation
    // has ended.
    QCOMPARE(QZYVCursorDepth(), 0);
    QVERIFY(notifier->updatesEnabled());
}

void TestControllerServices::attachDocToCanvasOnlyForTheShownDocument()
{
    Started s;
    QVERIFY(s.ok);
    TLSubDoc* sub = s.doc().createSubDocument(QStringLiteral("Other"));
    TLSuperDocView* view = s.app().mainWindow()->superView();
    // The main document is made the active one, so the canvas fetched next shows it and the
    // sub-document is the one in the background.
    view->setActiveDocument(s.doc().mainDocument());
    TLCanvas* canvas = view->currentCanvas();
    QVERIFY(canvas);
    // Attaching a document that isn't shown must leave the canvas on the document it already has.
    s.controller().attachDocToCanvas(sub);
    QCOMPARE(canvas->document(), s.doc().mainDocument());
    s.controller().attachDocToCanvas(s.doc().mainDocument());
    QCOMPARE(canvas->document(), s.doc().mainDocument());
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(s.doc().mainDocument()->appNotifier());
    // The notifier is tested within the same condition, so a failed cast fails the check instead
    // of being dereferenced.
    QVERIFY(notifier && notifier->canvases().contains(canvas));
}

void TestControllerServices::remoteBreakpointRequests_data()
{
    // An empty condition setting leaves the breakpoint's parameter untouched. In the expected
    // arguments <id> stands for the breakpoint's id, which is known only once the test has made
    // one.
    QTest::addColumn<QString>("conditionSetting");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("changes"); // name, value, name, value ...
    QTest::addColumn<QString>("request");
    QTest::addColumn<QStringList>("arguments");
    // Without changed parameters the request is STATE, with the id and ENABLE or DISABLE. As soon
    // as something has changed it is UPDATE, with the word ID, the id, and then name and value
    // pairs.
    QTest::newRow("switched off") << "" << false << QStringList{} << "STATE" << QStringList{"<id>", "DISABLE"};
    QTest::newRow("switched on") << "" << true << QStringList{} << "STATE" << QStringList{"<id>", "ENABLE"};
    // With the condition switched off, TEST_CLAUSE is held back. As it was the only change, the
    // request shrinks to the id, yet it is still an UPDATE. The next row shows that the setting is
    // read without regard to case.
    QTest::newRow("condition only, no condition")
        << "No" << true << QStringList{"TEST_CLAUSE", "a = 1"} << "UPDATE" << QStringList{"ID", "<id>"};
    QTest::newRow("condition only, NO condition")
        << "NO" << true << QStringList{"TEST_CLAUSE", "a = 1"} << "UPDATE" << QStringList{"ID", "<id>"};
    // A parameter with the inactive marker as its value is left out, name and value alike.
    QTest::newRow("inactive parameter") << "No" << true << QStringList{"HIT_COUNT", "_ZYV_INACTIVE_"} << "UPDATE"
                                        << QStringList{"ID", "<id>"};
    QTest::newRow("plain parameter") << "No" << true << QStringList{"ACTION", "PAUSE"} << "UPDATE"
                                     << QStringList{"ID", "<id>", "ACTION", "PAUSE"};
    // Only the encoded call is wrapped: "x " before it and " 1\nsingle" after it stay as they are,
    // line break included. The wrapper also carries the id, so <id> is replaced inside this longer
    // text as well.
    QTest::newRow("condition with an encoded word")
        << "" << true << QStringList{"TEST_CLAUSE", "x <at>Value<openparen>a<closeparen> 1\nsingle"} << "UPDATE"
        << QStringList{"ID", "<id>", "TEST_CLAUSE",
                       "x @EvaluateExpression(FDIV,STRING_ENCODED,<at>Value<openparen>a<closeparen>,BREAKPOINT_<id>) "
                       "1\nsingle"};
}

void TestControllerServices::remoteBreakpointRequests()
{
    QFETCH(QString, conditionSetting);
    QFETCH(bool, enabled);
    QFETCH(QStringList, changes);
    QFETCH(QString, request);
    QFETCH(QStringList, arguments);
    Controlled c;
    Sample sample = buildSample(*c.doc);
    Breakpoint* breakpoint = sample.link->addBreakpoint();
    if (!conditionSetting.isEmpty())
        breakpoint->setParameterValue(Breakpoint::kParmBreakpointCondition, conditionSetting);
    QHash<QString, QString> changed;
    // Steps through the list two at a time; the bound i + 1 keeps a lone last name from being read
    // as a pair. The rows hold at most one pair, so the unspecified order of a QHash can't affect
    // the expected arguments.
    for (int i = 0; i + 1 < changes.size(); i += 2)
        changed.insert(changes[i], changes[i + 1]);
    // This builds the request without sending it, so the test needs neither a debugger nor a
    // channel.
    const auto [name, texts] = DocumentController::remoteBreakpointRequest(sample.link, enabled, changed);
    QCOMPARE(name, request);
    QStringList expected;
    // The argument is copied first because replace() changes the string it is called on, and the
    // loop holds a const reference.
    for (const QString& argument : arguments)
        expected.append(QString(argument).replace(QLatin1String("<id>"), sample.link->breakpointId()));
    QCOMPARE(texts, expected);
}

void TestControllerServices::remoteBreakpointNeedsAConnection_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("accepted");
    // The result follows the channel's answer, and with no debugger set it is false.
    QTest::newRow("accepted") << ZYVCommRequestProtocol::SuccessResult << true << true;
    QTest::newRow("refused") << ZYVCommRequestProtocol::FailureResult << true << false;
    QTest::newRow("no debugger") << QString() << false << false;
}

void TestControllerServices::remoteBreakpointNeedsAConnection()
{
    QFETCH(QString, answer);
    QFETCH(bool, connected);
    QFETCH(bool, accepted);
    Started s;
    QVERIFY(s.ok);
    Sample sample = buildSample(s.doc());
    sample.link->addBreakpoint();
    // Stays null in the row without a connection, where there is no channel whose requests could
    // be checked.
    FakeChannel* channel = nullptr;
    if (connected) {
        // The pointer is taken before ownership passes to the debugger and from there to the
        // controller. It stays usable because the controller keeps the debugger for the rest of
        // the test.
        auto owned = std::make_unique<FakeChannel>(answer);
        channel = owned.get();
        s.controller().setDebugger(std::make_unique<TrellanDebugger>(std::move(owned)));
    }
    // No changed parameters and enabled set to false, so a STATE request with DISABLE is expected.
    QCOMPARE(DocumentController::updateRemoteBreakpoint(sample.link, false, {}), accepted);
    if (channel) {
        // Holds for the refused row too: the request was sent, and only the answer made the call
        // return false.
        QCOMPARE(channel->requests, QStringList({"STATE"}));
        QCOMPARE(channel->arguments.first(), QStringList({sample.link->breakpointId(), "DISABLE"}));
    }
}

void TestControllerServices::breakpointEditKeepsTheRunInStep()
{
    // A debugging run is paused: the edit step sends the new values, its undo the old ones.
    Started s;
    QVERIFY(s.ok);
    Sample sample = buildSample(s.doc());
    Breakpoint* breakpoint = sample.link->addBreakpoint();
    // With the condition set to No, no TEST_CLAUSE can slip into the requests, and the expected
    // lists need name only ACTION.
    breakpoint->setParameterValue(Breakpoint::kParmBreakpointCondition, QStringLiteral("No"));
    auto owned = std::make_unique<FakeChannel>(ZYVCommRequestProtocol::SuccessResult);
    FakeChannel* channel = owned.get();
    s.controller().setDebugger(std::make_unique<TrellanDebugger>(std::move(owned)));
    const QHash<QString, QString> before{{QStringLiteral("ACTION"), QStringLiteral("LOG")}};
    const QHash<QString, QString> after{{QStringLiteral("ACTION"), QStringLiteral("PAUSE")}};
    // The operation gets the breakpoint's id, not its pointer, together with the values for both
    // directions.
    auto* edit = new BreakpointEditOperation(sample.link->document(), breakpoint->id(), before, after);
    edit->setDescription(QStringLiteral("Edit Breakpoint"));
    edit->execute(false);
    // The id sent to the run is the one the link reports, so the expected arguments use it as
    // well.
    const QString id = sample.link->breakpointId();
    QCOMPARE(channel->requests, QStringList({"UPDATE"}));
    QCOMPARE(channel->arguments.last(), QStringList({"ID", id, "ACTION", "PAUSE"}));
    s.doc().operationStack().undoLast();
    // Undo adds a second UPDATE instead of withdrawing the first; the run is brought back by
    // sending it the old value.
    QCOMPARE(channel->requests, QStringList({"UPDATE", "UPDATE"}));
    QCOMPARE(channel->arguments.last(), QStringList({"ID", id, "ACTION", "LOG"}));
}

void TestControllerServices::interruptingATranslation_data()
{
    // An empty answer means that no question is expected. The result is true when closing or
    // quitting may go on and false when it must stop.
    QTest::addColumn<bool>("running");
    QTest::addColumn<bool>("quitting");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("result");
    QTest::newRow("nothing runs") << false << false << "" << true;
    QTest::newRow("closing, keep running") << true << false << "No" << false;
    QTest::newRow("quitting, stop") << true << true << "Yes" << true;
}

void TestControllerServices::interruptingATranslation()
{
    QFETCH(bool, running);
    QFETCH(bool, quitting);
    QFETCH(QString, answer);
    QFETCH(bool, result);
    Started s;
    QVERIFY(s.ok);
    if (running)
        s.app().mainWindow()->onStartTranslation();
    // Queued only for the rows that expect the question.
    if (!answer.isEmpty())
        QZYVInteraction::pushAnswer(QStringLiteral("still in progress"), answer);
    QCOMPARE(s.controller().interruptTranslation(quitting), result);
    const QList<QZYVInteractionRecord> asked = recordsWith(QStringLiteral("still in progress"));
    // With nothing running the user must not be asked at all, so the number of records is checked
    // as well as the result.
    QCOMPARE(asked.size(), running ? 1 : 0);
    if (running) {
        QCOMPARE(asked[0].text,
                 quitting ? QStringLiteral("A translation is still in progress.\n\nDo you want to stop the "
                                           "translation and quit Trellan?")
                          : QStringLiteral("A translation is still in progress.\n\nDo you want to stop the "
                                           "translation and close the workspace?"));
        // The default is the answer that keeps the translation going.
        QCOMPARE(asked[0].defaultAnswer, QStringLiteral("No"));
    }
}

void TestControllerServices::customFormatNames_data()
{
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("clean");
    // Letters become capitals and each reserved character becomes one underscore. The one at the
    // end stays: roads/2024? gives ROADS_2024_.
    QTest::newRow("path and question mark") << "roads/2024?"
                                            << "ROADS_2024_";
    // Ten letters with the nine characters that Windows doesn't allow in file names between them,
    // so nine underscores are expected and none are merged.
    QTest::newRow("all nine") << "a<b>c:d\"e/f\\g|h?i*j"
                              << "A_B_C_D_E_F_G_H_I_J";
    QTest::newRow("plain") << "Parcels"
                           << "PARCELS";
}

void TestControllerServices::customFormatNames()
{
    QFETCH(QString, entered);
    QFETCH(QString, clean);
    QCOMPARE(DocumentController::cleanZDSName(entered), clean);
}

void TestControllerServices::conversionArgumentsNeverPassForOptions_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("accepted");
    // Values that begin with a dash are accepted as given, and so is an empty description. Only an
    // empty name is refused.
    QTest::newRow("ordinary") << "/tmp/w.zqw"
                              << "ROADS"
                              << "Roads" << true;
    QTest::newRow("empty description") << "/tmp/w.zqw"
                                       << "ROADS"
                                       << "" << true;
    // The path comes first, with no option in front of it, so its dash can't stay. Made absolute,
    // it begins with a slash or a drive letter instead.
    QTest::newRow("relative path beginning with a dash") << "-w.zqw"
                                                         << "ROADS"
                                                         << "Roads" << true;
    QTest::newRow("name beginning with a dash") << "/tmp/w.zqw"
                                                << "-ROADS"
                                                << "Roads" << true;
    QTest::newRow("description beginning with a dash") << "/tmp/w.zqw"
                                                       << "ROADS"
                                                       << "-EXITCODE-DUMPFILE" << true;
    QTest::newRow("no name") << "/tmp/w.zqw"
                             << ""
                             << "Roads" << false;
}

void TestControllerServices::conversionArgumentsNeverPassForOptions()
{
    QFETCH(QString, path);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(bool, accepted);
    const QStringList arguments = DocumentController::zdsConversionArguments(path, name, description);
    // A refusal shows as an empty list, so callers must test for that before starting anything
    // with it.
    QCOMPARE(!arguments.isEmpty(), accepted);
    if (!accepted)
        return;
    // The order matters: the file first, then each value directly after the option it belongs to.
    // That position is what lets a value begin with a dash.
    QCOMPARE(arguments,
             QStringList({QFileInfo(path).absoluteFilePath(), "-CONVERT-TO-ZDS", "-ZDS-FORMAT-NAME", name,
                          "-ZDS-DESCRIPTION", description, "-FORCE_OPEN"}));
    QVERIFY(!arguments[0].startsWith(QLatin1Char('-')));
    // The second editor reads the values as given, dashes and all.
    QZYVCommandLineInfo parsed;
    // The program's name goes in front because a command line starts with it, and the arguments
    // follow.
    parsed.parseCommandLine(QStringList{QStringLiteral("zyvtrellan")} + arguments);
    // The parser gives the file with the platform's separators, so the expected path is converted
    // too.
    QCOMPARE(parsed.file, QDir::toNativeSeparators(arguments[0]));
    QCOMPARE(parsed.values.value(QStringLiteral("ZDS-FORMAT-NAME")), name);
    QCOMPARE(parsed.values.value(QStringLiteral("ZDS-DESCRIPTION")), description);
    QVERIFY(parsed.isParameterSpecified(QStringLiteral("CONVERT-TO-ZDS")));
    QVERIFY(parsed.isParameterSpecified(QStringLiteral("FORCE_OPEN")));
}

void TestControllerServices::renameDialogRules()
{
    // Each answer fills the two fields, then presses OK; the last one cancels.
    auto seen = std::make_shared<QStringList>();
    // The handler keeps its own copies of the two texts and a share in the list, so they are still
    // there when the dialog runs it, long after enter() has returned.
    const auto enter = [seen](const QString& name, const QString& description) {
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Rename Format");
        answer.answer = QStringLiteral("Ok");
        answer.handler = [seen, name, description](QDialog& dialog) {
            // The field is read before it is overwritten, which records what the dialog proposed
            // in that round.
            seen->append(dialog.findChild<QLineEdit*>(QStringLiteral("FORMAT"))->text());
            dialog.findChild<QLineEdit*>(QStringLiteral("FORMAT"))->setText(name);
            dialog.findChild<QLineEdit*>(QStringLiteral("TITLE"))->setText(description);
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
    };
    // Pushed first although the dialog comes up before this message: answers are found by their
    // match text. The two for the dialog share one text and are used in the order they were
    // pushed.
    QZYVInteraction::pushAnswer(QStringLiteral("must be changed"), QStringLiteral("Ok"));
    enter(QStringLiteral("new"), QStringLiteral("same")); // description unchanged
    enter(QStringLiteral("roads/2024?"), QStringLiteral("a|b")); // accepted

    QString name = QStringLiteral("OLD");
    QString description = QStringLiteral("same");
    // The last argument demands a new description. Round one enters "same" again, gets the message
    // and is asked once more; round two passes.
    QVERIFY(DocumentController::renameZDSDialog(QStringLiteral("Rename Format"), name, description, true));
    QCOMPARE(name, QStringLiteral("ROADS_2024_"));
    // The description has its bar replaced by an underscore but keeps its lower case, unlike the
    // name.
    QCOMPARE(description, QStringLiteral("a_b"));
    QCOMPARE(recordsWith(QStringLiteral("The Custom Format description must be changed.")).size(), 1);
    // Every round opened with the proposal passed in, not the rejected entry.
    QCOMPARE(*seen, QStringList({"OLD", "OLD"}));

    QZYVInteraction::pushAnswer(QStringLiteral("Rename Format"), QStringLiteral("Cancel"));
    QString unchanged = QStringLiteral("KEEP");
    // Cancelling returns false and must leave the caller's strings alone, although both are passed
    // in to be changed.
    QVERIFY(!DocumentController::renameZDSDialog(QStringLiteral("Rename Format"), unchanged, description, false));
    QCOMPARE(unchanged, QStringLiteral("KEEP"));
}

void TestControllerServices::disabledAttributesReport()
{
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    QList<TLAttribute*> attributes;
    // Seven transformers, the first with five attributes and the others with one, so that both
    // limits of the report are passed in one run.
    for (int n = 1; n <= 7; ++n) {
        TLTransformerNode* node =
            main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("T%1").arg(n));
        TLFeatureType* output = node->featureTypes(TLObjProps::OutputPort).first();
        const int count = n == 1 ? 5 : 1;
        for (int a = 1; a <= count; ++a)
            attributes.append(output->addAttribute({QStringLiteral("a%1").arg(a), QStringLiteral("string"), {}, {}}));
    }
    // At most three attributes are named per feature type and at most five feature types are
    // listed. T1 has five attributes, so it ends in dots after a3; T6 and T7 are covered by the
    // single closing line of dots.
    QCOMPARE(DocumentController::disabledAttributesReport(attributes),
             QStringLiteral("T1_Output: a1, a2, a3, ...<br>T2_Output: a1<br>T3_Output: a1<br>T4_Output: a1<br>"
                            "T5_Output: a1<br>..."));
}

void TestControllerServices::disabledAttributesAreDeletedOrLeft_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("deleted");
    QTest::newRow("delete") << "Delete" << true;
    QTest::newRow("leave enabled") << "Leave Enabled" << false;
}

void TestControllerServices::disabledAttributesAreDeletedOrLeft()
{
    QFETCH(QString, answer);
    QFETCH(bool, deleted);
    Controlled c;
    TLMainDoc* main = c.doc->mainDocument();
    TLTransformerNode* node = main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Old"));
    TLFeatureType* output = node->featureTypes(TLObjProps::OutputPort).first();
    // A found attribute is only collected here. The user is asked later, once for the whole
    // collection, by processDisabledAttributes().
    c.controller->foundDisabledAttribute(output->addAttribute({QStringLiteral("x"), QStringLiteral("string"), {}, {}}));
    c.controller->foundDisabledAttribute(output->addAttribute({QStringLiteral("y"), QStringLiteral("string"), {}, {}}));
    QZYVInteraction::pushAnswer(QStringLiteral("disabled attributes"), answer);
    c.controller->processDisabledAttributes();
    const QZYVInteractionRecord asked = recordsWith(QStringLiteral("Disabled Attributes Unsupported")).value(0);
    QCOMPARE(asked.informative, QStringLiteral("Old_Output: x, y<br><br>Delete attributes or leave enabled?"));
    QCOMPARE(asked.defaultAnswer, QStringLiteral("Leave Enabled"));
    // The collection is emptied whatever the answer, so a second call wouldn't ask about the same
    // attributes again.
    QVERIFY(c.controller->disabledAttributes().isEmpty());
    // Expected in both rows: leaving the attributes enabled puts nothing on the operation stack,
    // as the count below shows, but still marks the document as modified.
    QVERIFY(c.doc->operationStack().isModified());
    QCOMPARE(output->attributeNames(), deleted ? QStringList() : QStringList({"x", "y"}));
    QCOMPARE(c.doc->operationStack().count(), deleted ? 1 : 0);
    if (deleted) {
        QCOMPARE(c.doc->operationStack().undoText(), QStringLiteral("Delete Formerly Disabled Attributes"));
        c.doc->operationStack().undoLast();
        // Deleting both attributes is one step, so a single undo brings them back, in their old
        // order.
        QCOMPARE(output->attributeNames(), QStringList({"x", "y"}));
    }
}

void TestControllerServices::serverParametersFollowTheConnection_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("authentication");
    QTest::addColumn<QStringList>("expected"); // web address, host, runtime user
    QTest::newRow("no connection") << int(QZYVServerManager::Disconnected) << ""
                                   << "" << 0 << QStringList{"", "", ""};
    QTest::newRow("connected as a named user")
        << int(QZYVServerManager::Connected) << "https://corvix.example.org:8443/app"
        << "ana" << 3 << QStringList{"https://corvix.example.org:8443/app", "corvix.example.org", "ana"};
    // The host is put in lower case while the address keeps its capitals. With authentication 1
    // the runtime user stays empty even though the connection names one.
    QTest::newRow("connected with a token")
        << int(QZYVServerManager::Connected) << "https://Srv.Example.org"
        << "svc" << 1 << QStringList{"https://Srv.Example.org", "srv.example.org", ""};
    QTest::newRow("still connecting: the connection's values are not used")
        << int(QZYVServerManager::Connecting) << "https://corvix.example.org"
        << "ana" << 3 << QStringList{"", "", ""};
    // A user in front of the host is cut off as well, together with the port, path and query, but
    // it stays in the web address.
    QTest::newRow("address with user and port")
        << int(QZYVServerManager::Connected) << "https://ana@Corvix.Example.org:8443/x?y=1"
        << "ana" << 3 << QStringList{"https://ana@Corvix.Example.org:8443/x?y=1", "corvix.example.org", "ana"};
}

void TestControllerServices::serverParametersFollowTheConnection()
{
    QFETCH(int, state);
    QFETCH(QString, url);
    QFETCH(QString, user);
    QFETCH(int, authentication);
    QFETCH(QStringList, expected);
    // Both managers are single instances that outlive the test, so they must be put back for the
    // next row. The guard does so even when a failed check leaves the function early.
    const auto restore = qScopeGuard([] {
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
    });
    Controlled c;
    buildSample(*c.doc);
    GlobalParameterMgr* globals = c.doc->mainDocument()->globalParameterManager();
    const QStringList names{"ZYV_SERVER_WEB_URL", "ZYV_SERVER_HOST", "ZYV_SERVER_RUNTIME_USER"};
    // Left over from an earlier connection: every value is set again, also to empty.
    for (const QString& name : names)
        globals->updateAutosetParameterValue(name, QStringLiteral("stale"));

    // The details are set before the state, because the change of state may already make listeners
    // read them.
    corvix_rest_api::Manager::instance()->setConnectionInfo({url, user, authentication});
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::ConnectedState(state));
    // Called directly, so the result doesn't depend on a state change being noticed; in the first
    // row the state was Disconnected before as well.
    c.controller->updateZYVCorvixParameters();
    QStringList values;
    for (const QString& name : names) {
        // The parameters must exist even when their value is empty, which the comparison of values
        // alone wouldn't show.
        QVERIFY2(globals->hasParameter(name), qPrintable(name));
        values << globals->getParameterValue(name);
    }
    QCOMPARE(values, expected);
}

void TestControllerServices::connectionChangesReachTheServerParameters()
{
    // Declared before the controller and therefore run after the controller is destroyed, so
    // resetting the two managers doesn't touch this test's document.
    const auto restore = qScopeGuard([] {
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
    });
    Controlled c;
    GlobalParameterMgr* globals = c.doc->mainDocument()->globalParameterManager();
    corvix_rest_api::Manager::instance()->setConnectionInfo(
        {QStringLiteral("https://corvix.example.org"), QStringLiteral("ana"), 3});
    // Connecting must not create the parameter yet, even though the address is already known.
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connecting);
    QVERIFY(!globals->hasParameter(QStringLiteral("ZYV_SERVER_HOST")));
    // Nothing calls the update here; the change of state alone must create and fill the
    // parameters.
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
    QCOMPARE(globals->getParameterValue(QStringLiteral("ZYV_SERVER_HOST")), QStringLiteral("corvix.example.org"));
    QCOMPARE(globals->getParameterValue(QStringLiteral("ZYV_SERVER_RUNTIME_USER")), QStringLiteral("ana"));
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
    // Disconnecting empties the values, so no address of the former server remains in the
    // document.
    QCOMPARE(globals->getParameterValue(QStringLiteral("ZYV_SERVER_HOST")), QString());
    QCOMPARE(globals->getParameterValue(QStringLiteral("ZYV_SERVER_WEB_URL")), QString());
}

void TestControllerServices::versionStringIsTheSuitesVersion()
{
    Controlled c;
    // The first check ties the controller to the shared version function; the second fixes the
    // text itself, so it has to be changed along with the version.
    QCOMPARE(c.controller->versionString(), ui::core::versionString());
    QCOMPARE(ui::core::versionString(), QStringLiteral("2026.1 (build 26345)"));
}

// As the Q_OBJECT class is defined in this source file, its moc output is included right after
// this line.
ZYV_TEST_MAIN(TestControllerServices)
#include "tst_controllerservices.moc"
