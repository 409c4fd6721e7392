/*
 * Runs the developer delete commands against a test server that starts from known records. A test
 * starts the server, builds an editor, points the shared connection objects at the server, queues
 * the dialog answers and triggers the command. What is left is then read through a separate REST
 * client, so the result does not depend on what the editor believes. The connection objects are
 * process-wide, and cleanup disconnects them after each test.
 */
#include "zyvtest.h"

#include "editorfixture.h"
#include "zyvcorvixserver.h"

#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "operations/deploymentparameteraddoperation.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "server/restclient.h"
#include "serverclient/qzyvrepositorybrowserwidget.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>

namespace {

// Builds one record per name, each a copy of extra with the name added. The names HOST and PORT
// with value "v" give {"name":"HOST","value":"v"} and {"name":"PORT","value":"v"}. The name goes
// in last, so it would win over a "name" in extra.
QJsonArray devRecords(const QStringList& names, const QJsonObject& extra = {})
{
    QJsonArray list;
    for (const QString& name : names) {
        QJsonObject record = extra;
        record.insert(QStringLiteral("name"), name);
        list.append(record);
    }
    return list;
}

// Two of each kind of record the developer commands delete.
QJsonObject devSeededState()
{
    // Web and database connections share one list and differ by kind, so a command that ignored
    // the kind would offer, or delete, the wrong ones.
    QJsonArray connections = devRecords({"web1", "web2"}, {{"kind", 28}, {"type", "HTTP"}});
    for (const QJsonValue database : devRecords({"db1", "db2"}, {{"kind", 2}, {"type", "PostgreSQL"}}))
        connections.append(database);
    QJsonArray repositories = devRecords({"Alpha", "Beta"}, {{"items", QJsonArray()}});
    // QJsonArray::at returns a value, not a reference into the array, so the changed object has to
    // be put back with replace. Beta keeps its empty item list.
    QJsonObject alpha = repositories.at(0).toObject();
    alpha.insert("items", devRecords({"a.zqw", "b.zqw"}, {{"kind", "workspace"}}));
    repositories.replace(0, alpha);
    return QJsonObject{{"repositories", repositories},
                       {"deploymentParameters", devRecords({"HOST", "PORT"}, {{"value", "v"}})},
                       {"connections", connections},
                       {"webServices", devRecords({"svcA", "svcB"})},
                       {"databaseTypes", devRecords({"typeA", "typeB"})}};
}

// The names the server holds now, by the command that deletes them.
QStringList devRemaining(const zyvtest::CorvixServer& server, const QString& id)
{
    // A fresh client with the server's own token, so the answer does not depend on the editor's
    // connection and can be read even when the editor was refused.
    corvix_rest_api::RestClient client(server.url(), server.token());
    std::optional<QStringList> names;
    if (id == QLatin1String("ToolsDeleteRepositories")) {
        names = QStringList();
        for (const corvix_rest_api::Repository& repository : client.listRepositories().value_or(QList<corvix_rest_api::Repository>()))
            names->append(repository.name);
    } else if (id == QLatin1String("ToolsDeleteWebConnections")) {
        names = client.listNamedConnections(corvix_rest_api::kWebConnectionKind);
    } else if (id == QLatin1String("ToolsDeleteDatabaseConnections")) {
        names = client.listNamedConnections(corvix_rest_api::kDatabaseConnectionKind);
    } else if (id == QLatin1String("ToolsDeleteWebServices")) {
        names = client.listWebServices();
    } else if (id == QLatin1String("ToolsDeleteDatabaseTypes")) {
        names = client.listDatabaseTypes();
    } else if (id == QLatin1String("ToolsDeleteDeploymentParams")) {
        names = QStringList();
        for (const auto& parameter : client.deploymentParameters().value_or(corvix_rest_api::RestClient::DeploymentParameters()))
            names->append(parameter.first);
    }
    // If names is still unset, as for an id that no branch handles, the result is one entry that
    // matches no expected list. Such a case fails visibly instead of passing for an empty server.
    return names.value_or(QStringList{"<no answer>"});
}

// Marks the editor as connected without a login. The token is passed apart from the URL so that a
// test can hand over a wrong one. The deployment parameters are filled in by hand with the same
// two names the server is seeded with.
void devConnectTo(const QUrl& url, const QByteArray& token)
{
    corvix_rest_api::Manager::instance()->setConnection({url.toString(), QStringLiteral("admin"), 0}, token);
    QZYVServerManager* server = QZYVServerManager::instance();
    server->setConnectedState(QZYVServerManager::Connected);
    server->setDeploymentParameters({{"HOST", "v"}, {"PORT", "v"}}, true);
}

// Undoes devConnectTo on both shared objects.
void disconnectServer()
{
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
    corvix_rest_api::Manager::instance()->setConnection({}, {});
}

} // namespace

class TestDeveloperServerCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The test's local server and editor are already destroyed when this runs, so only the shared
    // objects are left to reset.
    void cleanup()
    {
        disconnectServer();
        QZYVInteraction::clear();
    }

    void deletesTheTickedNames_data();
    void deletesTheTickedNames();
    void cancelDeletesNothing();
    void refusedDeploymentParameterIsNamedAndKept();
    void listingRefusedNamesTheServersAnswer();
    void deletesTheChosenRepositoryItem_data();
    void deletesTheChosenRepositoryItem();
};

// The rows tick the first name in some cases and the second in others, so a command that deleted
// by a fixed position would fail. Deployment parameters have no row here; their dialog also
// depends on the document and is tested on its own.
void TestDeveloperServerCommands::deletesTheTickedNames_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("ticked");
    QTest::newRow("repositories") << "ToolsDeleteRepositories" << "Delete Repositories" << QStringList{"Alpha", "Beta"}
                                  << "Alpha";
    QTest::newRow("web connections") << "ToolsDeleteWebConnections" << "Delete Web Connections from Corvix"
                                     << QStringList{"web1", "web2"} << "web2";
    QTest::newRow("database connections") << "ToolsDeleteDatabaseConnections" << "Delete Database Connections from Corvix"
                                          << QStringList{"db1", "db2"} << "db1";
    QTest::newRow("web services") << "ToolsDeleteWebServices" << "Delete Web Services from Corvix"
                                  << QStringList{"svcA", "svcB"} << "svcB";
    QTest::newRow("database types") << "ToolsDeleteDatabaseTypes" << "Delete Database Types from Corvix"
                                    << QStringList{"typeA", "typeB"} << "typeA";
}

void TestDeveloperServerCommands::deletesTheTickedNames()
{
    QFETCH(QString, id);
    QFETCH(QString, title);
    QFETCH(QStringList, offered);
    QFETCH(QString, ticked);
    // Declared before the editor and therefore destroyed after it, so the server is still there
    // while the editor shuts down.
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(devSeededState()), qPrintable(server.error()));
    EditorFixture e;
    QVERIFY(e.ok);
    devConnectTo(server.url(), server.token());

    // Queued before the trigger, because the dialog is answered while trigger is still running.
    answerListDialog(title, {{ticked, "Yes"}});
    e.command(id)->trigger();

    QCOMPARE(QZYVInteraction::records().size(), 1);
    const QZYVInteractionRecord shown = QZYVInteraction::last();
    QCOMPARE(shown.title, title);
    // Every name is offered, none ticked at first (the record holds the state when answered).
    QCOMPARE(shown.values.keys(), offered);
    // With "web2" ticked, the record must hold "No" for web1 and "Yes" for web2.
    for (const QString& name : offered)
        QCOMPARE(shown.values.value(name).toString(), name == ticked ? QStringLiteral("Yes") : QStringLiteral("No"));
    // The expected rest is the offered list without the ticked name: svcA and svcB with svcB
    // ticked leaves svcA.
    QStringList left = offered;
    left.removeAll(ticked);
    QCOMPARE(devRemaining(server, id), left);
    // Connections of the other kind stay.
    if (id == QLatin1String("ToolsDeleteWebConnections"))
        QCOMPARE(devRemaining(server, QStringLiteral("ToolsDeleteDatabaseConnections")), (QStringList{"db1", "db2"}));
}

void TestDeveloperServerCommands::cancelDeletesNothing()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(devSeededState()), qPrintable(server.error()));
    EditorFixture e;
    QVERIFY(e.ok);
    devConnectTo(server.url(), server.token());
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Delete Web Services from Corvix");
    answer.answer = QStringLiteral("Cancel");
    // Both names are ticked although the dialog is cancelled, so a command that acted on the ticks
    // without looking at the button would empty the list.
    answer.values = {{"svcA", "Yes"}, {"svcB", "Yes"}};
    QZYVInteraction::pushAnswer(answer);
    e.command(QStringLiteral("ToolsDeleteWebServices"))->trigger();
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(devRemaining(server, QStringLiteral("ToolsDeleteWebServices")), (QStringList{"svcA", "svcB"}));
}

