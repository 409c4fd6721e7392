/*
 * Puts RestClient through its calls against a running test server and checks both ends: what the
 * client returns and what lies in the server's store folder. Calls report failure by an empty
 * optional, an empty path or false, and lastError() then names the request and the cause. A server
 * can be started with a JSON state and a named fault, and its URL and token go to the client.
 * Clients are also obtained from Manager, a process-wide object that hands them out while a
 * connection is set.
 */
#include "server/corvixname.h"
#include "server/manager.h"
#include "server/restclient.h"
#include "zyvcorvixserver.h"
#include "zyvtest.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using corvix_rest_api::RepositoryItem;
using corvix_rest_api::RestClient;

namespace {

// Returns the file's full path, or an empty string when it cannot be opened or not all bytes were
// written. Callers pass the result straight on to publishItem().
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// An unreadable file gives a marker text and not an empty array, so a comparison cannot mistake it
// for an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A store with one repository holding one workspace, as the server keeps it.
QJsonObject seededState()
{
    // "ana" is the user the server takes the client for, and the permission checks in
    // serverRecords() depend on that name. The item list is empty: tests that need an item publish
    // it themselves.
    return QJsonObject{{QStringLiteral("user"), QStringLiteral("ana")},
                       {QStringLiteral("repositories"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Samples")},
                                               {QStringLiteral("items"), QJsonArray()}}}}};
}

} // namespace

