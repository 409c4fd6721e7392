/*
 * Runs the zyvlocalservices command as a child process and then the editor against the services it
 * started, in one long scenario. Every command works on the same services folder below state_, so
 * a later command finds what an earlier one started. The home folder is the link to the editor:
 * "start" writes the settings into the home of the first run, and the second run gets a copy of
 * them. The order of the steps matters throughout, since each one builds on the services, users
 * and files left by the one before.
 */
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <csignal>

namespace {

// The exit code stays at -1 when the command could not be started or did not end in time, so a
// comparison with 0 or 3 fails in those cases too.
struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
};

} // namespace

// The local services as a user starts them: one command starts the three stand-ins on 127.0.0.1, makes the
// first user and points the editor's settings at them; the editor then signs in through the browser, chats
// and signs out, and after a restart signs in again (as a user added meanwhile); stop ends them.
class TestLocalServices : public QObject
{
    Q_OBJECT

private:
    // Runs one command to its end and collects its output. The home decides where settings and
    // desktop entries go, while the services folder is the same for every call.
    Outcome command(const QStringList& arguments, const QString& home, const QByteArray& input = QByteArray())
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        // The XDG variables are set along with HOME because an inherited value would take
        // precedence over the folders derived from HOME, and the command would then work on the
        // real user's files.
        env.insert("XDG_CONFIG_HOME", home + "/.config");
        env.insert("XDG_DATA_HOME", home + "/.local/share");
        env.insert("USER", "ada");
        // No xdg-utils: the default applications list is written directly.
        env.insert("PATH", "/nonexistent");
        process.setProcessEnvironment(env);
        process.start(zyvtest::binDir() + "/zyvlocalservices", arguments + QStringList{"--folder", folder()});
        process.write(input);
        // Closing the channel after the write gives the command an end of input, so a read for a
        // password can't wait forever, even when the input is empty.
        process.closeWriteChannel();
        Outcome outcome;
        // On a timeout the output read so far is still returned, which helps to explain the
        // failure.
        if (process.waitForFinished(90000))
            outcome.exitCode = process.exitCode();
        outcome.out = QString::fromUtf8(process.readAllStandardOutput());
        outcome.err = QString::fromUtf8(process.readAllStandardError());
        return outcome;
    }

    QString folder() const { return state_.filePath("services"); }

    // A pid file that can't be opened adds nothing, so the length of the list tells how many
    // services have one. Text that is not a number is recorded as 0.
    QList<qint64> recordedPids() const
    {
        QList<qint64> pids;
        for (const char* name : {"corvix.pid", "account.pid", "assistant.pid"}) {
            QFile file(QDir(folder()).filePath(name));
            if (file.open(QIODevice::ReadOnly))
                pids << file.readAll().trimmed().toLongLong();
        }
        return pids;
    }

    // Has to be called before run(), since it only fills in the extra environment for the program.
    // The test browser gets the login and password this way, and both runs share one runtime
    // folder.
    zyvtest::ScriptedRun* editor(zyvtest::ScriptedRun* run, const QString& login, const QString& password)
    {
        run->extra.insert("ZYV_TEST_BROWSER", zyvtest::binDir() + "/zyvtestbrowser");
        run->extra.insert("ZYV_TEST_BROWSER_LOGIN", login);
        run->extra.insert("ZYV_TEST_BROWSER_PASSWORD", password);
        run->extra.insert("XDG_RUNTIME_DIR", runtime_.path());
        run->extra.insert("ZYV_TEST_NETWORK", "online");
        return run;
    }

