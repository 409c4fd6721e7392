#include "zyvtest.h"

#include "editorfixture.h"

#include "assistantchat/qzyvaichatmanager.h"
#include "catalogue/transformermgr.h"
#include "connections/connectionstorageapi.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tldocappnotifier.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/tlmaindoc.h"
#include "docking/cdockwidget.h"
#include "log/zyvnotbuilt.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/zyvaccountmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvaction.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>

using ui::param::model::ConnectionStorageAPI;
using ui::param::model::NamedConnection;

namespace {

NamedConnection connassistConnection(const QString& name)
{
    NamedConnection connection;
    connection.name = name;
    connection.type = QStringLiteral("POSTGRES");
    connection.settings.insert(QStringLiteral("HOST"), QStringLiteral("localhost"));
    connection.secrets.insert(QStringLiteral("PASSWORD"), QStringLiteral("topsecret"));
    return connection;
}

// Signs the simulated user out and gives the organisation its permission back when a test ends.
struct ConnassistAccountReset
{
    ~ConnassistAccountReset()
    {
        ui::prompter::ZYVAccountManager::instance()->clearSimulatedSignIn();
        ui::prompter::ZYVAccountManager::instance()->setOrgAIAllowed(true);
    }
};

} // namespace

class TestConnectionsAndAssistant : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void namedConnectionsFollowTheStore();
    void aStoreThatCannotBeReadIsLogged();
    void parametersNamingAConnectionAreReadAgain();
    void assistantChatOnlyForAnAllowedAccount();
};

void TestConnectionsAndAssistant::namedConnectionsFollowTheStore()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* window = e.window();
    // The first listing, of an empty store, is made at start-up.
    QTRY_VERIFY(!window->isListingNamedConnections());
    QCOMPARE(window->namedConnections(), QStringList());

    ConnectionStorageAPI store;
    QString error;
    QVERIFY2(store.saveNamedConnection(connassistConnection(QStringLiteral("Roads DB")), &error), qPrintable(error));
    QTRY_COMPARE(window->namedConnections(), QStringList{QStringLiteral("Roads DB")});
    QVERIFY(window->namedConnectionsError().isEmpty());
    // The transformer manager knows the names as the engine writes them.
    QTRY_VERIFY(TransformerMgr::instance().getZYVParsableTextNamedConnections().contains(
        QStringLiteral("Roads<space>DB")));

    QVERIFY(store.saveNamedConnection(connassistConnection(QStringLiteral("Addresses")), &error));
    QTRY_COMPARE(window->namedConnections(), (QStringList{QStringLiteral("Addresses"), QStringLiteral("Roads DB")}));
    QVERIFY(store.deleteNamedConnection(QStringLiteral("Roads DB"), &error));
    QTRY_COMPARE(window->namedConnections(), QStringList{QStringLiteral("Addresses")});
    QTRY_COMPARE(TransformerMgr::instance().getZYVParsableTextNamedConnections(),
                 QSet<QString>{QStringLiteral("Addresses")});
    QVERIFY(store.deleteNamedConnection(QStringLiteral("Addresses"), &error));
    QTRY_COMPARE(window->namedConnections(), QStringList());
}

void TestConnectionsAndAssistant::aStoreThatCannotBeReadIsLogged()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* window = e.window();
    QTRY_VERIFY(!window->isListingNamedConnections());
    ConnectionStorageAPI store;
    QString error;
    QVERIFY(store.saveNamedConnection(connassistConnection(QStringLiteral("Kept")), &error));
    QTRY_COMPARE(window->namedConnections(), QStringList{QStringLiteral("Kept")});
    {
        QFile file(store.storeFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not json");
    }
    window->onNamedConnectionsChanged();
    QTRY_VERIFY(!window->namedConnectionsError().isEmpty());
    QVERIFY(window->namedConnectionsError().contains(store.storeFile()));
    // A failed listing changes nothing else.
    QCOMPARE(window->namedConnections(), QStringList{QStringLiteral("Kept")});
    QVERIFY(QFile::remove(store.storeFile()));
}

