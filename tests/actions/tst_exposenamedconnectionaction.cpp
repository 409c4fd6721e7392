/*
 * Runs the action that swaps a dataset between a named connection and embedded parameters, against
 * a workspace held in memory and a connection store on disk. Cases fill the store through helpers,
 * add readers that refer to a connection by name, queue scripted answers for the dialogs and
 * trigger the action. They then judge it by three traces: the recorded interactions, the undo
 * stack and the saved text of the workspace. Answers must be queued before the trigger, because
 * the dialogs open and close while it runs. The store is shared by all cases, so it is emptied
 * before each one.
 */
#include "actioncanvasfixture.h"

#include "actions/exposenamedconnectionaction.h"
#include "connections/connectionsecretcipher.h"
#include "connections/connectionstorageapi.h"
#include "connections/embeddedsecret.h"
#include "connections/izyvoauthv2webservice.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/workspacesaver.h"

#include <QDialog>

using ui::param::model::ConnectionStorageAPI;
using ui::param::model::EmbeddedSecret;
using ui::param::model::NamedConnection;

namespace {

// Serialises the whole workspace. Comparing two results covers every saved parameter at once, and
// searching one shows whether a secret was written in clear.
QByteArray exposeSaved(TLSuperDoc& doc)
{
    QString error;
    return WorkspaceSaver::workspaceText(&doc, &error);
}

// QVERIFY2 returns from this helper only, so after a failed save the test is marked as failed but
// its body still runs on.
void storeConnection(const NamedConnection& connection)
{
    QString error;
    QVERIFY2(ConnectionStorageAPI().saveNamedConnection(connection, &error), qPrintable(error));
}

// Four plain settings and one secret give the five embedded parameters that embedThreeDatasets
// counts. DATABASE comes back as DATASET in the dialog, and in the dataset under the keyword,
// without the format prefix that HOST and PORT get.
NamedConnection roadsDb()
{
    NamedConnection c;
    c.name = QStringLiteral("Roads DB");
    c.kind = NamedConnection::Database;
    c.type = QStringLiteral("POSTGRES");
    c.settings = {{"HOST", "db.example.org"}, {"PORT", "5433"}, {"DATABASE", "roads"}, {"USER_NAME", "reader"}};
    c.secrets = {{"PASSWORD", "s3cret"}};
    return c;
}

// An OAuth 2 connection "Parks API" signing in to the web service "parks".
NamedConnection parksApi()
{
    NamedConnection c;
    c.name = QStringLiteral("Parks API");
    c.kind = NamedConnection::Web;
    c.type = QStringLiteral("OGCWFS");
    // Must equal the name given in storeService(). A case that stores this connection without that
    // service gets the "Web Service Not Found" box.
    c.settings = {{"WEB_SERVICE", "parks"}};
    // The blank in the access token makes the encoding visible: once opened, the embedded value
    // reads "acc<space>ess", while "refresh" comes back unchanged.
    c.secrets = {{"ACCESS_TOKEN", "acc ess"}, {"REFRESH_TOKEN", "refresh"}};
    return c;
}

// The client's identifier, secret and redirect address are stored for both values of
// defaultClient. With the default client their absence from the dataset therefore shows that they
// were left out on purpose, not that there was nothing to copy.
void storeService(bool defaultClient)
{
    ui::param::model::IZYVOAuthV2WebService service;
    service.name = QStringLiteral("parks");
    service.defaultClient = defaultClient;
    service.clientId = QStringLiteral("client 1");
    service.clientSecret = QStringLiteral("client-secret");
    service.redirectUri = QStringLiteral("http://127.0.0.1:7000/cb");
    QString error;
    QVERIFY2(ui::param::model::IZYVOAuthV2WebService::store(service, QString(), &error), qPrintable(error));
}

// One workspace with the two kinds of reader the action must recognise: a database reader, whose
// dataset is the connection name itself, and a web reader, where a parameter definition marks the
// dataset as a connection.
struct ConnectionWorkspace
{
    // A database reader of a named connection, keyword DB_n.
    DatasetMgr* addDatabaseReader(const QString& connection)
    {
        return main()->addReader(QStringLiteral("POSTGRES"), connection);
    }
    // A web reader whose dataset parameter chooses a web connection.
    DatasetMgr* addWebReader(const QString& connection)
    {
        // The reader starts with an empty dataset. The connection name arrives with the definition
        // below, which reuses the name of the dataset parameter, so that parameter becomes the
        // connection chooser.
        DatasetMgr* dataset = main()->addReader(QStringLiteral("OGCWFS"), QString());
        TLParameterDef def;
        def.name = dataset->getDatasetParameterName();
        def.guiType = QStringLiteral("NAMED_CONNECTION OGCWFS");
        def.prompt = QStringLiteral("Connection");
        dataset->addFormatParameter(def, connection, 0);
        return dataset;
    }
    TLMainDoc* main() { return doc.mainDocument(); }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }

