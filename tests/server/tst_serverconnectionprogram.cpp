/*
 * Runs the editor program against a server the test starts, and judges each run by the files it
 * leaves behind. The server has to be started first, because its address and token go into the
 * prepared dialog answers. A ScriptedRun takes two lists, the interface steps to perform and the
 * answers for the dialogs those steps bring up. Afterwards dialogs.jsonl shows what was asked and
 * answered, and log.jsonl shows what the editor reported.
 */
#include "zyvcorvixserver.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>

// The editor's toolbar entry for the server, walked in the running program: it opens the connection
// dialog, connects to a local server with its token, and disconnects again.
class TestServerConnectionProgram : public QObject
{
    Q_OBJECT

private slots:
    void connectsAndDisconnectsFromTheToolbar()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(QJsonObject{{QStringLiteral("user"), QStringLiteral("ana")}}), qPrintable(server.error()));
        const QString token = QString::fromLatin1(server.token());
        zyvtest::ScriptedRun run;
        // Both steps click the same entry. What the second click offers depends on the connection
        // the first one made, so the steps can't be swapped or merged.
        const QJsonArray script{QJsonObject{{"click", "ZYV Corvix"}, {"in", "ZYVTrellanToolbar"}},
                                QJsonObject{{"click", "ZYV Corvix"}, {"in", "ZYVTrellanToolbar"}},
                                QJsonObject{{"quit", 0}}};
        // The first two answers share one match text, so their order carries the meaning: Connect
        // for the first opening, Disconnect for the second. No Save prompt is expected here, as
        // the exact dialog list compared below would not match if one were recorded.
        const QJsonArray answers{
            QJsonObject{{"match", "Connect to ZYV Corvix"}, {"answer", "Connect"},
                        {"values", QJsonObject{{"address", server.url().toString()}, {"token", token}}}},
            QJsonObject{{"match", "Connect to ZYV Corvix"}, {"answer", "Disconnect"}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        // Each record is flattened to kind:title:answer, so one list comparison checks the number
        // of dialogs, their order and how each was closed.
        QStringList dialogs;
        for (const QJsonObject& line : run.lines(QStringLiteral("dialogs.jsonl"))) {
            QVERIFY2(line.value("scripted").toBool(), QJsonDocument(line).toJson().constData());
            dialogs << line.value("kind").toString() + ':' + line.value("title").toString() + ':'
                    + line.value("answer").toString();
        }
        QCOMPARE(dialogs, (QStringList{"dialog:Connect to ZYV Corvix:Connect", "dialog:Connect to ZYV Corvix:Disconnect"}));
        // The record still has the token field, but with a mask as its value.
        QCOMPARE(run.lines(QStringLiteral("dialogs.jsonl")).at(0).value("values")["token"].toString(), QStringLiteral("********"));

        // The log holds other lines too, so only those naming the server are kept. The exact
        // comparison then also fails on a repeated connect or disconnect.
        QStringList serverLines;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            if (line.value("text").toString().contains(QStringLiteral("ZYV Corvix server")))
                serverLines << line.value("text").toString();
        QCOMPARE(serverLines, (QStringList{QStringLiteral("Connected to ZYV Corvix server '%1' as 'ana'.").arg(server.url().toString()),
                                           QStringLiteral("Disconnected from ZYV Corvix server '%1'.").arg(server.url().toString())}));

        // The token went nowhere the program writes.
        for (const QString& folder : {run.records.path(), run.home.path()}) {
            // Without QDir::Hidden the iterator would skip names starting with a dot, and with
            // them whole folders such as .config in the home.
            QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                QVERIFY2(!file.readAll().contains(server.token()), qPrintable(file.fileName()));
            }
        }
    }

    // A token the server refuses: the error says why, and the dialog comes back with the address as typed,
    // so that only the token is typed again.
    void refusedTokenKeepsTheAddress()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(QJsonObject{{QStringLiteral("user"), QStringLiteral("ana")}}), qPrintable(server.error()));
        zyvtest::ScriptedRun run;
        const QJsonArray script{QJsonObject{{"click", "ZYV Corvix"}, {"in", "ZYVTrellanToolbar"}}, QJsonObject{{"quit", 0}}};
        // One click leads to three dialogs: the second Connect dialog follows from the refusal,
        // not from a script step. Its answer gives a token and no address, so the address checked
        // further down must have been filled in by the dialog itself.
        const QJsonArray answers{
            QJsonObject{{"match", "Connect to ZYV Corvix"}, {"answer", "Connect"},
                        {"values", QJsonObject{{"address", server.url().toString()}, {"token", "not-the-token"}}}},
            QJsonObject{{"match", "did not accept the token"}, {"answer", "Ok"}},
            QJsonObject{{"match", "Connect to ZYV Corvix"}, {"answer", "Connect"},
                        {"values", QJsonObject{{"token", QString::fromLatin1(server.token())}}}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {}, script, answers), run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));
        const QList<QJsonObject> dialogs = run.lines(QStringLiteral("dialogs.jsonl"));
        QStringList shown;
        for (const QJsonObject& line : dialogs)
            shown << line.value("title").toString() + ':' + line.value("answer").toString();
        // The size is checked before at(1) and at(2), which need those entries to exist. Three
        // means connect, error, connect.
        QCOMPARE(dialogs.size(), 3);
        QVERIFY2(dialogs.at(1).value("text").toString().contains("did not accept the token"), qPrintable(shown.join("; ")));
        QCOMPARE(dialogs.at(2).value("title").toString(), QStringLiteral("Connect to ZYV Corvix"));
        QCOMPARE(dialogs.at(2).value("values")["address"].toString(), server.url().toString());
        // One exact match anywhere in the log is enough. It shows that the second attempt, with
        // the right token, went through.
        bool connected = false;
        for (const QJsonObject& line : run.lines(QStringLiteral("log.jsonl")))
            connected = connected
                || line.value("text").toString() == QStringLiteral("Connected to ZYV Corvix server '%1' as 'ana'.").arg(server.url().toString());
        QVERIFY(connected);
    }
};

ZYV_TEST_MAIN(TestServerConnectionProgram)
#include "tst_serverconnectionprogram.moc"