void TestConnectionsAndAssistant::parametersNamingAConnectionAreReadAgain()
{
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* window = e.window();
    QTRY_VERIFY(!window->isListingNamedConnections());
    TLMainDoc* main = e.doc().mainDocument();
    TLTransformerNode* sql = main->addTransformer(QStringLiteral("SQLExecutor"), QStringLiteral("Sql"));
    sql->setParameterValue(QStringLiteral("CONNECTION"), QStringLiteral("Roads DB"));
    TLTransformerNode* log = main->addTransformer(QStringLiteral("Logger"), QStringLiteral("Log"));
    log->setParameterValue(QStringLiteral("LOG_MESSAGE"), QStringLiteral("Roads DB"));
    zyvtest::drainEvents(); // the edits above are told before the store changes
    QSet<TLObjectID> modified;
    connect(main->appNotifier(), &TLDocAppNotifier::objectsModified, this,
            [&](const TLDocAppNotifier::ModificationSet& set) {
                for (auto it = set.cbegin(); it != set.cend(); ++it)
                    modified.insert(it.key());
            });

    // The connection is edited in the store: the transformer choosing it hears of it, the other does not.
    ConnectionStorageAPI store;
    QString error;
    QVERIFY(store.saveNamedConnection(connassistConnection(QStringLiteral("Roads DB")), &error));
    QTRY_VERIFY(modified.contains(sql->id()));
    QVERIFY(!modified.contains(log->id()));
    QVERIFY(store.deleteNamedConnection(QStringLiteral("Roads DB"), &error));
}

void TestConnectionsAndAssistant::assistantChatOnlyForAnAllowedAccount()
{
    ConnassistAccountReset reset;
    EditorFixture e;
    QVERIFY(e.ok);
    TLMainWindow* window = e.window();
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    QVERIFY(!accounts->isAIAllowed());
    QVERIFY(!window->getDockWidget(QStringLiteral("ai chat")));
    QVERIFY(!window->aiChatManager());
    auto* show = qobject_cast<QZYVAction*>(e.command(QStringLiteral("ViewShowAIChat")));
    QVERIFY(show);
    show->updateState();
    QVERIFY(!show->isVisible());

    // The developer switch is kept for a chat made later.
    QAction* dummy = e.command(QStringLiteral("ToolsDummyAuthAIChatAction"));
    QVERIFY(dummy);
    dummy->trigger();

    // An allowed account gets the chat and its dock, once, hidden at first.
    QVERIFY(accounts->simulateSignIn(QStringLiteral("ann"), QStringLiteral("Surveyors")));
    QVERIFY(accounts->isAIAllowed());
    QZYVAIChatManager* chat = window->aiChatManager();
    QVERIFY(chat);
    QVERIFY(chat->dummyAuth());
    ads::CDockWidget* dock = window->getDockWidget(QStringLiteral("ai chat"));
    QVERIFY(dock);
    QVERIFY(dock->isClosed());
    window->initAIChat();
    QCOMPARE(window->aiChatManager(), chat);
    QVERIFY(window->trellanAPI());

    // A simulated user has no token: the panel says why it waits and takes no input.
    auto* status = dock->findChild<QLabel*>(QStringLiteral("AIChatStatus"));
    QVERIFY(status);
    QCOMPARE(status->text(), QStringLiteral("Sign in to use AI Assist."));
    auto* input = dock->findChild<QLineEdit*>(QStringLiteral("AIChatInput"));
    QVERIFY(input && !input->isEnabled());
    QVERIFY(!chat->isConnected());

    // The toggle shows it; the canvas changing is passed on, nothing more.
    show->updateState();
    QVERIFY(show->isVisible());
    show->trigger();
    QVERIFY(window->isAIChatOpen());
    const int changes = chat->workspaceChanges();
    Q_EMIT window->currentCanvasChanged(nullptr);
    QCOMPARE(chat->workspaceChanges(), changes + 1);

    // The organisation withdrawing the permission shows the banner (the assistant is on here and its
    // chat closed), and the chat no longer opens.
    window->showAIChat(false);
    QVERIFY(!window->isAIChatOpen());
    ui::core::SettingsManager::instance()->setValue(QStringLiteral("Enable AI Assist"), true);
    accounts->setOrgAIAllowed(false);
    QCOMPARE(window->bannerType(), TLMainWindow::AIUnavailableBanner);
    window->showAIChat(true);
    QVERIFY(!window->isAIChatOpen());
}

ZYV_TEST_MAIN(TestConnectionsAndAssistant)
#include "tst_connectionsandassistant.moc"