private Q_SLOTS:
    // Qt Test calls this after a test function even when a check ended it early, so services left
    // running by a failure are stopped. The home of the run is gone by then, so the state folder
    // serves as home.
    void cleanup()
    {
        if (QFileInfo::exists(folder()))
            command({"stop"}, state_.path());
    }

    void startSignInChatRestartAndStop()
    {
        QTemporaryDir dir;
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", dir.filePath("sample.zqw")));
        zyvtest::ScriptedRun first;
        editor(&first, "ada", "ada-first-pw");

        // The command gets the home of the run that starts the editor later; that is how the
        // settings reach it. The password goes in through standard input, and the output is
        // checked not to repeat it.
        const Outcome started = command({"start"}, first.home.path(), "ada-first-pw\n");
        QVERIFY2(started.exitCode == 0, qPrintable(started.out + started.err));
        QVERIFY2(started.out.contains("sign in as \"ada\""), qPrintable(started.out));
        QVERIFY(!started.out.contains("ada-first-pw"));
        QCOMPARE(recordedPids().size(), 3);

        // The editor's settings name the three, on this computer only.
        const QString ini = first.home.filePath(".config/zyv/ZYV Trellan.ini");
        QSettings settings(ini, QSettings::IniFormat);
        const QUrl corvix(settings.value("Corvix/ServerAddress").toString());
        for (const char* key : {"SignIn/ServiceUrl", "AIAssist/ServiceUrl", "Corvix/ServerAddress"}) {
            const QUrl url(settings.value(key).toString());
            QVERIFY2(url.scheme() == "http" && url.host() == "127.0.0.1" && url.port() > 0, key);
            QVERIFY2(started.out.contains(url.toString()), qPrintable(started.out));
        }
        // The browser's redirect reaches zyvauthhandler.
        QFile entry(first.home.filePath(".local/share/applications/zyvauthhandler.desktop"));
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // In a desktop entry %u stands for the address being opened, so the handler receives the
        // redirect as its argument.
        QVERIFY(entry.readAll().contains("Exec=" + (zyvtest::binDir() + "/zyvauthhandler %u").toUtf8()));
        QFile mimeapps(first.home.filePath(".config/mimeapps.list"));
        QVERIFY(mimeapps.open(QIODevice::ReadOnly));
        QVERIFY(mimeapps.readAll().contains("[Default Applications]\nx-scheme-handler/zyv-auth=zyvauthhandler.desktop"));
        // The users file holds a hash only.
        QFile users(QDir(folder()).filePath("users.json"));
        QVERIFY(users.open(QIODevice::ReadOnly));
        const QByteArray usersText = users.readAll();
        QVERIFY(usersText.contains("$argon2id$") && !usersText.contains("ada-first-pw"));

        // The server answers its fresh token, which "token" prints.
        const Outcome token = command({"token"}, first.home.path());
        QCOMPARE(token.exitCode, 0);
        QNetworkAccessManager network;
        QNetworkRequest info(QUrl(corvix.toString() + "/api/v1/info"));
        // The output is trimmed because a line end must not get into a header value.
        info.setRawHeader("Authorization", "Bearer " + token.out.trimmed().toLatin1());
        QNetworkReply* reply = network.get(info);
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        // Status answers 0 while the services run. After the stop at the end of this test the same
        // command must answer 3.
        QCOMPARE(command({"status"}, first.home.path()).exitCode, 0);

        // Both editor runs use this list, so the login dialog is answered once in each of them.
        const QJsonArray answers{
            QJsonObject{{"match", "accountLoginDialog"}, {"answer", "Log in with browser"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}},
        };
        // The order of the records matters: the account button is recorded while the user is
        // signed in, and the account toolbar only after the click and the two keys that sign out.
        const QJsonArray chat{
            QJsonObject{{"record", "ZYVAccountToolButton"}},
            QJsonObject{{"shortcut", "Ctrl+Shift+A"}},
            QJsonObject{{"focus", "AIChatInput"}},
            QJsonObject{{"type", "what can you do"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "AIChatTranscript"}},
            QJsonObject{{"click", "ZYVAccountToolButton"}},
            QJsonObject{{"key", "Down"}},
            QJsonObject{{"key", "Return"}},
            QJsonObject{{"record", "ZYVAccountToolBar"}},
            QJsonObject{{"quit", 0}},
        };
        QVERIFY2(first.run("zyvtrellan", {dir.filePath("sample.zqw")}, chat, answers),
                 first.standardError.right(3000).constData());
        QCOMPARE(first.exitCode, 0);
        QVERIFY2(first.stepErrors().isEmpty(), qPrintable(first.stepErrors().join("; ")));
        // The quotes are part of the search, so the name has to be a complete string in the record
        // and not a piece of a longer one.
        QVERIFY(QJsonDocument(first.recorded("ZYVAccountToolButton").value(0)).toJson().contains("\"ada\""));
        const QString transcript = QJsonDocument(first.recorded("AIChatTranscript").value(0)).toJson();
        QVERIFY2(transcript.contains("I can summarize the workspace"), qPrintable(transcript));
        QCOMPARE(first.recorded("ZYVAccountToolBar").value(0).value("visible").toBool(), false);

        // A user added while the services run signs in at the editor's next start.
        const Outcome added = command({"add-user", "bea", "--name", "Bea Lindqvist"}, first.home.path(), "bea-pw-2\n");
        QVERIFY2(added.exitCode == 0, qPrintable(added.err));
        zyvtest::ScriptedRun second;
        editor(&second, "bea", "bea-pw-2");
        const QString secondIni = second.home.filePath(".config/zyv/ZYV Trellan.ini");
        // QFile::copy creates no folders, so the path has to be made first. The second run has a
        // home of its own and learns the addresses of the services only from this copy.
        QVERIFY(QDir().mkpath(QFileInfo(secondIni).path()));
        QVERIFY(QFile::copy(ini, secondIni));
        QVERIFY2(second.run("zyvtrellan", {dir.filePath("sample.zqw")},
                            {QJsonObject{{"record", "ZYVAccountToolButton"}}, QJsonObject{{"quit", 0}}}, answers),
                 second.standardError.right(3000).constData());
        QCOMPARE(second.exitCode, 0);
        QVERIFY2(QJsonDocument(second.recorded("ZYVAccountToolButton").value(0)).toJson().contains("Bea Lindqvist"),
                 QJsonDocument(second.recorded("ZYVAccountToolButton").value(0)).toJson().constData());

        // The process numbers are read before the stop, so that the check below doesn't depend on
        // what the stop does with the pid files.
        const QList<qint64> pids = recordedPids();
        const Outcome stopped = command({"stop"}, first.home.path());
        QCOMPARE(stopped.exitCode, 0);
        for (qint64 pid : pids)
            QVERIFY2(::kill(pid_t(pid), 0) != 0 || !QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).contains("zyv"),
                     qPrintable(QString::number(pid)));
        QCOMPARE(command({"status"}, first.home.path()).exitCode, 3);
        QCOMPARE(command({"token"}, first.home.path()).exitCode, 3);
    }

private:
    // A member, not a local of the test, because cleanup() still needs the folder after the test
    // function has returned.
    QTemporaryDir state_;
    QTemporaryDir runtime_;
};

ZYV_TEST_MAIN(TestLocalServices)
#include "tst_localservices.moc"
