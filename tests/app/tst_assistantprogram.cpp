/*
 * Runs the real editor under a script of input steps and prepared dialog answers, then checks the
 * records it leaves. The class starts an account service and an assistant service once, and three
 * of the tests share them; the test of the misbehaving service starts its own pair with its own
 * reply rules. Each test copies the sample workspace to a temporary folder, writes the client
 * settings into the home of the run, sets the environment and only then starts the program. The
 * checks read the recorded widgets, the dialog log and, in two tests, the messages the assistant
 * service received.
 */
#include "zyvscriptedrun.h"
#include "zyvsigninservices.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>

namespace {

// The account button is searched for the display name and the service's log for the password, so
// both have to be texts that would not turn up there by chance.
const zyvtest::TestAccount kGrace{QStringLiteral("grace"), QStringLiteral("c0b0l-not-real"), QStringLiteral("Grace Hopper"),
                                  QStringLiteral("Compilers Inc"), true, true};

// Gives the first node of that name, or an empty object if there is none. Numbers read from an
// empty object come out as 0, so test isEmpty() before comparing positions.
QJsonObject assistantNodeNamed(const QJsonObject& workspace, const QString& name)
{
    for (const QJsonValue& node : workspace.value("nodes").toArray())
        if (node.toObject().value("name").toString() == name)
            return node.toObject();
    return {};
}

// Keeps the recorded order, which is newest first: index 0 is the step that the next undo takes
// back.
QStringList assistantUndoOf(const QJsonObject& workspace)
{
    QStringList steps;
    for (const QJsonValue& step : workspace.value("undo").toArray())
        steps << step.toString();
    return steps;
}

} // namespace