    // Declared before doc, which is constructed with its address. Members are destroyed in reverse
    // order, so the delegate also outlives the document.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
};

// Gives entries such as "dialog:Embed Connection Parameters" in the order in which they were
// recorded. One comparison thus checks which boxes appeared, how many and in what sequence.
QStringList recordedKinds()
{
    QStringList kinds;
    for (const QZYVInteractionRecord& r : QZYVInteraction::records())
        kinds << r.kind + QLatin1Char(':') + r.title;
    return kinds;
}

// Opens a sealed value for comparison. The call to open() is sequenced before the argument of
// value_or(), so error is already filled when the placeholder is built, and a failed comparison
// shows the reason instead of an empty text.
QString opened(const QString& sealed)
{
    QString error;
    return EmbeddedSecret::open(sealed, QString(), &error).value_or(QStringLiteral("<not opened: %1>").arg(error));
}

} // namespace

// Embedding a named connection into datasets and using one in place of embedded parameters, from the
// navigator's dataset menus.
class TestExposeNamedConnectionAction : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Every case starts from an empty store.
    void init()
    {
        // Interactions recorded by the previous case would otherwise turn up in recordedKinds().
        QZYVInteraction::clear();
        const QString store = ConnectionStorageAPI().storeFile();
        // Removing a file that does not exist just returns false, so the first case needs no
        // special treatment. The web services have their own file in the same folder and must go
        // too, or missingWebServiceEndsTheRun would find "parks" left over from an earlier case.
        QFile::remove(store);
        QFile::remove(QFileInfo(store).dir().filePath(QStringLiteral("webservices.json")));
    }

    // What the action offers for the datasets given.
    void texts_data()
    {
        QTest::addColumn<QStringList>("formats");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("text");
        QTest::newRow("no datasets") << QStringList() << false << QString();
        QTest::newRow("format without family") << QStringList{"CSV"} << false << QString();
        // The first dataset decides: the POSTGRES dataset in second place does not make the action
        // visible.
        QTest::newRow("first without family") << QStringList{"CSV", "POSTGRES"} << false << QString();
        QTest::newRow("named connection") << QStringList{"POSTGRES"} << true << "Embed Connection Parameters...";
        QTest::newRow("file database") << QStringList{"SQLITE3"} << true << "Use Connection...";
        // One SQLITE3 dataset gives "Use Connection...", but a second one turns the offer into
        // embedding.
        QTest::newRow("two datasets") << QStringList{"SQLITE3", "SQLITE3"} << true << "Embed Connection Parameters...";
    }
    void texts()
    {
        QFETCH(QStringList, formats);
        QFETCH(bool, visible);
        QFETCH(QString, text);
        ConnectionWorkspace w;
        QList<QString> keywords;
        // Each reader gets the dataset "x". For POSTGRES that text counts as a connection name,
        // for SQLITE3 as a file, so the format alone makes the difference between the rows.
        for (const QString& format : formats)
            keywords << w.main()->addReader(format, QStringLiteral("x"))->keyword();
        ExposeNamedConnectionAction action(w.main(), keywords, nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("swap"));
        QCOMPARE(action.isVisible(), visible);
        QCOMPARE(action.text(), text);
        if (visible)
            QVERIFY(action.isEnabled());
    }

    // Three datasets of one connection: one dialog, filled from the store with the password sealed;
    // three swaps under one undo step; each dataset gets the parameters under its own names; nothing
    // secret in clear in the workspace; undo gives the workspace back byte for byte.
    void embedThreeDatasets()
    {
        storeConnection(roadsDb());
        ConnectionWorkspace w;
        const QList<QString> keywords{w.addDatabaseReader("Roads DB")->keyword(), w.addDatabaseReader("Roads DB")->keyword(),
                                      w.addDatabaseReader("Roads DB")->keyword()};
        // Taken after the readers were added and before the trigger, so undoing the single step
        // must lead back to exactly this text.
        const QByteArray before = exposeSaved(w.doc);
        QVariantMap shown;
        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Embed Connection Parameters");
        answer.answer = QStringLiteral("Ok");
        // Runs while the dialog is open, the one moment when its prefilled values can be read. It
        // writes into shown by reference, so shown has to outlive the trigger.
        answer.handler = [&shown](QDialog& dialog) {
            QMetaObject::invokeMethod(&dialog, "recordedValues", Q_RETURN_ARG(QVariantMap, shown));
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        ExposeNamedConnectionAction action(w.main(), keywords, nullptr);
        QCOMPARE(action.text(), QStringLiteral("Embed Connection Parameters..."));
        action.trigger();

        QCOMPARE(recordedKinds(), QStringList{"dialog:Embed Connection Parameters"});
        QCOMPARE(shown.value("HOST").toString(), QStringLiteral("db.example.org"));
        QCOMPARE(shown.value("DATASET").toString(), QStringLiteral("roads"));
        // The dialog itself must not hold the password in clear, so the value has to be sealed
        // before the form is filled.
        QVERIFY(shown.value("PASSWORD").toString() != QLatin1String("s3cret"));
        QCOMPARE(w.stack().count(), 1);
        QCOMPARE(w.stack().undoText(),
                 QStringLiteral("Exposed Connection Parameters for Datasets '%1'").arg(keywords.join(',')));
        for (const QString& keyword : keywords) {
            const DatasetMgr* dataset = w.main()->datasetMgr(keyword);
            const QString prefix = QStringLiteral("POSTGRES_IN_") + keyword + QLatin1Char('_');
            // The names follow two patterns. For a keyword K the database goes to K_DATASET, while
            // the other settings go to POSTGRES_IN_K_HOST, POSTGRES_IN_K_PORT and so on.
            QCOMPARE(dataset->getParameterValue(keyword + "_DATASET"), QStringLiteral("roads"));
            QCOMPARE(dataset->getParameterValue(prefix + "HOST"), QStringLiteral("db.example.org"));
            QCOMPARE(dataset->getParameterValue(prefix + "PORT"), QStringLiteral("5433"));
            const QString password = dataset->getParameterValue(prefix + "PASSWORD");
            QVERIFY2(ui::param::model::ConnectionSecretCipher::isSealed(password), qPrintable(password));
            QCOMPARE(opened(password), QStringLiteral("s3cret"));
            QCOMPARE(dataset->embeddedConnectionParameters().size(), 5);
        }
        const QByteArray after = exposeSaved(w.doc);
        QVERIFY(!after.contains("s3cret"));
        w.stack().undoLast();
        QCOMPARE(exposeSaved(w.doc), before);
        w.stack().redoLast();
        // Redo has to bring back the same bytes, sealed passwords included, so it must restore the
        // stored values and not ask again or seal anew.
        QCOMPARE(exposeSaved(w.doc), after);
    }

    // A password typed into the dialog is sealed too.
    void typedPasswordIsSealed()
    {
        storeConnection(roadsDb());
        ConnectionWorkspace w;
        const QString keyword = w.addDatabaseReader("Roads DB")->keyword();
        QZYVScriptedAnswer answer{.match = "Embed Connection Parameters", .answer = "Ok"};
        // Replaces the value that was filled in from the store. The result must therefore open to
        // "typed pw" and not to "s3cret".
        answer.values = {{"PASSWORD", "typed pw"}};
        QZYVInteraction::pushAnswer(answer);
        ExposeNamedConnectionAction(w.main(), {keyword}, nullptr).trigger();
        const QString password = w.main()->datasetMgr(keyword)->getParameterValue("POSTGRES_IN_" + keyword + "_PASSWORD");
        QVERIFY(ui::param::model::ConnectionSecretCipher::isSealed(password));
        QCOMPARE(opened(password), QStringLiteral("typed pw"));
    }

    // A connection that cannot be retrieved: the error box, then the dialog as generated; cancelling
    // it changes nothing.
    void retrievalErrorsAndCancel_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::newRow("no such connection") << QByteArray();
        QTest::newRow("damaged store") << QByteArray("{not json");
    }
    void retrievalErrorsAndCancel()
    {
        QFETCH(QByteArray, store);
        // An empty row writes no file, and init() has removed any old one, so the lookup meets a
        // store without the connection. The other row puts unparsable text in its place.
        if (!store.isEmpty()) {
            const QString path = ConnectionStorageAPI().storeFile();
            QDir().mkpath(QFileInfo(path).path());
            // The file object lives in this block, so it is flushed and closed before the action
            // reads the store.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(store);
        }
        ConnectionWorkspace w;
        const QString keyword = w.addDatabaseReader("Missing DB")->keyword();
        const QByteArray before = exposeSaved(w.doc);
        // Two boxes follow one another: the error is acknowledged first, then the dialog still
        // opens and is cancelled.
        QZYVInteraction::pushAnswer(QStringLiteral("Connection Retrieval Error"), QStringLiteral("Ok"));
        QZYVInteraction::pushAnswer(QStringLiteral("Embed Connection Parameters"), QStringLiteral("Cancel"));
        ExposeNamedConnectionAction(w.main(), {keyword}, nullptr).trigger();
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QCOMPARE(recordedKinds(), (QStringList{"error:Connection Retrieval Error", "dialog:Embed Connection Parameters"}));
        QCOMPARE(records.first().text, QStringLiteral("Unable to retrieve connection 'Missing DB'."));
        QCOMPARE(w.stack().count(), 0);
        QCOMPARE(exposeSaved(w.doc), before);
    }

    // OAuth 2 connections: the tokens, then whether a custom client is used and, only then, its
    // identifier, secret (sealed) and redirect address.
    void webConnectionClients_data()
    {
        QTest::addColumn<bool>("defaultClient");
        QTest::newRow("default client") << true;
        QTest::newRow("custom client") << false;
    }
    void webConnectionClients()
    {
        QFETCH(bool, defaultClient);
        storeConnection(parksApi());
        storeService(defaultClient);
        ConnectionWorkspace w;
        const QString keyword = w.addWebReader(QStringLiteral("Parks API"))->keyword();
        QZYVInteraction::pushAnswer(QStringLiteral("Embed Connection Parameters"), QStringLiteral("Ok"));
        ExposeNamedConnectionAction action(w.main(), {keyword}, nullptr);
        QCOMPARE(action.text(), QStringLiteral("Embed Connection Parameters..."));
        action.trigger();
        QCOMPARE(w.stack().count(), 1);
        const DatasetMgr* dataset = w.main()->datasetMgr(keyword);
        const QString prefix = QStringLiteral("OGCWFS_IN_") + keyword + QLatin1Char('_');
        const QString access = dataset->getParameterValue(prefix + "ACCESS_TOKEN");
        QVERIFY(ui::param::model::ConnectionSecretCipher::isSealed(access));
        QCOMPARE(opened(access), QStringLiteral("acc<space>ess")); // encoded, then sealed
        QCOMPARE(opened(dataset->getParameterValue(prefix + "REFRESH_TOKEN")), QStringLiteral("refresh"));
        // The two rows are mirror images. With the default client the flag is NO and both
        // identifier and secret are empty; with a custom one the flag is YES, "client 1" is kept
        // as "client<space>1" and the secret is sealed.
        QCOMPARE(dataset->getParameterValue(prefix + "USE_CUSTOM_CLIENT"), defaultClient ? QStringLiteral("NO") : QStringLiteral("YES"));
        QCOMPARE(dataset->getParameterValue(prefix + "CLIENT_ID"), defaultClient ? QString() : QStringLiteral("client<space>1"));
        const QString secret = dataset->getParameterValue(prefix + "CLIENT_SECRET");
        QCOMPARE(secret.isEmpty(), defaultClient);
        if (!defaultClient)
            QCOMPARE(opened(secret), QStringLiteral("client-secret"));
        QVERIFY(!exposeSaved(w.doc).contains("client-secret"));
    }

    // An OAuth 2 connection whose web service is missing: the box, no dialog, nothing done, also for
    // datasets prepared before it.
    void missingWebServiceEndsTheRun()
    {
        // Both connections are stored but storeService() is not called, so the web service is the
        // one thing that cannot be found.
        storeConnection(roadsDb());
        storeConnection(parksApi());
        ConnectionWorkspace w;
        const QString web = w.addWebReader(QStringLiteral("Parks API"))->keyword();
        const QString db = w.addDatabaseReader("Roads DB")->keyword();
        const QByteArray before = exposeSaved(w.doc);
        QZYVInteraction::pushAnswer(QStringLiteral("Web Service Not Found"), QStringLiteral("Ok"));
        ExposeNamedConnectionAction(w.main(), {web, db}, nullptr).trigger();
        QCOMPARE(recordedKinds(), QStringList{"error:Web Service Not Found"});
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Unable to retrieve information for web service 'parks'"));
        QCOMPARE(w.stack().count(), 0);
        QCOMPARE(exposeSaved(w.doc), before);
    }

    // Use mode on an embedded dataset: the chosen connection replaces the embedded parameters in the
    // dataset parameter, one step that undoes; a format without the setting does nothing.
    void useConnection()
    {
        storeConnection(roadsDb());
        ConnectionWorkspace w;
        const QString keyword = w.addDatabaseReader("Roads DB")->keyword();
        // The embedding is run first because use mode needs a dataset whose parameters are already
        // embedded. The text saved afterwards is the state that a single undo must restore.
        QZYVInteraction::pushAnswer(QStringLiteral("Embed Connection Parameters"), QStringLiteral("Ok"));
        ExposeNamedConnectionAction(w.main(), {keyword}, nullptr).trigger();
        const QByteArray embedded = exposeSaved(w.doc);

        ExposeNamedConnectionAction use(w.main(), {keyword}, nullptr);
        QCOMPARE(use.text(), QStringLiteral("Use Connection..."));
        QZYVScriptedAnswer answer{.match = "Select Connection for Dataset", .answer = "Ok"};
        // "Other DB" is not in the store, which holds just "Roads DB". The action writes the
        // chosen name into the dataset parameter without needing the connection to exist.
        answer.values = {{"CONNECTION", "Other DB"}};
        QZYVInteraction::pushAnswer(answer);
        use.trigger();
        const QString description = w.main()->keywordDescription(keyword);
        QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Select Connection for Dataset '%1'").arg(description));
        QCOMPARE(w.stack().undoText(), QStringLiteral("Use Connection for Dataset '%1'").arg(description));
        const DatasetMgr* dataset = w.main()->datasetMgr(keyword);
        QVERIFY(dataset->embeddedConnectionParameters().isEmpty());
        QCOMPARE(dataset->getParameterValue(dataset->getDatasetParameterName(), TLParameterOwner::kUnpackDecoded),
                 QStringLiteral("Other DB"));
        // The dataset names a connection again, so a newly made action goes back to offering the
        // embedding.
        QCOMPARE(ExposeNamedConnectionAction(w.main(), {keyword}, nullptr).text(),
                 QStringLiteral("Embed Connection Parameters..."));
        w.stack().undoLast();
        QCOMPARE(exposeSaved(w.doc), embedded);

        // SQLite's settings have no connection to choose: nothing is asked or done.
        QZYVInteraction::clear();
        const QString file = w.main()->addReader(QStringLiteral("SQLITE3"), QStringLiteral("a.db"))->keyword();
        // Read after the reader was added, so the comparison does not depend on whether adding a
        // reader makes a step of its own.
        const int steps = w.stack().count();
        ExposeNamedConnectionAction(w.main(), {file}, nullptr).trigger();
        QVERIFY(QZYVInteraction::records().isEmpty());
        QCOMPARE(w.stack().count(), steps);
    }
};

// The test class is declared in this source file, so the moc output has to be included here for
// its meta-object to be built.
ZYV_TEST_MAIN(TestExposeNamedConnectionAction)
#include "tst_exposenamedconnectionaction.moc"
