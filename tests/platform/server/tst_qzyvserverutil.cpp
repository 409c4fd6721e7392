#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "server/qzyvserverutil.h"
#include "server/restclient.h"
#include "zyvcorvixserver.h"
#include "zyvtest.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

namespace {

// A store with a repository holding a data-virtualization definition and a workspace, and two
// deployment parameters.
QJsonObject seeded()
{
    return QJsonObject{{QStringLiteral("deploymentParameters"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("DB_HOST")}},
                                   QJsonObject{{QStringLiteral("name"), QStringLiteral("DB_PORT")}}}},
                       {QStringLiteral("repositories"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Samples")}, {QStringLiteral("items"), QJsonArray()}},
                                   QJsonObject{{QStringLiteral("name"), QStringLiteral("Old")}, {QStringLiteral("items"), QJsonArray()}}}}};
}

bool publish(const zyvtest::CorvixServer& server, const QString& name, const QString& kind, const QByteArray& bytes)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("upload")));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return false;
    file.close();
    corvix_rest_api::RepositoryItem item;
    item.repository = QStringLiteral("Samples");
    item.name = name;
    item.kind = kind;
    return corvix_rest_api::RestClient(server.url(), server.token()).publishItem(item, file.fileName()).has_value();
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestQZYVServerUtil : public QObject
{
    Q_OBJECT

    zyvtest::CorvixServer server_;

    void connect()
    {
        corvix_rest_api::Manager::instance()->setConnection({server_.url().toString(), QStringLiteral("admin"), 0},
                                                            server_.token());
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
    }

private slots:
    void init()
    {
        QVERIFY2(server_.start(seeded()), qPrintable(server_.error()));
        QVERIFY(publish(server_, QStringLiteral("roads"), QStringLiteral("dataVirtualization"), "{\"openapi\": \"3.0\"}"));
        QVERIFY(publish(server_, QStringLiteral("extra.json"), QStringLiteral("dataVirtualization"), "{\"extra\": 1}"));
    }

    void cleanup()
    {
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnectionInfo({});
        server_.stop();
    }

    void withoutAConnectionNothingIsAsked()
    {
        QVERIFY(!QZYVServerUtil::getRepositories(nullptr));
        QCOMPARE(QZYVServerUtil::lastError(), QStringLiteral("There is no connection to a ZYV Corvix server."));
        QVERIFY(!QZYVServerUtil::TESTENV_deleteRepository(QStringLiteral("Old")));
        QVERIFY(!QZYVServerUtil::TESTENV_deleteItem(QStringLiteral("Samples"), QStringLiteral("roads")));
        QVERIFY(!QZYVServerUtil::TESTENV_deleteDeploymentParameter(QStringLiteral("DB_HOST")));
        QCOMPARE(server_.state()[QStringLiteral("repositories")].toArray().size(), 2);
    }

    void developerDeletions()
    {
        connect();
        QCOMPARE(*QZYVServerUtil::getRepositories(nullptr), (QStringList{QStringLiteral("Samples"), QStringLiteral("Old")}));
        QVERIFY2(QZYVServerUtil::TESTENV_deleteRepository(QStringLiteral("Old")), qPrintable(QZYVServerUtil::lastError()));
        QCOMPARE(*QZYVServerUtil::getRepositories(nullptr), QStringList{QStringLiteral("Samples")});
        QVERIFY(QZYVServerUtil::TESTENV_deleteItem(QStringLiteral("Samples"), QStringLiteral("roads")));
        QCOMPARE(server_.state()[QStringLiteral("repositories")][0][QStringLiteral("items")].toArray().size(), 1);
        QVERIFY(QZYVServerUtil::TESTENV_deleteDeploymentParameter(QStringLiteral("DB_HOST")));
        QVERIFY(!QZYVServerUtil::TESTENV_deleteDeploymentParameter(QStringLiteral("DB_HOST")));
        QCOMPARE(QZYVServerUtil::lastError(), QStringLiteral("Could not delete the deployment parameter \"DB_HOST\": the ZYV "
                                                              "Corvix server answered \"no deployment parameter 'DB_HOST'\" (HTTP 404)."));
        QCOMPARE(server_.state()[QStringLiteral("deploymentParameters")].toArray().size(), 1);
    }

    // The record's item becomes the folder's description file; what is there stays unless forced, and
    // only a regular file is ever replaced.
    void downloadsDataVirtualizationItems()
    {
        connect();
        QTemporaryDir folder;
        corvix_rest_api::dv::DownloadParameters p;
        p.server = server_.url().toString();
        p.repository = QStringLiteral("Samples");
        p.item = QStringLiteral("roads");
        p.folder = folder.path();
        p.specFileName = qzyvutil::dv::getSpecFileName(p.item);
        const QString definition = folder.filePath(QStringLiteral("roads.json"));

        QVERIFY2(QZYVServerUtil::downloadDVItem(p, {}, nullptr), qPrintable(QZYVServerUtil::lastError()));
        QCOMPARE(contents(definition), QByteArray("{\"openapi\": \"3.0\"}"));

        QFile edited(definition);
        QVERIFY(edited.open(QIODevice::WriteOnly));
        edited.write("local");
        edited.close();
        QVERIFY(QZYVServerUtil::downloadDVItem(p, {p.item}, nullptr));
        QCOMPARE(contents(definition), QByteArray("local"));
        p.force = true;
        QVERIFY(QZYVServerUtil::downloadDVItem(p, {}, nullptr));
        QCOMPARE(contents(definition), QByteArray("{\"openapi\": \"3.0\"}"));

        // Another item keeps its own name.
        QVERIFY(QZYVServerUtil::downloadDVItem(p, {QStringLiteral("extra.json")}, nullptr));
        QCOMPARE(contents(folder.filePath(QStringLiteral("extra.json"))), QByteArray("{\"extra\": 1}"));

        // What a link points at is never written.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("target"));
        QFile(target).open(QIODevice::WriteOnly);
        QFile::remove(definition);
        QVERIFY(QFile::link(target, definition));
        QVERIFY(!QZYVServerUtil::downloadDVItem(p, {}, nullptr));
        QVERIFY2(QZYVServerUtil::lastError().contains(QStringLiteral("is not a regular file")), qPrintable(QZYVServerUtil::lastError()));
        QCOMPARE(contents(target), QByteArray());
    }

    void downloadFailures_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("repository");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("error");
        QTest::newRow("another server") << "https://corvix.example.org" << "Samples" << "roads"
                                        << "comes from the ZYV Corvix server at https://corvix.example.org";
        QTest::newRow("unknown item") << "" << "Samples" << "nope" << "(HTTP 404)";
        QTest::newRow("repository with ..") << "" << "../Samples" << "roads" << "is not a valid name";
        QTest::newRow("item with a separator") << "" << "Samples" << "a/roads" << "is not a valid name";
    }

    void downloadFailures()
    {
        QFETCH(QString, server);
        QFETCH(QString, repository);
        QFETCH(QString, item);
        QFETCH(QString, error);
        connect();
        QTemporaryDir folder;
        corvix_rest_api::dv::DownloadParameters p;
        p.server = server;
        p.repository = repository;
        p.item = item;
        p.folder = folder.path();
        p.specFileName = QStringLiteral("openapi.json");
        QVERIFY(!QZYVServerUtil::downloadDVItem(p, {}, nullptr));
        QVERIFY2(QZYVServerUtil::lastError().contains(error), qPrintable(QZYVServerUtil::lastError()));
        QVERIFY(QDir(folder.path()).isEmpty());
    }
};

ZYV_TEST_MAIN(TestQZYVServerUtil)
#include "tst_qzyvserverutil.moc"
