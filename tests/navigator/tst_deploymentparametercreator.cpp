// Creating deployment parameters on the server from the navigator: which menus offer it, what the
// server and the workspace hold afterwards, the replacement of a used user parameter as one undo step,
// and the refusals.
#include "zyvtest.h"

#include "navigatorfixture.h"
#include "zyvcorvixserver.h"

#include "actions/qzyvdeploymentparametercreatoraction.h"
#include "navigator/tlworkspacedocumentglobalparameteritem.h"
#include "navigator/tlworkspacedocumentglobalparametersitem.h"
#include "navigator/tlworkspacedocumentshowresourcerefsinfo.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "server/restclient.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QMenu>

using namespace navfixture;

namespace {

// Tests find the menu entry by this object name, so its displayed text may change freely.
constexpr auto kCreatorId = "createDeploymentParameter";

// A workspace whose transformer "T" uses the user parameter "SOURCE" (value "in.csv") and which keeps
// the deployment parameters "HOST" (known to the server) and "GONE" (not).
struct DpcWorkspace
{
    // Nothing here may leave an undo step: the tests count the operation stack from zero, for
    // example 1 after a creation and 0 after a refusal.
    DpcWorkspace()
    {
        addUserParameter(ws.main(), QStringLiteral("SOURCE"), QStringLiteral("in.csv"));
        addUserParameter(ws.main(), QStringLiteral("UNUSED"), QStringLiteral("u"));
        t = ws.main()->addTransformer(QStringLiteral("Logger"), QStringLiteral("T"));
        // This reference is what makes SOURCE a used parameter; UNUSED is referred to nowhere.
        addOwnParameter(t, QStringLiteral("P"), QStringLiteral("$(SOURCE)"), QStringLiteral("TEXT"), QStringLiteral("P"));
        // Both are entered in the same way. Only the list given to the server manager makes HOST
        // known and GONE missing.
        for (const char* name : {"HOST", "GONE"}) {
            TLParameterDef def;
            def.name = QString::fromLatin1(name);
            def.prompt = def.name;
            def.kind = kDeploymentParameter;
            mgr()->addGlobalParameter(mgr(), def.name, QString(), -1, def, 0, nullptr, QString());
        }
    }
    GlobalParameterMgr* mgr() const { return ws.main()->globalParameterManager(); }
    TLSuperDocOperationStack& stack() const { return ws.superDoc->operationStack(); }

    NavWorkspace ws;
    TLTransformerNode* t = nullptr;
    TLWorkspaceDocumentShowResourceRefsInfo refs;
};

// The start state of the test server. With mayCreate false its list of creators names somebody
// other than the connected user "admin", so the server itself turns a creation down.
QJsonObject dpcState(bool mayCreate = true)
{
    // "REMOTE" is on the server only.
    QJsonObject state{{"deploymentParameters", QJsonArray{QJsonObject{{"name", "HOST"}, {"value", "db.example"}},
                                                          QJsonObject{{"name", "REMOTE"}, {"value", "r"}}}}};
    if (!mayCreate)
        state.insert("deploymentParameterCreators", QJsonArray{"someone-else"});
    return state;
}

// Tells the client side about the connection without asking the server. The manager hears of HOST
// only, although the server also holds REMOTE, so a clash with REMOTE comes to light only when the
// server is asked to create it. canCreate is likewise independent of what the server permits,
// which lets a test open the dialog and still be refused.
void dpcConnect(const zyvtest::CorvixServer& server, bool canCreate = true)
{
    corvix_rest_api::Manager::instance()->setConnection({server.url().toString(), QStringLiteral("admin"), 0}, server.token());
    QZYVServerManager* manager = QZYVServerManager::instance();
    manager->setConnectedState(QZYVServerManager::Connected);
    manager->setDeploymentParameters({{"HOST", "db.example"}}, canCreate);
}

// The deployment parameters the server holds, name=value.
QStringList dpcOnServer(const zyvtest::CorvixServer& server)
{
    QStringList names;
    // A client of its own reads the server directly, so the result does not depend on what the
    // server manager remembers.
    corvix_rest_api::RestClient client(server.url(), server.token());
    // A failed request reads as an empty list, which the comparisons in the tests reject because
    // they expect at least HOST.
    for (const auto& parameter : client.deploymentParameters().value_or(corvix_rest_api::RestClient::DeploymentParameters()))
        names.append(parameter.first + QLatin1Char('=') + parameter.second);
    return names;
}

// Looks at the menu's own entries, not into submenus. Null means that creation is not offered,
// which several tests check for.
QAction* dpcCreator(QMenu* menu)
{
    for (QAction* action : menu->actions())
        if (action->objectName() == QLatin1String(kCreatorId))
            return action;
    return nullptr;
}

// Queues the answer for one creation dialog and has to be called before the action is triggered. A
// field missing from the values keeps what the dialog proposes.
void dpcAnswer(const QVariantMap& values, const QString& answer = QStringLiteral("Ok"))
{
    QZYVScriptedAnswer scripted;
    scripted.match = QStringLiteral("Create Deployment Parameter");
    scripted.answer = answer;
    scripted.values = values;
    QZYVInteraction::pushAnswer(scripted);
}

} // namespace