void TestDeveloperServerCommands::refusedDeploymentParameterIsNamedAndKept()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(devSeededState()), qPrintable(server.error()));
    EditorFixture e;
    QVERIFY(e.ok);
    // The command offers the names of the active document, so the document is made active before
    // its parameters are added.
    e.window()->superView()->setActiveDocument(e.doc().mainDocument());
    // The document's deployment parameters: two the server has, one it never had.
    auto* add = new DeploymentParameterAddOperation(e.doc().mainDocument(), {"HOST", "GONE", "PORT"});
    add->setDescription(QStringLiteral("add"));
    add->execute(false);
    devConnectTo(server.url(), server.token());

    // HOST is on the server and gets deleted. GONE is offered because the document has it, but the
    // server refuses it. PORT stays unticked.
    answerListDialog(QStringLiteral("Delete Deployment Parameters"), {{"HOST", "Yes"}, {"GONE", "Yes"}});
    // Answers the error box that follows the list dialog; the two queued answers match the two
    // records expected below.
    QZYVInteraction::pushAnswer(QStringLiteral("Unable to delete deployment parameter GONE"), QStringLiteral("Ok"));
    e.command(QStringLiteral("ToolsDeleteDeploymentParams"))->trigger();

    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    // One record for the list and one for the error. The successful delete of HOST shows no
    // message.
    QCOMPARE(records.size(), 2);
    // The keys are expected in alphabetical order, not in the order HOST, GONE, PORT in which the
    // document got them.
    QCOMPARE(records.first().values.keys(), (QStringList{"GONE", "HOST", "PORT"}));
    QCOMPARE(records.last().kind, QStringLiteral("error"));
    QCOMPARE(records.last().text, QStringLiteral("Unable to delete deployment parameter GONE"));
    // The server's answer is named below the message.
    QVERIFY2(records.last().informative.contains(QStringLiteral("404")), qPrintable(records.last().informative));
    // HOST is gone from the server even though another delete in the same run was refused.
    QCOMPARE(devRemaining(server, QStringLiteral("ToolsDeleteDeploymentParams")), QStringList{"PORT"});
    // The server manager's own copy has to follow: HOST is dropped there too, and PORT keeps its
    // value.
    const QZYVServerManager::DeploymentParameters kept{{"PORT", "v"}};
    QCOMPARE(QZYVServerManager::instance()->deploymentParameters(), kept);
    // A refused delete must not cost the user the right to create parameters.
    QVERIFY(QZYVServerManager::instance()->canCreateDeploymentParams());
}

void TestDeveloperServerCommands::listingRefusedNamesTheServersAnswer()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(devSeededState()), qPrintable(server.error()));
    EditorFixture e;
    QVERIFY(e.ok);
    // The address is right but the token is wrong, so the editor counts as connected while the
    // server answers 401.
    devConnectTo(server.url(), "not-the-token");
    QZYVInteraction::pushAnswer(QString(), QStringLiteral("Ok"));
    e.command(QStringLiteral("ToolsDeleteDatabaseTypes"))->trigger();
    // The single record is the error, so no list dialog was opened after the failed listing.
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
    QVERIFY2(QZYVInteraction::last().text.contains(QStringLiteral("401")), qPrintable(QZYVInteraction::last().text));
    QCOMPARE(devRemaining(server, QStringLiteral("ToolsDeleteDatabaseTypes")), (QStringList{"typeA", "typeB"}));
}

void TestDeveloperServerCommands::deletesTheChosenRepositoryItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("an item chosen") << "b.zqw" << "Ok" << QStringList{"a.zqw"};
    QTest::newRow("cancelled") << "b.zqw" << "Cancel" << QStringList{"a.zqw", "b.zqw"};
    // Ok with a repository but no item chosen must leave both items in place.
    QTest::newRow("no item chosen") << "" << "Ok" << QStringList{"a.zqw", "b.zqw"};
}

void TestDeveloperServerCommands::deletesTheChosenRepositoryItem()
{
    QFETCH(QString, item);
    QFETCH(QString, answer);
    QFETCH(QStringList, left);
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(devSeededState()), qPrintable(server.error()));
    EditorFixture e;
    QVERIFY(e.ok);
    devConnectTo(server.url(), server.token());
    QStringList repositories;
    // A marker that differs from the empty string expected below. If the handler did not run, the
    // check on the first choice would fail instead of passing by accident.
    QString chosenAtFirst = QStringLiteral("<not shown>");
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("Delete Repository Item");
    scripted.answer = answer;
    // The repositories and the current item are read before anything is set, so they show the
    // dialog as it opened. The repository is chosen first, since the items belong to it. The
    // handler presses no button; the row's answer still decides.
    scripted.handler = [&](QDialog& dialog) {
        auto* browser = dialog.findChild<QZYVRepositoryBrowserWidget*>();
        repositories = browser->repositories();
        chosenAtFirst = browser->currentItem();
        browser->setCurrentRepository(QStringLiteral("Alpha"));
        // The row without an item still selects Alpha, so the missing item is the one thing that
        // differs from a complete choice.
        if (!item.isEmpty())
            browser->setCurrentItem(item);
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
    e.command(QStringLiteral("ToolsDeleteRepositoryItems"))->trigger();

    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(repositories, (QStringList{"Alpha", "Beta"}));
    QCOMPARE(chosenAtFirst, QString());
    // Asks the server itself for Alpha's items. A failed listing would count as an empty list,
    // which no row expects, so it cannot pass unnoticed.
    corvix_rest_api::RestClient client(server.url(), server.token());
    QStringList names;
    for (const corvix_rest_api::RepositoryItem& record : client.listItems(QStringLiteral("Alpha")).value_or(QList<corvix_rest_api::RepositoryItem>()))
        names.append(record.name);
    QCOMPARE(names, left);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZYV_TEST_MAIN(TestDeveloperServerCommands)
#include "tst_developerservercommands.moc"
