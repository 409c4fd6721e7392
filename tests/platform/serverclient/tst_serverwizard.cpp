// Publishing a workspace template through the server wizard to the local server: what the server
// records (bytes, kind, metadata), new and existing repositories, replacing an item, and the refusals.
#include "zyvcorvixserver.h"
#include "zyvtest.h"

#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "server/restclient.h"
#include "serverclient/qzyvserverwizard.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/zyvarchive.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A template file "Roads.zqwt" with a workspace and the given metadata.
QString swTemplate(const QTemporaryDir& dir, const QHash<QString, QString>& metadata, const QString& name = "Roads.zqwt")
{
    const QString path = dir.filePath(name);
    const QList<ZYVArchive::Entry> entries{
        {CTrellanTemplate::kManifestName, CTrellanTemplate::manifest("Roads", "Roads.zqw", QString(), {}, metadata, false),
         QString()},
        {"Roads.zqw", "ZQW0001\n<workspace/>\n", QString()}};
    return ZYVArchive::create(path, entries) ? path : QString();
}

QJsonObject swState(int repositories = 1)
{
    QJsonArray list;
    for (int i = 0; i < repositories; ++i)
        list.append(QJsonObject{{"name", i == 0 ? QStringLiteral("Samples") : QStringLiteral("Repo %1").arg(i)},
                                {"items", QJsonArray()}});
    return QJsonObject{{"repositories", list}};
}

void swConnect(const zyvtest::CorvixServer& server, const QByteArray& token)
{
    corvix_rest_api::Manager::instance()->setConnection({server.url().toString(), QStringLiteral("admin"), 0}, token);
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
}

void swAnswer(const QVariantMap& values, const QString& answer = QStringLiteral("Publish"))
{
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("Publish to ZYV Corvix");
    scripted.answer = answer;
    scripted.values = values;
    QZYVInteraction::pushAnswer(scripted);
}

// The items of a repository as the server keeps them, by name.
QHash<QString, QJsonObject> swItems(const zyvtest::CorvixServer& server, const QString& repository)
{
    QHash<QString, QJsonObject> items;
    for (const QJsonValue r : server.state().value("repositories").toArray())
        if (r.toObject().value("name").toString() == repository)
            for (const QJsonValue item : r.toObject().value("items").toArray())
                items.insert(item.toObject().value("name").toString(), item.toObject());
    return items;
}

} // namespace

class TestServerWizard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnection({}, {});
        QZYVInteraction::clear();
    }

    void publishesTheTemplateWithItsMetadata_data();
    void publishesTheTemplateWithItsMetadata();
    void anExistingItemIsReplacedOnlyWhenTheUserSaysSo();
    void refusalsNameWhatFailed_data();
    void refusalsNameWhatFailed();
    void offersEveryRepository();
    void withoutAConnectionAsksForOne_data();
    void withoutAConnectionAsksForOne();
};

void TestServerWizard::publishesTheTemplateWithItsMetadata_data()
{
    QTest::addColumn<QString>("repository");
    QTest::addColumn<bool>("created");
    QTest::newRow("an existing repository") << "Samples" << false;
    QTest::newRow("a new repository") << "Templates" << true;
}

void TestServerWizard::publishesTheTemplateWithItsMetadata()
{
    QFETCH(QString, repository);
    QFETCH(bool, created);
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(swState()), qPrintable(server.error()));
    swConnect(server, server.token());
    QTemporaryDir dir;
    const QString path = swTemplate(dir, {{"TITLE", "Roads"}, {"CATEGORY", "Transport"}, {"DESCRIPTION", "Major roads"}});
    QVERIFY(!path.isEmpty());

    swAnswer({{"repository", repository}});
    QZYVServerWizard wizard(QZYVServerWizard::TemplateItem, path, nullptr, {}, nullptr);
    QCOMPARE(wizard.exec(), int(QDialog::Accepted));

    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    const QZYVInteractionRecord shown = QZYVInteraction::last();
    QCOMPARE(shown.values.value("name").toString(), QStringLiteral("Roads.zqwt"));
    QCOMPARE(shown.values.value("description").toString(), QStringLiteral("Major roads"));
    QCOMPARE(shown.values.value("metadata").toString(),
             QStringLiteral("TITLE: Roads\nCATEGORY: Transport\nDESCRIPTION: Major roads"));
    const QHash<QString, QJsonObject> items = swItems(server, repository);
    QVERIFY2(items.contains("Roads.zqwt"), qPrintable(QStringList(items.keys()).join(',')));
    const QJsonObject item = items.value("Roads.zqwt");
    QCOMPARE(item.value("kind").toString(), QStringLiteral("template"));
    QCOMPARE(item.value("description").toString(), QStringLiteral("Major roads"));
    QCOMPARE(item.value("metadata").toObject(),
             (QJsonObject{{"TITLE", "Roads"}, {"CATEGORY", "Transport"}, {"DESCRIPTION", "Major roads"}}));
    // The bytes on the server are the file's.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString sha = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    QCOMPARE(item.value("sha256").toString(), sha);
    QVERIFY(QFile::exists(server.storeFolder() + "/content/" + sha));
    QVERIFY(wizard.published());
    QCOMPARE(wizard.published()->kind, QStringLiteral("template"));
    // A new repository was made for it; the existing one is not made twice.
    QCOMPARE(server.state().value("repositories").toArray().size(), created ? 2 : 1);
}