// The class has no members. Each test makes the server, client and folders it needs, so the tests
// do not depend on their order; the one shared object, Manager, is reset by the test that uses it.
class TestCorvixClient : public QObject
{
    Q_OBJECT

private slots:
    // Publishing puts the bytes and the record into the store; republishing replaces them; downloading
    // gives the bytes back under the item's name; deleting removes both.
    void publishDownloadAndDelete()
    {
        zyvtest::CorvixServer server;
        // Started without a state, the server has no repositories, so the test creates "Samples"
        // itself.
        QVERIFY2(server.start(), qPrintable(server.error()));
        RestClient client(server.url(), server.token());
        QTemporaryDir dir;

        QVERIFY2(client.createRepository(QStringLiteral("Samples"), QStringLiteral("Sample workspaces")),
                 qPrintable(client.lastError()));
        // Creating a name twice is a conflict and not a silent success.
        QVERIFY(!client.createRepository(QStringLiteral("Samples")));
        // The whole text is compared, since it is meant to be read: what was tried, the server's
        // own words in quotes and the HTTP status.
        QCOMPARE(client.lastError(), QStringLiteral("Could not create the repository \"Samples\": the ZYV Corvix server "
                                                    "answered \"the repository 'Samples' exists\" (HTTP 409)."));

        const QByteArray first = "ZQW0001\n#! TITLE=\"one\"\n<workspace/>\n";
        // Size and hash are not filled in here; they come back in the record that publishItem()
        // returns.
        RepositoryItem item;
        item.repository = QStringLiteral("Samples");
        item.name = QStringLiteral("roads.zqw");
        item.kind = QStringLiteral("workspace");
        item.properties = {QStringLiteral("SERVICES=job")};
        item.publication = {QStringLiteral("first"), QStringLiteral("second")};
        const auto published = client.publishItem(item, writeFile(dir, QStringLiteral("a.zqw"), first));
        QVERIFY2(published, qPrintable(client.lastError()));
        QCOMPARE(published->size, qint64(first.size()));
        // Worked out here from the bytes, so it checks the hash in the record independently.
        const QString sha = QString::fromLatin1(QCryptographicHash::hash(first, QCryptographicHash::Sha256).toHex());
        QCOMPARE(published->sha256, sha);
        // The store names a content file by its SHA-256, so the hash in the record leads to the
        // bytes.
        QCOMPARE(readFile(server.storeFolder() + QStringLiteral("/content/") + sha), first);
        // Indexing a QJsonValue beyond what it holds gives an undefined value, and toObject() then
        // an empty object. A missing item so fails the comparisons below instead of crashing.
        const QJsonObject stored = server.state()[QStringLiteral("repositories")][0][QStringLiteral("items")][0].toObject();
        QCOMPARE(stored[QStringLiteral("name")].toString(), QStringLiteral("roads.zqw"));
        QCOMPARE(stored[QStringLiteral("properties")].toArray(), QJsonArray{QStringLiteral("SERVICES=job")});

        // A first publish does not overwrite; a republish does.
        const QByteArray second = first + "<more/>\n";
        // Eight bytes longer than the first version, so its hash differs too.
        const QString secondFile = writeFile(dir, QStringLiteral("b.zqw"), second);
        // The last argument says whether an existing item may be replaced. With false, the name
        // that is already there is a conflict.
        QVERIFY(!client.publishItem(item, secondFile, false));
        QVERIFY(client.lastError().contains(QStringLiteral("(HTTP 409)")));
        QVERIFY2(client.publishItem(item, secondFile, true), qPrintable(client.lastError()));

        const auto items = client.listItems(QStringLiteral("Samples"), QStringLiteral("workspace"));
        QVERIFY2(items, qPrintable(client.lastError()));
        // One item after two accepted uploads: the republish replaced the record and did not add a
        // second.
        QCOMPARE(items->size(), 1);
        QCOMPARE(items->at(0).publication, (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
        // A kind without items gives an empty list; it is not a failure, which would leave the
        // optional empty.
        QCOMPARE(client.listItems(QStringLiteral("Samples"), QStringLiteral("template"))->size(), 0);
        const auto repositories = client.listRepositories();
        QVERIFY(repositories);
        QCOMPARE(repositories->size(), 1);
        QCOMPARE(repositories->at(0).itemCount, 1);

        QTemporaryDir downloads;
        // The client builds the file's path from the folder and the item's name and returns it; an
        // empty string means failure.
        const QString path = client.downloadItem(QStringLiteral("Samples"), QStringLiteral("roads.zqw"), downloads.path());
        QVERIFY2(!path.isEmpty(), qPrintable(client.lastError()));
        QCOMPARE(path, downloads.filePath(QStringLiteral("roads.zqw")));
        // These are the second version's bytes, so the republish changed the content as well as
        // the record.
        QCOMPARE(readFile(path), second);
        // The mask keeps the read bits of the group and of others, and none of them may be set on
        // the downloaded file.
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        // Never over a file that is there.
        QVERIFY(client.downloadItem(QStringLiteral("Samples"), QStringLiteral("roads.zqw"), downloads.path()).isEmpty());
        // The refused download must not have changed or emptied the file either.
        QCOMPARE(readFile(path), second);

        QVERIFY2(client.deleteItem(QStringLiteral("Samples"), QStringLiteral("roads.zqw")), qPrintable(client.lastError()));
        // Asking for the deleted item shows that it is gone and also produces the error text
        // compared next.
        QVERIFY(!client.item(QStringLiteral("Samples"), QStringLiteral("roads.zqw")));
        QCOMPARE(client.lastError(), QStringLiteral("Could not read the item \"roads.zqw\" of the repository \"Samples\": the "
                                                    "ZYV Corvix server answered \"no item 'roads.zqw' in the repository "
                                                    "'Samples'\" (HTTP 404)."));
        QVERIFY(client.deleteRepository(QStringLiteral("Samples")));
        QCOMPARE(client.listRepositories()->size(), 0);

        // The token is in the server's 0600 file only, never in its records.
        QCOMPARE(QFile::permissions(server.storeFolder() + QStringLiteral("/corvix.json"))
                     & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::Permissions());
        QVERIFY(!readFile(server.storeFolder() + QStringLiteral("/state.json")).contains(server.token()));
    }

    // The other records: deployment parameters with who may create them, named connections by kind, web
    // services, database types, the organisation's assistant flags.
    void serverRecords()
    {
        QJsonObject state = seededState();
        state.insert(QStringLiteral("deploymentParameters"),
                     QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("DB_HOST")}, {QStringLiteral("value"), QStringLiteral("db1")}}});
        // The state's user is "ana", so this list grants the right that the calls below rely on.
        state.insert(QStringLiteral("deploymentParameterCreators"), QJsonArray{QStringLiteral("ana")});
        // Two connections of different kinds, 28 and 2, so that each listing by kind has something
        // to leave out.
        state.insert(QStringLiteral("connections"),
                     QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Weather")}, {QStringLiteral("kind"), 28}},
                                QJsonObject{{QStringLiteral("name"), QStringLiteral("Warehouse")}, {QStringLiteral("kind"), 2}}});
        state.insert(QStringLiteral("webServices"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Tiles")}}});
        state.insert(QStringLiteral("databaseTypes"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Postgres")}}});
        state.insert(QStringLiteral("organization"),
                     QJsonObject{{QStringLiteral("name"), QStringLiteral("Roads Ltd")},
                                 {QStringLiteral("assistant"), QJsonObject{{QStringLiteral("aiAllowed"), true}}}});
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(state), qPrintable(server.error()));
        RestClient client(server.url(), server.token());

        const auto info = client.serverInfo();
        QVERIFY2(info, qPrintable(client.lastError()));
        QCOMPARE(info->user, QStringLiteral("ana"));
        QCOMPARE(info->organisation, QStringLiteral("Roads Ltd"));
        QVERIFY(info->canCreateDeploymentParameters);

        // Starts as false, so the true checked below can only come from the call.
        bool canCreate = false;
        QCOMPARE(*client.deploymentParameters(&canCreate),
                 (RestClient::DeploymentParameters{{QStringLiteral("DB_HOST"), QStringLiteral("db1")}}));
        QVERIFY(canCreate);
        QVERIFY(client.createDeploymentParameter(QStringLiteral("DB_PORT"), QStringLiteral("5432")));
        QVERIFY(client.deleteDeploymentParameter(QStringLiteral("DB_HOST")));
        // Deleting what is no longer there is an error and not a silent success: the second call
        // gets a 404.
        QVERIFY(!client.deleteDeploymentParameter(QStringLiteral("DB_HOST")));
        QVERIFY(client.lastError().contains(QStringLiteral("(HTTP 404)")));
        // DB_PORT was added and DB_HOST removed, so one pair is left.
        QCOMPARE(*client.deploymentParameters(),
                 (RestClient::DeploymentParameters{{QStringLiteral("DB_PORT"), QStringLiteral("5432")}}));

        QCOMPARE(*client.listNamedConnections(corvix_rest_api::kWebConnectionKind), QStringList{QStringLiteral("Weather")});
        QCOMPARE(*client.listNamedConnections(corvix_rest_api::kDatabaseConnectionKind), QStringList{QStringLiteral("Warehouse")});
        // The name alone is enough to delete a connection; the kind is not asked for.
        QVERIFY(client.deleteNamedConnection(QStringLiteral("Weather")));
        QCOMPARE(client.listNamedConnections(corvix_rest_api::kWebConnectionKind)->size(), 0);
        QCOMPARE(*client.listWebServices(), QStringList{QStringLiteral("Tiles")});
        QVERIFY(client.deleteWebService(QStringLiteral("Tiles")));
        QCOMPARE(client.listWebServices()->size(), 0);
        QCOMPARE(*client.listDatabaseTypes(), QStringList{QStringLiteral("Postgres")});
        QVERIFY(client.deleteDatabaseType(QStringLiteral("Postgres")));
        QCOMPARE(client.listDatabaseTypes()->size(), 0);

        QVERIFY(client.setAssistantFlags(QJsonObject{{QStringLiteral("aiAllowed"), false}}));
        // Read back with a new call. The comparison is with a JSON false, so a missing flag, which
        // would be undefined, does not pass for one that is off.
        QCOMPARE(client.organisation()->value(QStringLiteral("assistant"))[QStringLiteral("aiAllowed")], QJsonValue(false));
        // The flag has to be a boolean: the text "yes" is refused and not converted.
        QVERIFY(!client.setAssistantFlags(QJsonObject{{QStringLiteral("aiAllowed"), QStringLiteral("yes")}}));

        // Someone who is not among the creators may not create one.
        server.stop();
        // insert() replaces the value of an existing key, so "bo" is now the only creator and
        // "ana" loses the right.
        state.insert(QStringLiteral("deploymentParameterCreators"), QJsonArray{QStringLiteral("bo")});
        QVERIFY2(server.start(state), qPrintable(server.error()));
        // A new client is made, because the URL and token are taken from the server as it was
        // started this time.
        RestClient other(server.url(), server.token());
        QVERIFY(!other.createDeploymentParameter(QStringLiteral("DB_USER"), QStringLiteral("x")));
        QCOMPARE(other.lastError(), QStringLiteral("Could not create the deployment parameter \"DB_USER\": the ZYV Corvix "
                                                   "server answered \"you may not create deployment parameters\" (HTTP 403)."));
        // serverInfo() shows the same right, so a caller can find out without trying to create a
        // parameter.
        QVERIFY(!other.serverInfo()->canCreateDeploymentParameters);
    }

    // Names that could become paths are refused before any request, and never offered from a listing.
    void unsafeNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("separator") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("parent") << "..";
        // This name leads to no parent folder, yet two dots in a row are refused inside a name as
        // well.
        QTest::newRow("dots inside") << "x..y";
        QTest::newRow("empty") << "";
        QTest::newRow("control character") << "a\nb";
    }

    void unsafeNames()
    {
        QFETCH(QString, name);
        // The server is not there: a refusal that named the network would mean a request was tried.
        RestClient client(QUrl(QStringLiteral("http://127.0.0.1:9")), "token");
        QVERIFY(!client.listItems(name));
        QVERIFY2(client.lastError().contains(QStringLiteral("is not a valid name")), qPrintable(client.lastError()));
        // The bad name stands for the repository here and for the item in the next call, since
        // both are checked.
        QVERIFY(client.downloadItem(name, QStringLiteral("x.zqw"), QDir::tempPath()).isEmpty());
        QVERIFY(client.downloadItem(QStringLiteral("Samples"), name, QDir::tempPath()).isEmpty());
        QVERIFY2(client.lastError().contains(QStringLiteral("is not a valid name")), qPrintable(client.lastError()));
        // The free function applies the same rule, so a name can be tested without a client.
        QVERIFY(!corvix_rest_api::isValidName(name));
    }

    void unsafeNamesFromTheServerAreNotOffered()
    {
        // The bad name goes straight into the server's state, because the subject here is what the
        // client does with the server's answer.
        QJsonObject state = seededState();
        QJsonArray repositories = state.value(QStringLiteral("repositories")).toArray();
        repositories.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("../etc")}, {QStringLiteral("items"), QJsonArray()}});
        // toArray() gave a copy, so the extended array has to be put back into the state.
        state.insert(QStringLiteral("repositories"), repositories);
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(state), qPrintable(server.error()));
        RestClient client(server.url(), server.token());
        const auto list = client.listRepositories();
        QVERIFY2(list, qPrintable(client.lastError()));
        // The server holds two repositories. The one with the bad name is left out, and the call
        // still succeeds with the other.
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->at(0).name, QStringLiteral("Samples"));
    }

    // Each way an exchange can fail ends in a message that names what was asked and what went wrong.
    void failures_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("serverDown");
        QTest::addColumn<QString>("repository");
        QTest::addColumn<QString>("message");
        QTest::newRow("wrong token") << "" << "not-the-token" << false << "Samples"
                                     << "did not accept the token (HTTP 401)";
        QTest::newRow("no token") << "" << "" << false << "Samples" << "did not accept the token (HTTP 401)";
        // The token does not matter in this row, since no server is there to look at it.
        QTest::newRow("server down") << "" << "" << true << "Samples" << "cannot be reached";
        // "<good>" is replaced by the server's own token in failures(), as the rows are made
        // before a server runs. With a good token the failure can only come from the broken
        // answer.
        QTest::newRow("malformed answer") << "malformed-json" << "<good>" << false << "Samples" << "is not valid JSON";
        QTest::newRow("http error") << "" << "<good>" << false << "Nope"
                                    << "the ZYV Corvix server answered \"no repository 'Nope'\" (HTTP 404).";
    }

    void failures()
    {
        QFETCH(QString, fault);
        QFETCH(QString, token);
        QFETCH(bool, serverDown);
        QFETCH(QString, repository);
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(seededState(), fault), qPrintable(server.error()));
        // Taken before stop(), so the client still has a proper address, at which nothing answers.
        const QUrl url = server.url();
        if (serverDown)
            server.stop();
        RestClient client(url, token == QLatin1String("<good>") ? server.token() : token.toLatin1());
        QVERIFY(!client.listItems(repository));
        // Whatever the cause, the message opens with what was asked for; the row's own text then
        // covers the cause.
        QVERIFY2(client.lastError().startsWith(QStringLiteral("Could not list the items of the repository \"%1\": ").arg(repository)),
                 qPrintable(client.lastError()));
        QFETCH(QString, message);
        QVERIFY2(client.lastError().contains(message), qPrintable(client.lastError()));
        // The message may be shown or logged, so the token must not appear in it.
        QVERIFY(!client.lastError().contains(QString::fromLatin1(server.token())));
        // Nothing was changed on the server by a refused request.
        if (!serverDown)
            QCOMPARE(server.state()[QStringLiteral("repositories")].toArray().size(), 1);
    }

    // A download that breaks off leaves no file behind.
    void truncatedDownload()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(seededState(), QStringLiteral("truncated-content")), qPrintable(server.error()));
        RestClient client(server.url(), server.token());
        QTemporaryDir dir;
        RepositoryItem item;
        item.repository = QStringLiteral("Samples");
        item.name = QStringLiteral("big.zqw");
        item.kind = QStringLiteral("workspace");
        // The fault concerns the content sent to the client, so publishing the 200000 bytes still
        // succeeds.
        QVERIFY2(client.publishItem(item, writeFile(dir, QStringLiteral("big.zqw"), QByteArray(200000, 'x'))),
                 qPrintable(client.lastError()));
        QTemporaryDir downloads;
        QVERIFY(client.downloadItem(QStringLiteral("Samples"), QStringLiteral("big.zqw"), downloads.path()).isEmpty());
        QVERIFY2(client.lastError().startsWith(QStringLiteral("Could not download \"big.zqw\" from the repository \"Samples\"")),
                 qPrintable(client.lastError()));
        // The message says how much arrived out of how much, which tells a broken transfer from a
        // refused request.
        QVERIFY2(client.lastError().contains(QStringLiteral("of 200000 bytes arrived")), qPrintable(client.lastError()));
        QVERIFY(QDir(downloads.path()).isEmpty());
    }

    // On a full disk the server answers 500 with the system's reason and keeps its records, on disk and
    // in what it answers; its store opens again afterwards. It answered "201 Created" and left an empty
    // or cut state.json.
    void fullDiskKeepsTheRecords()
    {
        QJsonObject state = seededState();
        QJsonArray repositories = state[QStringLiteral("repositories")].toArray();
        QJsonObject samples = repositories[0].toObject();
        // 6000 characters make the record file larger than the 4096 passed to start() below, so
        // writing it anew has to fail.
        samples[QStringLiteral("description")] = QString(6000, QLatin1Char('d'));
        // JSON values are copied when read, so the change is put back in steps: the repository
        // into the array, then the array into the state.
        repositories[0] = samples;
        state[QStringLiteral("repositories")] = repositories;
        zyvtest::CorvixServer server;
        // The 4096 limits the size of the files the server can write. The error this causes, "File
        // too large", stands in for a full disk.
        QVERIFY2(server.start(state, QString(), 4096), qPrintable(server.error()));
        // Kept as raw bytes, so the comparison after the failed calls notices even a file that was
        // only rewritten differently.
        const QByteArray before = readFile(server.storeFolder() + QStringLiteral("/state.json"));
        RestClient client(server.url(), server.token());

        QVERIFY(!client.createRepository(QStringLiteral("More")));
        QVERIFY2(client.lastError().contains(QStringLiteral("the server could not write its store: File too large\" (HTTP 500)")),
                 qPrintable(client.lastError()));
        QTemporaryDir dir;
        RepositoryItem item;
        item.repository = QStringLiteral("Samples");
        item.name = QStringLiteral("big.zqw");
        item.kind = QStringLiteral("workspace");
        // 8000 bytes are over the limit too, so here the content itself cannot be stored.
        QVERIFY(!client.publishItem(item, writeFile(dir, QStringLiteral("big.zqw"), QByteArray(8000, 'x'))));
        QVERIFY2(client.lastError().contains(QStringLiteral("(HTTP 500)")), qPrintable(client.lastError()));

        QCOMPARE(readFile(server.storeFolder() + QStringLiteral("/state.json")), before);
        const auto listed = client.listRepositories();
        QVERIFY2(listed, qPrintable(client.lastError()));
        // Still one repository: "More" could not be saved, so the server must not list it either.
        QCOMPARE(listed->size(), 1);
        // Hidden files are counted too, so a cut-off temporary file would be noticed.
        QCOMPARE(QDir(server.storeFolder() + QStringLiteral("/content")).entryList(QDir::Files | QDir::Hidden).size(), 0);
        server.stop();
        // Without a state the server opens the store it already has, and without the limit it can
        // write again. That the state is equal shows that the files on disk were complete.
        QVERIFY2(server.start(), qPrintable(server.error()));
        QCOMPARE(server.state(), state);
    }

    // A server that trickles an item's bytes (one every 100 ms, never silent long enough for the idle
    // time-out) is given up at the time its size allows, and nothing is left in the folder (the download
    // went on for good, in a file under the item's name).
    void trickledDownloadIsGivenUp()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(seededState(), QStringLiteral("trickled-content")), qPrintable(server.error()));
        RestClient client(server.url(), server.token());
        QTemporaryDir dir;
        RepositoryItem item;
        item.repository = QStringLiteral("Samples");
        item.name = QStringLiteral("ws.zqw");
        item.kind = QStringLiteral("workspace");
        // At one byte every 100 ms these 50000 bytes would take 5000 seconds, about 83 minutes, so
        // the client has to give up long before the end.
        QVERIFY2(client.publishItem(item, writeFile(dir, QStringLiteral("ws.zqw"), QByteArray(50000, 'x'))),
                 qPrintable(client.lastError()));
        QTemporaryDir downloads;
        QVERIFY(client.downloadItem(QStringLiteral("Samples"), QStringLiteral("ws.zqw"), downloads.path()).isEmpty());
        // This text differs from that of a broken-off transfer, so the two causes can be told
        // apart.
        QVERIFY2(client.lastError().contains(QStringLiteral("The answer came too slowly: ")), qPrintable(client.lastError()));
        QVERIFY2(client.lastError().contains(QStringLiteral(" of 50000 bytes arrived in ")), qPrintable(client.lastError()));
        // Hidden entries are listed as well, so a partial file under a temporary name would show
        // up.
        QCOMPARE(QDir(downloads.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // An item over the bound is refused before anything is sent.
    void itemOverTheBound()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(seededState()), qPrintable(server.error()));
        RestClient client(server.url(), server.token());
        QTemporaryDir dir;
        QFile big(dir.filePath(QStringLiteral("huge.zqw")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        // One byte over the limit is the smallest size that has to be refused. By the 256 MiB in
        // the message the limit is 268435456 bytes, which makes this file 268435457 bytes long.
        QVERIFY(big.resize(corvix_rest_api::Transfer::kMaxContentBytes + 1)); // sparse: nothing is written
        big.close();
        RepositoryItem item;
        item.repository = QStringLiteral("Samples");
        item.name = QStringLiteral("huge.zqw");
        item.kind = QStringLiteral("workspace");
        QVERIFY(!client.publishItem(item, big.fileName()));
        QVERIFY2(client.lastError().contains(QStringLiteral("is larger than 256 MiB")), qPrintable(client.lastError()));
        // No content file has reached the store, so the refusal came before an upload was kept.
        QCOMPARE(QDir(server.storeFolder() + QStringLiteral("/content")).entryList(QDir::Files).size(), 0);
    }

    // While the server takes its time the GUI thread goes on: a modal progress comes up, and its Cancel
    // ends the call.
    void slowServerShowsACancellableProgress()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(seededState(), QStringLiteral("slow")), qPrintable(server.error()));
        RestClient client(server.url(), server.token());
        int ticks = 0;
        bool sawProgress = false;
        QTimer timer;
        // The timer is set up before the call because listRepositories() returns only when it is
        // done. The ticks arrive only if the call handles events while it waits.
        connect(&timer, &QTimer::timeout, this, [&] {
            ++ticks;
            // The client creates the dialog itself and does not hand it out, so it is looked up by
            // object name among the top-level windows.
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(w);
                if (progress && progress->objectName() == QLatin1String("CorvixTransferProgress") && progress->isVisible()) {
                    // Read before the click, while the dialog is still up.
                    sawProgress = progress->isModal();
                    auto* cancel = progress->findChild<QPushButton*>();
                    // A failed QVERIFY returns from the lambda only, but the failure is recorded,
                    // and click() is not called on a null pointer.
                    QVERIFY(cancel);
                    cancel->click();
                }
            }
        });
        timer.start(10);
        const bool listed = client.listRepositories().has_value();
        timer.stop();
        QVERIFY(!listed);
        QVERIFY(sawProgress);
        // At least one tick shows that GUI events were handled during the call.
        QVERIFY(ticks > 0);
        // Cancelling has its own wording, so the user's choice does not read like a network error.
        QCOMPARE(client.lastError(), QStringLiteral("Could not list the repositories: cancelled."));
    }

    // The process's connection makes the clients, with the token it was given; none while not connected.
    void managerMakesClientsOfTheConnectedServer()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(seededState()), qPrintable(server.error()));
        // There is one Manager for the whole process, so a connection set here would stay set
        // after the test.
        corvix_rest_api::Manager* manager = corvix_rest_api::Manager::instance();
        // Without a connection the result is a null pointer, so callers have to check it before
        // use.
        QVERIFY(!manager->createRestClient());
        // The token is passed beside the connection's data and is not part of it, which matters
        // for the reconnection further down.
        manager->setConnection({server.url().toString(), QStringLiteral("ana"), 0}, server.token());
        auto client = manager->createRestClient();
        QVERIFY(client);
        QVERIFY2(client->listRepositories(), qPrintable(client->lastError()));
        // Empty connection data means not connected.
        manager->setConnectionInfo({});
        QVERIFY(!manager->createRestClient());
        // Connected again without a token, the server refuses.
        manager->setConnectionInfo({server.url().toString(), QStringLiteral("ana"), 0});
        // The connection's data is enough to get a client, but its request fails, because the
        // token set earlier is not carried over to the new connection.
        QVERIFY(!manager->createRestClient()->listRepositories());
        // Leaves the shared Manager unconnected, as the test found it.
        manager->setConnectionInfo({});
    }
};

ZYV_TEST_MAIN(TestCorvixClient)
#include "tst_corvixclient.moc"