// The whole editor with both services running as real programs: the sign-in screen at start-up signs in
// through the browser stand-in and zyvauthhandler, then the assistant chat reads the sample workspace
// and edits it; every edit is one undo step, and nothing secret reaches the assistant.
class TestAssistantProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function. If a check fails here, none of the
    // tests run.
    void initTestCase()
    {
        QVERIFY(runtime_.isValid());
        QVERIFY2(services_.startAccountService({kGrace}), qPrintable(services_.error()));
        QVERIFY2(services_.startAssistantService(), qPrintable(services_.error()));
    }

    void signInChatAndUndo()
    {
        QTemporaryDir dir;
        // The program works on a copy, so nothing it saves can reach the examples in the source
        // tree.
        for (const char* name : {"sample.zqw"})
            QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/" + name, dir.filePath(name)));
        // Steps are played in order, and the input keeps the focus across the three messages. The
        // canvas gets the focus before Ctrl+Z, because a focused text field would take that key
        // for its own text. The workspace is recorded once before the undo and once after it.
        const QJsonArray script{
            QJsonObject{{"record", "ZYVAccountToolButton"}},
            QJsonObject{{"shortcut", "Ctrl+Shift+A"}},
            QJsonObject{{"click", "AIChatContextToggle"}},
            QJsonObject{{"record", "AIChatPanel"}},
            // The selection is the context: the new transformer goes to the right of it.
            QJsonObject{{"press", QJsonObject{{"node", "Rank"}}}},
            QJsonObject{{"focus", "AIChatInput"}},
            QJsonObject{{"type", "summarize"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"type", "add Tester"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"type", "add NoSuchThing"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"record", "AIChatTranscript"}},
            QJsonObject{{"focus", "GraphicsView_Main"}},
            QJsonObject{{"shortcut", "Ctrl+Z"}},
            QJsonObject{{"record", "workspace"}},
            QJsonObject{{"quit", 0}},
        };
        // Each entry names a dialog and the button that closes it. The Save entry is a precaution:
        // this run expects three dialogs and none of them is Save, so an answer may go unused.
        const QJsonArray answers{
            QJsonObject{{"match", "accountLoginDialog"}, {"answer", "Log in with browser"}},
            QJsonObject{{"match", "Workspace Parameters"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Transformer Couldn't Be Added"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}},
        };
        zyvtest::ScriptedRun run;
        // The settings go into the home folder that belongs to this run, so the run object has to
        // exist first, and the file has to be there before the program starts.
        QVERIFY(services_.writeClientSettings(run.home.filePath(".config/zyv/ZYV Trellan.ini")));
        // This assignment replaces the whole environment addition, so the single inserts have to
        // follow it; placed before it they would be lost.
        run.extra = services_.environmentFor(kGrace);
        run.extra.insert("XDG_RUNTIME_DIR", runtime_.path());
        run.extra.insert("ZYV_TEST_NETWORK", "online");
        // On failure the message shows the last 3000 bytes of what the program wrote to standard
        // error.
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("sample.zqw")}, script, answers),
                 run.standardError.right(3000).constData());
        QCOMPARE(run.exitCode, 0);
        // Collects the dialogs as one compact JSON line each, only to explain a failure: a dialog
        // that nobody expected is a likely reason for a step that could not be played.
        QByteArray shown;
        for (const QJsonObject& line : run.lines("dialogs.jsonl"))
            shown += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ") + "\n" + shown));

        QStringList dialogs;
        for (const QJsonObject& line : run.lines("dialogs.jsonl")) {
            // A dialog recorded without the scripted flag fails the test at once, with its whole
            // record as the message.
            QVERIFY2(line.value("scripted").toBool(), QJsonDocument(line).toJson().constData());
            dialogs << line.value("title").toString();
        }
        // The count comes first because at() must not be called past the end of the list; a failed
        // check leaves the test function here.
        QVERIFY2(dialogs.size() == 3, shown.constData());
        QCOMPARE(dialogs.at(0), QStringLiteral("ZYV Trellan"));
        QCOMPARE(dialogs.at(1), QStringLiteral("Workspace Parameters"));
        // The request for NoSuchThing has to end in this dialog instead of a new node.
        QCOMPARE(dialogs.at(2), QStringLiteral("Transformer Couldn't Be Added"));

        const QList<QJsonObject> account = run.recorded("ZYVAccountToolButton");
        QCOMPARE(account.size(), 1);
        // Searches the whole record as text, so the check does not depend on which property of the
        // button holds the name.
        QVERIFY2(QJsonDocument(account.first()).toJson().contains("Grace Hopper"),
                 QJsonDocument(account.first()).toJson().constData());

        const QList<QJsonObject> workspaces = run.recorded("workspace");
        // Index 0 is the workspace after the three messages, index 1 the one after Ctrl+Z.
        QCOMPARE(workspaces.size(), 2);
        const QJsonObject edited = workspaces.at(0);
        // Only the three newest steps are compared. Read backwards they follow the script: the
        // context toggle is itself an undoable edit, then come the edits made through the chat.
        QCOMPARE(assistantUndoOf(edited).mid(0, 3), (QStringList{"Insert 'Tester'", "Edit Description",
                                                        "Edit Workspace AI Context Setting"}));
        const QJsonObject rank = assistantNodeNamed(edited, "Rank");
        const QJsonObject tester = assistantNodeNamed(edited, "Tester");
        QVERIFY2(!tester.isEmpty(), QJsonDocument(edited).toJson().constData());
        // The left edge of the new node must lie beyond the right edge of the selected one. With
        // Rank at x 100 and 50 wide, for example, Tester would have to start after 150.
        QVERIFY(tester.value("x").toDouble() > rank.value("x").toDouble() + rank.value("w").toDouble());
        // One Ctrl+Z takes the new transformer back, and only it.
        const QJsonObject undone = workspaces.at(1);
        QVERIFY(assistantNodeNamed(undone, "Tester").isEmpty());
        // The step below the insertion is now on top, so exactly one step was taken back. value(0)
        // gives an empty string for an empty list, which fails the comparison without a crash.
        QCOMPARE(assistantUndoOf(undone).value(0), QStringLiteral("Edit Description"));

        // With nothing recorded, value(0) is an empty object and the searches below fail with a
        // readable message.
        const QString transcript = QJsonDocument(run.recorded("AIChatTranscript").value(0)).toJson();
        QVERIFY2(transcript.contains("Here is a summary of the workspace"), qPrintable(transcript));
        // This line is about one particular transformer, which shows that the answer carries
        // content of the workspace and not just a heading.
        QVERIFY2(transcript.contains("MajorRoads (Transformer): type Tester"), qPrintable(transcript));

        // The service asked for the summary and received it; nothing it received names a secret.
        QFile received(QDir(services_.recordFolder()).filePath("received.jsonl"));
        QVERIFY(received.open(QIODevice::ReadOnly));
        const QByteArray log = received.readAll();
        QVERIFY(log.contains("\"resource\":\"summary\""));
        // The masked entry shows that a token field did arrive, so the log covers the signed-in
        // exchange in which the password is then searched for.
        QVERIFY(log.contains("\"token\":\"<masked>\""));
        QVERIFY(!log.contains(kGrace.password.toUtf8()));
    }

    // A comparison comes in front of the sample: the chat's context switch follows the comparison's
    // workspace (its context on), and follows the sample again once the comparison is closed.
    void chatFollowsAComparison()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", dir.filePath("sample.zqw")));
        QFile sample(dir.filePath("sample.zqw"));
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QByteArray text = sample.readAll();
        sample.close();
        // Without this line the replacement below would change nothing, both compared files would
        // be equal, and the test would fail much later for a reason hard to see.
        QVERIFY(text.contains("\n#! TITLE="));
        // The leading line break ties the match to the start of a line. The setting goes in just
        // before the title, and everything else stays as in the sample.
        text.replace("\n#! TITLE=", "\n#! AI_CONTEXT_ENABLED=\"Yes\"\n#! TITLE=");
        QFile context(dir.filePath("context.zqw"));
        // write() returns the number of bytes it took, so comparing it with the size also catches
        // a partial write.
        QVERIFY(context.open(QIODevice::WriteOnly) && context.write(text) == text.size());
        // Closing flushes the buffer; the editor is another process and sees only what has reached
        // the file.
        context.close();

        // The same panel is recorded three times: with the sample in front, with the comparison in
        // front, and after the comparison is closed.
        const QJsonArray script{
            QJsonObject{{"shortcut", "Ctrl+Shift+A"}},
            QJsonObject{{"record", "AIChatPanel"}},
            QJsonObject{{"menu", "File > Compare Files"}},
            QJsonObject{{"record", "AIChatPanel"}},
            QJsonObject{{"menu", "File > Close"}},
            QJsonObject{{"record", "AIChatPanel"}},
            QJsonObject{{"quit", 0}},
        };
        // The values are the two file fields of the compare dialog. Only the BEFORE file has the
        // context switched on, so an "on" in the second record has to come from the comparison and
        // not from the sample.
        const QJsonArray answers{
            QJsonObject{{"match", "accountLoginDialog"}, {"answer", "Log in with browser"}},
            QJsonObject{{"match", "Compare"},
                        {"answer", "Ok"},
                        {"values", QJsonObject{{"BEFORE", dir.filePath("context.zqw")},
                                               {"AFTER", dir.filePath("sample.zqw")}}}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}},
        };
        zyvtest::ScriptedRun run;
        QVERIFY(services_.writeClientSettings(run.home.filePath(".config/zyv/ZYV Trellan.ini")));
        run.extra = services_.environmentFor(kGrace);
        run.extra.insert("XDG_RUNTIME_DIR", runtime_.path());
        run.extra.insert("ZYV_TEST_NETWORK", "online");
        run.extra.insert("ZYV_COMPARE_MIN_DISPLAY_MS", "20");
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("sample.zqw")}, script, answers),
                 run.standardError.right(3000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));

        const QList<QJsonObject> toggles = run.recorded("AIChatPanel");
        QCOMPARE(toggles.size(), 3);
        QStringList states;
        for (const QJsonObject& toggle : toggles) {
            // A toggle that is absent from the checked list counts as "off" below, so the panel
            // must first be shown to be visible.
            QVERIFY2(toggle.value("visible").toBool(), QJsonDocument(toggle).toJson().constData());
            states << (toggle.value("checked").toArray().contains("AIChatContextToggle") ? "on" : "off");
        }
        QCOMPARE(states, (QStringList{"off", "on", "off"}));
    }

    // Signed in, chatted and signed out, the user gets the sign-in screen again at the next start and
    // signs in there once more: a sign-in never marks the screen as not wanted.
    void signInScreenAtEveryStart()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", dir.filePath("sample.zqw")));
        // Both starts use the same answers, so the second one can sign in only if the screen
        // really comes up again.
        const QJsonArray answers{
            QJsonObject{{"match", "accountLoginDialog"}, {"answer", "Log in with browser"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}},
        };
        // After the chat the account button is clicked and a menu entry is chosen with Down and
        // Return. The toolbar is recorded last, when the sign-out should have taken effect.
        const QJsonArray first{
            QJsonObject{{"shortcut", "Ctrl+Shift+A"}},
            QJsonObject{{"focus", "AIChatInput"}},
            QJsonObject{{"type", "hello"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "AIChatTranscript"}},
            QJsonObject{{"click", "ZYVAccountToolButton"}},
            QJsonObject{{"key", "Down"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "ZYVAccountToolBar"}},
            QJsonObject{{"quit", 0}},
        };
        // Relative to a home folder, because the same file is needed in the homes of both runs.
        const QString ini = QStringLiteral(".config/zyv/ZYV Trellan.ini");
        zyvtest::ScriptedRun run;
        QVERIFY(services_.writeClientSettings(run.home.filePath(ini)));
        run.extra = services_.environmentFor(kGrace);
        run.extra.insert("XDG_RUNTIME_DIR", runtime_.path());
        run.extra.insert("ZYV_TEST_NETWORK", "online");
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("sample.zqw")}, first, answers),
                 run.standardError.right(3000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));
        const QString transcript = QJsonDocument(run.recorded("AIChatTranscript").value(0)).toJson();
        QVERIFY2(transcript.contains("I can summarize the workspace"), qPrintable(transcript));
        // Signed out: the account toolbar goes.
        QCOMPARE(run.recorded("ZYVAccountToolBar").value(0).value("visible").toBool(), false);

        // The next start reads the settings the first one left.
        zyvtest::ScriptedRun again;
        // QFile::copy() does not create folders, so the path has to be made in the new home first.
        QVERIFY(QDir().mkpath(QFileInfo(again.home.filePath(ini)).path()));
        // Only the settings file is carried over. Whatever else the first run left in its home is
        // missing from the second.
        QVERIFY(QFile::copy(run.home.filePath(ini), again.home.filePath(ini)));
        // Same services and same account as in the first run, taken over with the inserted
        // variables.
        again.extra = run.extra;
        const QJsonArray second{
            QJsonObject{{"record", "ZYVAccountToolButton"}},
            QJsonObject{{"quit", 0}},
        };
        QVERIFY2(again.run("zyvtrellan", {dir.filePath("sample.zqw")}, second, answers),
                 again.standardError.right(3000).constData());
        QCOMPARE(again.exitCode, 0);
        // Title and answer are joined to one text, so the check below proves both that the sign-in
        // screen appeared and that it was answered with the browser button.
        QStringList shown;
        for (const QJsonObject& line : again.lines("dialogs.jsonl"))
            shown << line.value("title").toString() + "/" + line.value("answer").toString();
        QVERIFY2(shown.contains("ZYV Trellan/Log in with browser"), qPrintable(shown.join("; ")));
        const QList<QJsonObject> account = again.recorded("ZYVAccountToolButton");
        QCOMPARE(account.size(), 1);
        QVERIFY2(QJsonDocument(account.first()).toJson().contains("Grace Hopper"),
                 QJsonDocument(account.first()).toJson().constData());
    }

    // A service that misbehaves: a line that is not JSON and one over 1 MiB are reported and skipped (the
    // chat answers on), and an answer that stalls half-way times out with a message and a Retry that asks
    // again. While the workspace is the context, the context bar says so.
    void chatSurvivesBadLinesAndRetriesAStall()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", dir.filePath("sample.zqw")));
        // Each rule matches a whole message, as the anchors demand, and plays its steps in order.
        // The raw steps write bytes without making a message of them. The long line is 1100000
        // times "x", which is 51424 bytes more than 1 MiB (1048576), and ends with the separate
        // line break. The stall rule sends the beginning of a reply object with no line break and
        // then nothing more.
        const QJsonObject rules{
            {"fallback", "fallback"},
            {"rules", QJsonArray{
                QJsonObject{{"match", "^bad line$"},
                            {"steps", QJsonArray{QJsonObject{{"raw", "this is not json\n"}},
                                                 QJsonObject{{"reply", "answered after the bad line"}}}}},
                QJsonObject{{"match", "^long line$"},
                            {"steps", QJsonArray{QJsonObject{{"raw", "x"}, {"times", 1100000}},
                                                 QJsonObject{{"raw", "\n"}},
                                                 QJsonObject{{"reply", "answered after the long line"}}}}},
                QJsonObject{{"match", "^stall$"},
                            {"steps", QJsonArray{QJsonObject{{"raw", "{\"type\":\"reply\",\"te"}},
                                                 QJsonObject{{"stall", true}}}}},
            }}};
        QFile rulesFile(dir.filePath("rules.json"));
        QVERIFY(rulesFile.open(QIODevice::WriteOnly));
        rulesFile.write(QJsonDocument(rules).toJson());
        // The service is given this file by name further down, so it must be complete on disk by
        // then.
        rulesFile.close();
        // A separate pair of services, because the shared assistant service was started without
        // these rules. It is declared after the temporary folder and is therefore destroyed before
        // the folder with the rules file goes.
        zyvtest::SignInServices services;
        QVERIFY2(services.startAccountService({kGrace}), qPrintable(services.error()));
        QVERIFY2(services.startAssistantService(rulesFile.fileName()), qPrintable(services.error()));

        // The panel and the transcript are recorded before Retry is clicked, so they show the
        // first round only. The second wait for the button lets the repeated question stall as
        // well; by then the service has received it, and the program can quit without cutting it
        // off.
        const QJsonArray script{
            QJsonObject{{"shortcut", "Ctrl+Shift+A"}},
            QJsonObject{{"record", "AIChatContextBar"}},
            QJsonObject{{"click", "AIChatContextToggle"}},
            QJsonObject{{"record", "AIChatContextBar"}},
            QJsonObject{{"focus", "AIChatInput"}},
            QJsonObject{{"type", "bad line"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"type", "long line"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"type", "stall"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"await", "AIChatRetry"}, {"timeout", 20000}},
            QJsonObject{{"record", "AIChatPanel"}},
            QJsonObject{{"record", "AIChatTranscript"}},
            QJsonObject{{"click", "AIChatRetry"}},
            QJsonObject{{"await", "AIChatRetry"}, {"timeout", 20000}},
            QJsonObject{{"quit", 0}},
        };
        const QJsonArray answers{
            QJsonObject{{"match", "accountLoginDialog"}, {"answer", "Log in with browser"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}},
        };
        zyvtest::ScriptedRun run;
        const QString ini = run.home.filePath(".config/zyv/ZYV Trellan.ini");
        QVERIFY(services.writeClientSettings(ini));
        {
            // The block ends the life of the settings object, whose destructor writes the file,
            // before the program starts and reads it. The other keys in the file stay.
            QSettings settings(ini, QSettings::IniFormat);
            // A small value, so that both stalled answers are given up well within the limit of
            // 20000 that the script waits for the button.
            settings.setValue("AIAssist/ReplyTimeout", 1);
        }
        run.extra = services.environmentFor(kGrace);
        run.extra.insert("XDG_RUNTIME_DIR", runtime_.path());
        run.extra.insert("ZYV_TEST_NETWORK", "online");
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("sample.zqw")}, script, answers),
                 run.standardError.right(3000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ")));

        // Not shared, the workspace is no context; shared, with nothing chosen, it is the whole of it.
        QCOMPARE(zyvtest::ScriptedRun::texts(run.recorded("AIChatContextBar").value(0).value("texts")),
                 QStringList{"No context"});
        // The second record, taken after the click on the toggle.
        QCOMPARE(zyvtest::ScriptedRun::texts(run.recorded("AIChatContextBar").value(1).value("texts")),
                 QStringList{"Context: the whole workspace"});
        // This is a list, so contains() wants an entry equal to the text; in the transcript below,
        // a single string, a part is enough.
        const QStringList panel = zyvtest::ScriptedRun::texts(run.recorded("AIChatPanel").value(0).value("texts"));
        QVERIFY2(panel.contains("The assistant did not answer in time.") && panel.contains("Retry"),
                 qPrintable(panel.join(" | ")));
        const QString transcript = QJsonDocument(run.recorded("AIChatTranscript").value(0)).toJson();
        // One message for the line that is no JSON and one for the long line. The long line must
        // be reported once, not once per piece read, and the half answer of the stall must not be
        // counted at all.
        QVERIFY2(transcript.count("The assistant service sent an invalid message; it was skipped.") == 2,
                 qPrintable(transcript));
        QVERIFY(transcript.contains("answered after the bad line"));
        QVERIFY(transcript.contains("answered after the long line"));
        QVERIFY(transcript.contains("No answer came from the assistant."));

        // Retry connected again and asked once more.
        QFile received(QDir(services.recordFolder()).filePath("received.jsonl"));
        QVERIFY(received.open(QIODevice::ReadOnly));
        const QByteArray log = received.readAll();
        // One from the typed message and one from Retry. The exact number also rules out a repeat
        // that nobody asked for.
        QCOMPARE(log.count("\"text\":\"stall\""), 2);
        // A greeting is counted for each of the two connections, so Retry did not reuse the
        // stalled one.
        QCOMPARE(log.count("\"type\":\"hello\""), 2);
    }

private:
    // Handed to the editor as its runtime folder in every run of this class. Declared before the
    // services, it is destroyed after them.
    QTemporaryDir runtime_;
    zyvtest::SignInServices services_;
};

// The moc file is included below because the Q_OBJECT class is defined in a source file; without
// it the program would not link.
ZYV_TEST_MAIN(TestAssistantProgram)
#include "tst_assistantprogram.moc"