// The server manager, the REST connection and the interaction queue are shared by the whole
// process. Each test therefore sets up its own connection, and cleanup() takes all three back.
class TestDeploymentParameterCreator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { loadCatalogue(); }
    // Qt Test runs this after each data row, also when a check failed and left the test early, so
    // no connection or unused answer reaches the next row.
    void cleanup()
    {
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnection({}, {});
        QZYVInteraction::clear();
    }

    void offeredWhereTheServerLetsTheUserCreate_data();
    void offeredWhereTheServerLetsTheUserCreate();
    void listEntryCreatesOnTheServerAndInTheWorkspace();
    void usedUserParameterIsReplacedInOneStep();
    void missingDeploymentParameterIsCreatedUnderItsName();
    void refusalsNameTheReasonAndChangeNothing_data();
    void refusalsNameTheReasonAndChangeNothing();
};

void TestDeploymentParameterCreator::offeredWhereTheServerLetsTheUserCreate_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<bool>("canCreate");
    QTest::addColumn<bool>("offered");
    QTest::newRow("connected, may create") << true << true << true;
    QTest::newRow("connected, may not create") << true << false << false;
    // Without a connection the test does not pass canCreate on; the row shows that being
    // disconnected is enough to hide the entry.
    QTest::newRow("not connected") << false << true << false;
}

// Checks three kinds of menu against one expectation: the list of deployment parameters, single
// user parameters and single deployment parameters.
void TestDeploymentParameterCreator::offeredWhereTheServerLetsTheUserCreate()
{
    QFETCH(bool, connected);
    QFETCH(bool, canCreate);
    QFETCH(bool, offered);
    DpcWorkspace w;
    QZYVServerManager* manager = QZYVServerManager::instance();
    if (connected) {
        // No server is started for this test. The menus are only built, nothing is triggered, and
        // what they offer follows from the state set here.
        corvix_rest_api::Manager::instance()->setConnection({QStringLiteral("http://127.0.0.1:9"), QStringLiteral("admin"), 0},
                                                             "unused");
        manager->setConnectedState(QZYVServerManager::Connected);
        manager->setDeploymentParameters({{"HOST", "db.example"}}, canCreate);
    }

    TLWorkspaceDocumentGlobalParametersItem list(*w.ws.main(), kDeploymentParameter, w.refs, true, nullptr);
    const std::unique_ptr<QMenu> listMenu = list.contextMenu();
    // Comparing with the expectation covers both directions: the entry comes first when offered,
    // and something else does when not.
    QCOMPARE(listMenu->actions().first()->objectName() == QLatin1String(kCreatorId), offered);
    if (offered)
        QVERIFY(listMenu->actions().at(1)->isSeparator());

    // On a user parameter the entry stands just before "Replace with Deployment Parameter"; it is public
    // when something uses the parameter.
    for (const char* name : {"SOURCE", "UNUSED"}) {
        TLWorkspaceDocumentGlobalParameterItem user(*w.ws.main(), kUserParameter, QString::fromLatin1(name), w.refs, nullptr);
        const std::unique_ptr<QMenu> menu = user.contextMenu();
        auto* creator = qobject_cast<QZYVDeploymentParameterCreatorAction*>(dpcCreator(menu.get()));
        // The cast gives null both for a missing entry and for one of another class, so this also
        // checks the type of the action.
        QCOMPARE(creator != nullptr, offered);
        if (!creator)
            continue;
        const QList<QAction*> actions = menu->actions();
        // The entry directly after the creator must be the replacement, so another one put between
        // them fails here.
        QCOMPARE(actions.at(actions.indexOf(creator) + 1)->objectName(), QStringLiteral("replaceParameter"));
        // Wrapping the name in a QByteArray compares the characters; comparing the bare pointers
        // would not.
        QCOMPARE(creator->isPublic(), QByteArray(name) == "SOURCE");
    }

    // A deployment parameter gets it only while the server does not know it.
    for (const char* name : {"HOST", "GONE"}) {
        TLWorkspaceDocumentGlobalParameterItem deployment(*w.ws.main(), kDeploymentParameter, QString::fromLatin1(name),
                                                          w.refs, nullptr);
        const std::unique_ptr<QMenu> menu = deployment.contextMenu();
        // With a connection that may create, HOST gives false and GONE true. In the other rows
        // both give false.
        QCOMPARE(dpcCreator(menu.get()) != nullptr, offered && QByteArray(name) == "GONE");
    }
}

