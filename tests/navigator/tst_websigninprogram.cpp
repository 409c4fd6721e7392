/*
 * Prepares the settings and a workspace in this process, runs the editor on them with a scripted
 * walk through its navigator, and then checks what it left behind. The service and the connection
 * go into the settings directory under the run's own home, and the workspace refers to the
 * connection just by name. The results are read from the recorded widgets, the request logs of the
 * browser and the service, and the connection store.
 */
#include "zyvoauthstandin.h"
#include "zyvscriptedrun.h"
#include "zyvtest.h"

#include "connections/connectionstorageapi.h"
#include "connections/izyvoauthv2webservice.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/workspacesaver.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

// A web connection that was never signed in (no refresh token) in the running editor: a WFS reader uses
// the stored OAuth connection "Parks"; its navigator item's "Edit Connection..." signs in through the
// browser (the tests' browser stand-in, against the tests' web service on the loopback), and the store
// then holds the service's tokens, sealed.
class TestWebSignInProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editSignsInThroughTheBrowser()
    {
        // Lives until the end of the test, since the editor's requests arrive during the run and
        // the tokens it issued are compared afterwards. The URLs are read once start() has
        // succeeded.
        zyvtest::OAuthStandIn standIn;
        QVERIFY(standIn.start());
        zyvtest::ScriptedRun run;
        const QString settings = run.home.path() + QStringLiteral("/.config/zyv");
        ui::param::model::IZYVOAuthV2WebService service;
        service.name = QStringLiteral("parks");
        service.authorizationUrl = standIn.authorizationUrl();
        service.tokenUrl = standIn.tokenUrl();
        QString error;
        QVERIFY2(ui::param::model::IZYVOAuthV2WebService::store(service, settings, &error), qPrintable(error));
        ui::param::model::NamedConnection parks;
        parks.name = QStringLiteral("Parks");
        parks.kind = 28;
        parks.type = QStringLiteral("parks");
        // Three names have to agree: this setting and the type both give the service's name
        // "parks", while the reader's parameter gives the connection's name "Parks".
        parks.settings = {{"WEB_SERVICE", "parks"}};
        ui::param::model::ConnectionStorageAPI store(0, settings);
        QVERIFY2(store.saveNamedConnection(parks, &error), qPrintable(error));

        QTemporaryDir dir;
        const QString workspace = dir.filePath("parks.zqw");
        {
            // The inner block ends before the run: QFile buffers what is written, and its
            // destructor flushes and closes the file the editor will open.
            TLSuperDoc doc;
            DatasetMgr* reader = doc.mainDocument()->addReader(QStringLiteral("OGCWFS"), QStringLiteral("https://example.org/wfs"));
            TLParameterDef connection;
            connection.name = reader->getKeywordSpecificParameterName(QStringLiteral("CONNECTION"));
            connection.guiType = QStringLiteral("NAMED_CONNECTION OGCWFS");
            connection.prompt = QStringLiteral("Web Connection:");
            reader->addParameter(connection, QStringLiteral("Parks"));
            QFile file(workspace);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(WorkspaceSaver::workspaceText(&doc, &error));
        }

        // The connection item: the reader, four folders, then "Web Connections" open on its one connection.
        QJsonArray script{QJsonObject{{"record", "NavigatorTree"}}, QJsonObject{{"focus", "NavigatorTree"}},
                          QJsonObject{{"key", "Home"}}};
        // The walk goes by position, so another row above the connection moves the target; the
        // menu texts compared below would show that.
        for (int row = 0; row < 5; ++row)
            script.append(QJsonObject{{"key", "Down"}});
        // The menu is recorded before Return closes it. Up in a menu with no current entry goes to
        // the last one, here "Edit Connection...".
        for (const QJsonValue& step : QJsonArray{QJsonObject{{"key", "Menu"}}, QJsonObject{{"record", "NavigatorContextMenu"}},
                                                 QJsonObject{{"key", "Up"}}, QJsonObject{{"key", "Return"}},
                                                 QJsonObject{{"record", "NavigatorTree"}}, QJsonObject{{"quit", 0}}})
            script.append(step);
        run.extra.insert(QStringLiteral("ZYV_TEST_BROWSER"), zyvtest::binDir() + QStringLiteral("/zyvtestbrowser"));
        run.extra.insert(QStringLiteral("ZYV_TEST_BROWSER_LOG"), dir.filePath("browser.log"));
        // The tokens are looked for in the connection store, not in the workspace, so declining to
        // save loses nothing that is checked.
        const QJsonArray answers{QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}}};
        QVERIFY2(run.run(QStringLiteral("zyvtrellan"), {workspace}, script, answers),
                 run.standardError.right(2000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join(QLatin1Char('\n'))));

        const QList<QJsonObject> trees = run.recorded("NavigatorTree");
        QCOMPARE(trees.size(), 2);
        const QStringList items = zyvtest::ScriptedRun::texts(trees.at(0).value("items"));
        QVERIFY2(items.contains(QStringLiteral("Parks")), qPrintable(items.join('|')));
        const QList<QJsonObject> menus = run.recorded("NavigatorContextMenu");
        QCOMPARE(menus.size(), 1);
        QCOMPARE(zyvtest::ScriptedRun::texts(menus.at(0).value("texts")),
                 (QStringList{"Show References", "Replace Connection...", "Edit Connection..."}));

        QFile browserLog(dir.filePath("browser.log"));
        QVERIFY(browserLog.open(QIODevice::ReadOnly));
        QCOMPARE(browserLog.readAll(), QByteArray("GET 302\nREDIRECT 200\n"));
        // The redirect that the browser saw answered with 200 is not among the service's own
        // requests: those are one authorization and one token exchange, and a repeated sign-in
        // would add more.
        QCOMPARE(standIn.requests(), (QStringList{"GET /authorize 302", "POST /token 200"}));

        // This store object was made before the run, so the lookup has to see what the editor's
        // process wrote since.
        const std::unique_ptr<ui::param::model::IZYVNamedConnection> stored = store.getNamedConnection(parks.name, nullptr);
        // The cast gives null both for a connection that was not found and for one of another
        // class; `stored` keeps the object alive for the checks.
        const auto* oauth = dynamic_cast<const ui::param::model::IZYVOAuthV2Connection*>(stored.get());
        QVERIFY(oauth);
        QCOMPARE(oauth->getAccessToken(), standIn.lastAccessToken());
        QCOMPARE(oauth->getRefreshToken(), standIn.lastRefreshToken());
        QFile storeFile(store.storeFile());
        QVERIFY(storeFile.open(QIODevice::ReadOnly));
        const QByteArray storeText = storeFile.readAll();
        // The getters above would also succeed on tokens kept as plain text, so the raw bytes are
        // searched too. An empty token fails here, because a byte array contains the empty one.
        QVERIFY(!storeText.contains(standIn.lastAccessToken().toUtf8()));
        QVERIFY(!storeText.contains(standIn.lastRefreshToken().toUtf8()));
        for (const QString& record : {QStringLiteral("log.jsonl"), QStringLiteral("dialogs.jsonl")})
            for (const QJsonObject& line : run.lines(record)) {
                const QByteArray text = QJsonDocument(line).toJson();
                QVERIFY2(!text.contains(standIn.lastAccessToken().toUtf8()), text.constData());
                // A line without "scripted" counts as true, so this fails just for a line that
                // says false.
                QVERIFY2(line.value("scripted").toBool(true), text.constData());
            }
    }
};

ZYV_TEST_MAIN(TestWebSignInProgram)
#include "tst_websigninprogram.moc"