void TestServerWizard::anExistingItemIsReplacedOnlyWhenTheUserSaysSo()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(swState()), qPrintable(server.error()));
    swConnect(server, server.token());
    QTemporaryDir dir;
    QTemporaryDir other;
    {
        swAnswer({});
        QZYVServerWizard first(QZYVServerWizard::TemplateItem, swTemplate(dir, {{"TITLE", "First"}}), nullptr, {}, nullptr);
        QCOMPARE(first.exec(), int(QDialog::Accepted));
    }
    const QString second = swTemplate(other, {{"TITLE", "Second"}});
    // No keeps the wizard open and the item as it was; then Yes replaces it.
    QZYVInteraction::clear();
    swAnswer({});
    QZYVInteraction::pushAnswer(QStringLiteral("exists in the repository"), QStringLiteral("No"));
    swAnswer({});
    QZYVInteraction::pushAnswer(QStringLiteral("exists in the repository"), QStringLiteral("Yes"));
    QZYVServerWizard wizard(QZYVServerWizard::TemplateItem, second, nullptr, {}, nullptr);
    QCOMPARE(wizard.exec(), int(QDialog::Accepted));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().size(), 4);
    QCOMPARE(swItems(server, "Samples").value("Roads.zqwt").value("metadata").toObject(), (QJsonObject{{"TITLE", "Second"}}));
    QCOMPARE(swItems(server, "Samples").size(), 1);
}

void TestServerWizard::refusalsNameWhatFailed_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("said");
    QTest::addColumn<int>("dialogs");
    QTest::newRow("a repository name with a slash")
        << "template" << QVariantMap{{"repository", "a/b"}} << "path separator" << 3;
    QTest::newRow("an item name with dots") << "template" << QVariantMap{{"name", "up..zqwt"}} << "\"..\"" << 3;
    QTest::newRow("not a template") << "not a template" << QVariantMap() << "cannot be published" << 1;
    QTest::newRow("a wrong token") << "wrong token" << QVariantMap() << "401" << 1;
}

void TestServerWizard::refusalsNameWhatFailed()
{
    QFETCH(QString, fixture);
    QFETCH(QVariantMap, values);
    QFETCH(QString, said);
    QFETCH(int, dialogs);
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(swState()), qPrintable(server.error()));
    if (fixture != QLatin1String("disconnected"))
        swConnect(server, fixture == QLatin1String("wrong token") ? QByteArray("nope") : server.token());
    QTemporaryDir dir;
    QString path = swTemplate(dir, {{"TITLE", "Roads"}});
    if (fixture == QLatin1String("not a template")) {
        path = dir.filePath("plain.zqwt");
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("ZQW0001\n");
    }
    // A refused name brings the wizard back: the next answer cancels it. A wizard that cannot start shows
    // only the refusal.
    swAnswer(values);
    QZYVInteraction::pushAnswer(QString(), QStringLiteral("Ok"));
    swAnswer({}, QStringLiteral("Cancel"));
    QZYVServerWizard wizard(QZYVServerWizard::TemplateItem, path, nullptr, {}, nullptr);
    QCOMPARE(wizard.exec(), int(QDialog::Rejected));

    // The error box is recorded first: the wizard's own record follows when its run ends.
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.size(), dialogs);
    const QZYVInteractionRecord error = records.first();
    QCOMPARE(error.kind, QStringLiteral("error"));
    const QString message = error.text + QLatin1Char(' ') + error.informative;
    QVERIFY2(message.contains(said), qPrintable(message));
    QVERIFY(!wizard.published());
    QCOMPARE(server.state().value("repositories").toArray().size(), 1);
    QVERIFY(swItems(server, "Samples").isEmpty());
}

void TestServerWizard::offersEveryRepository()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(swState(1000)), qPrintable(server.error()));
    swConnect(server, server.token());
    QTemporaryDir dir;
    swAnswer({}, QStringLiteral("Cancel"));
    QZYVServerWizard wizard(QZYVServerWizard::TemplateItem, swTemplate(dir, {}), nullptr, {}, nullptr);
    QCOMPARE(wizard.exec(), int(QDialog::Rejected));
    const auto* repositories = wizard.findChild<QComboBox*>(QStringLiteral("repository"));
    QVERIFY(repositories);
    QCOMPARE(repositories->count(), 1000);
    // In natural order: "Repo 2" before "Repo 10".
    QVERIFY(repositories->findText("Repo 2") < repositories->findText("Repo 10"));
    QCOMPARE(QZYVInteraction::last().values.value("metadata").toString(), QStringLiteral("The template has no metadata."));
}

void TestServerWizard::withoutAConnectionAsksForOne_data()
{
    QTest::addColumn<bool>("connect");
    QTest::newRow("connected in the dialog") << true;
    QTest::newRow("dialog cancelled") << false;
}

void TestServerWizard::withoutAConnectionAsksForOne()
{
    QFETCH(bool, connect);
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(swState()), qPrintable(server.error()));
    QTemporaryDir dir;
    QZYVScriptedAnswer connection;
    connection.match = QStringLiteral("Connect to ZYV Corvix");
    connection.answer = connect ? QStringLiteral("Connect") : QStringLiteral("Cancel");
    connection.values = {{"address", server.url().toString()}, {"token", QString::fromLatin1(server.token())}};
    QZYVInteraction::pushAnswer(connection);
    swAnswer({});
    QZYVServerWizard wizard(QZYVServerWizard::TemplateItem, swTemplate(dir, {{"TITLE", "Roads"}}), nullptr, {}, nullptr);
    QCOMPARE(wizard.exec(), connect ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    QCOMPARE(records.first().title, QStringLiteral("Connect to ZYV Corvix"));
    QCOMPARE(records.size(), connect ? 2 : 1);
    QCOMPARE(swItems(server, "Samples").contains("Roads.zqwt"), connect);
    QCOMPARE(QZYVServerManager::instance()->connectedState() == QZYVServerManager::Connected, connect);
}

ZYV_TEST_MAIN(TestServerWizard)
#include "tst_serverwizard.moc"