void TestDeploymentParameterCreator::listEntryCreatesOnTheServerAndInTheWorkspace()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(dpcState()), qPrintable(server.error()));
    DpcWorkspace w;
    dpcConnect(server);
    TLWorkspaceDocumentGlobalParametersItem list(*w.ws.main(), kDeploymentParameter, w.refs, true, nullptr);
    const std::unique_ptr<QMenu> menu = list.contextMenu();
    QAction* creator = dpcCreator(menu.get());
    QVERIFY(creator && creator->isEnabled());

    // The answer must be waiting before trigger(), because the dialog opens and is answered within
    // that call.
    dpcAnswer({{"DEPLOYMENT_PARAMETER_NAME", "OUT_DIR"}, {"DEPLOYMENT_PARAMETER_VALUE", "/srv/out"}});
    creator->trigger();

    // No dialog went unanswered, and the single record below shows that no error message followed
    // the creation dialog.
    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(dpcOnServer(server), (QStringList{"HOST=db.example", "REMOTE=r", "OUT_DIR=/srv/out"}));
    // The manager was told only of HOST, so knowing OUT_DIR now means that the creation updated
    // its list too. Otherwise the new parameter would count as missing in the workspace.
    QVERIFY(QZYVServerManager::instance()->offersDeploymentParameter(QStringLiteral("OUT_DIR")));
    QVERIFY(w.mgr()->getParameters(kDeploymentParameter).contains(QStringLiteral("OUT_DIR")));
    QVERIFY(!w.mgr()->isMissingDeploymentParameter(QStringLiteral("OUT_DIR")));
    // Adding the parameter to the workspace is one undo step, and undoing it takes the parameter
    // out again.
    QCOMPARE(w.stack().count(), 1);
    w.stack().undoLast();
    QVERIFY(!w.mgr()->getParameters(kDeploymentParameter).contains(QStringLiteral("OUT_DIR")));
}

// Creating from a used user parameter does three things in the workspace: it adds the deployment
// parameter, redirects the transformer to it and removes the user parameter.
void TestDeploymentParameterCreator::usedUserParameterIsReplacedInOneStep()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(dpcState()), qPrintable(server.error()));
    DpcWorkspace w;
    dpcConnect(server);
    TLWorkspaceDocumentGlobalParameterItem user(*w.ws.main(), kUserParameter, QStringLiteral("SOURCE"), w.refs, nullptr);
    const std::unique_ptr<QMenu> menu = user.contextMenu();
    auto* creator = qobject_cast<QZYVDeploymentParameterCreatorAction*>(dpcCreator(menu.get()));
    QVERIFY(creator);
    // The user parameter's name is taken in the workspace: the next free one is proposed, with its value.
    QCOMPARE(creator->proposedName(), QStringLiteral("SOURCE_2"));
    QZYVScriptedAnswer answer;
    // Only the name is answered, so the value has to come from the dialog's own proposal.
    answer.match = QStringLiteral("Create Deployment Parameter");
    answer.answer = QStringLiteral("Ok");
    answer.values = {{"DEPLOYMENT_PARAMETER_NAME", "SOURCE_FILE"}};
    QZYVInteraction::pushAnswer(answer);
    creator->trigger();

    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // The record holds the dialog's final values; "in.csv" was carried over from SOURCE.
    QCOMPARE(QZYVInteraction::records().first().values.value("DEPLOYMENT_PARAMETER_VALUE").toString(), QStringLiteral("in.csv"));
    QCOMPARE(dpcOnServer(server), (QStringList{"HOST=db.example", "REMOTE=r", "SOURCE_FILE=in.csv"}));
    // The transformer uses the deployment parameter; the user parameter nothing uses any more is gone.
    QCOMPARE(w.t->getParameterValue(QStringLiteral("P")), QStringLiteral("$(SOURCE_FILE)"));
    QVERIFY(w.mgr()->getParameters(kDeploymentParameter).contains(QStringLiteral("SOURCE_FILE")));
    QVERIFY(!w.mgr()->getParameters(kUserParameter).contains(QStringLiteral("SOURCE")));
    // All three changes share one step, so a single undo must restore the reference and the user
    // parameter and drop the new one.
    QCOMPARE(w.stack().count(), 1);
    w.stack().undoLast();
    QCOMPARE(w.t->getParameterValue(QStringLiteral("P")), QStringLiteral("$(SOURCE)"));
    QVERIFY(w.mgr()->getParameters(kUserParameter).contains(QStringLiteral("SOURCE")));
    QVERIFY(!w.mgr()->getParameters(kDeploymentParameter).contains(QStringLiteral("SOURCE_FILE")));
}

void TestDeploymentParameterCreator::missingDeploymentParameterIsCreatedUnderItsName()
{
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(dpcState()), qPrintable(server.error()));
    DpcWorkspace w;
    dpcConnect(server);
    // Establishes the starting point: the workspace keeps GONE, but the manager's list lacks it.
    QVERIFY(w.mgr()->isMissingDeploymentParameter(QStringLiteral("GONE")));
    TLWorkspaceDocumentGlobalParameterItem gone(*w.ws.main(), kDeploymentParameter, QStringLiteral("GONE"), w.refs, nullptr);
    const std::unique_ptr<QMenu> menu = gone.contextMenu();
    auto* creator = qobject_cast<QZYVDeploymentParameterCreatorAction*>(dpcCreator(menu.get()));
    QVERIFY(creator);
    QCOMPARE(creator->proposedName(), QStringLiteral("GONE"));
    // A name typed over the fixed one is not taken.
    dpcAnswer({{"DEPLOYMENT_PARAMETER_NAME", "OTHER"}, {"DEPLOYMENT_PARAMETER_VALUE", "42"}});
    creator->trigger();

    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    // The value typed is used while the name is not: GONE=42 rather than OTHER=42.
    QCOMPARE(dpcOnServer(server), (QStringList{"HOST=db.example", "REMOTE=r", "GONE=42"}));
    QVERIFY(!w.mgr()->isMissingDeploymentParameter(QStringLiteral("GONE")));
    // The workspace had the parameter already, so only the server changed and there is nothing to
    // undo.
    QCOMPARE(w.stack().count(), 0);
    // A fresh item is built so that its error reflects the state after the creation.
    TLWorkspaceDocumentGlobalParameterItem found(*w.ws.main(), kDeploymentParameter, QStringLiteral("GONE"), w.refs, nullptr);
    QVERIFY(found.error().isEmpty());
}

// The two wordings tell the refusals apart: "could not be created" reports a failed creation on
// the server, "cannot be used" a name that is not accepted.
void TestDeploymentParameterCreator::refusalsNameTheReasonAndChangeNothing_data()
{
    QTest::addColumn<bool>("serverLetsCreate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("reason");
    QTest::newRow("taken on the server") << true << "REMOTE" << "could not be created" << "exists";
    // 403 is the HTTP status for a forbidden request.
    QTest::newRow("the server refuses the user") << false << "NEW" << "could not be created" << "403";
    QTest::newRow("a path in the name") << true << "a/b" << "cannot be used" << "path separator";
    // UNUSED is a user parameter of the fixture and not on the server, so the workspace alone can
    // be the reason.
    QTest::newRow("taken in the workspace") << true << "UNUSED" << "cannot be used" << "workspace has a parameter";
}

void TestDeploymentParameterCreator::refusalsNameTheReasonAndChangeNothing()
{
    QFETCH(bool, serverLetsCreate);
    QFETCH(QString, name);
    QFETCH(QString, said);
    QFETCH(QString, reason);
    zyvtest::CorvixServer server;
    QVERIFY2(server.start(dpcState(serverLetsCreate)), qPrintable(server.error()));
    DpcWorkspace w;
    // The default canCreate keeps the entry in the menu even in the row where the server refuses
    // the user; otherwise there would be no action to trigger.
    dpcConnect(server);
    TLWorkspaceDocumentGlobalParametersItem list(*w.ws.main(), kDeploymentParameter, w.refs, true, nullptr);
    const std::unique_ptr<QMenu> menu = list.contextMenu();

    // Refused, the dialog comes back with what was typed; Cancel then ends it.
    dpcAnswer({{"DEPLOYMENT_PARAMETER_NAME", name}});
    // The answers are queued in the order in which the dialogs appear: creation, error message,
    // creation again.
    QZYVInteraction::pushAnswer(said, QStringLiteral("Ok"));
    dpcAnswer({}, QStringLiteral("Cancel"));
    dpcCreator(menu.get())->trigger();

    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
    // Three records, one for each queued answer, with the error in the middle.
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.at(1).kind, QStringLiteral("error"));
    // The reason may stand in the main text or in the informative one, so both are searched.
    const QString message = records.at(1).text + QLatin1Char(' ') + records.at(1).informative;
    QVERIFY2(message.contains(reason), qPrintable(message));
    // The Cancel answer carries no values, so this name is the one the reopened dialog had kept.
    QCOMPARE(records.at(2).values.value("DEPLOYMENT_PARAMETER_NAME").toString(), name);
    // A refusal must leave all three places alone: the server's list, the undo stack and the
    // manager's list, which still has just HOST.
    QCOMPARE(dpcOnServer(server), (QStringList{"HOST=db.example", "REMOTE=r"}));
    QCOMPARE(w.stack().count(), 0);
    QCOMPARE(QZYVServerManager::instance()->deploymentParameters().size(), 1);
}

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it.
ZYV_TEST_MAIN(TestDeploymentParameterCreator)
#include "tst_deploymentparametercreator.moc"
