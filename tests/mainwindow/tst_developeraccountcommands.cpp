/*
 * Drives the Switch Org Permissions dialog of the Utilities menu and checks where the developer
 * commands stand in that menu. A test builds an editor, signs a simulated user in where it needs
 * one, queues a scripted answer and then triggers the command, because the answer must be waiting
 * when the dialog opens. Results are read back from the interaction records and from the account
 * manager. Both of these outlive a single test, so cleanup resets them between runs.
 */
#include "zyvtest.h"

#include "editorfixture.h"

#include "commands/testenv_tlswitchorgpermissionsdialog.h"
#include "mainwindow/tlmainwindow.h"
#include "prompter/zyvaccountmanager.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// The order matters as well as the names: the first seven are the deletes, and the menu test cuts
// them off with mid(0, 7) before it puts another command between them and the last one.
QStringList developerServerIds()
{
    return {"ToolsDeleteRepositories", "ToolsDeleteRepositoryItems", "ToolsDeleteDeploymentParams",
            "ToolsDeleteWebConnections", "ToolsDeleteWebServices", "ToolsDeleteDatabaseConnections",
            "ToolsDeleteDatabaseTypes", "ToolsSwitchOrgPermissions"};
}

// Separators are left out, so two commands with a separator between them count as neighbours when
// a block of ids is compared.
QStringList menuIds(const QMenu* menu)
{
    QStringList ids;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            ids.append(action->objectName());
    return ids;
}

} // namespace

class TestDeveloperAccountCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function and each data row, also after a failed check.
    // Without it a simulated sign-in would carry over and switchOrgPermissionsNeedsASignedInUser
    // could find a user.
    void cleanup()
    {
        ui::prompter::ZYVAccountManager::instance()->clearSimulatedSignIn();
        QZYVInteraction::clear();
    }

    void developerCommandsStandInTheirOrderOnlyUnderTheSetting();
    void switchOrgPermissionsNeedsASignedInUser();
    void switchOrgPermissionsShowsTheAccount_data();
    void switchOrgPermissionsShowsTheAccount();
    void switchOrgPermissionsSimulatesTheAnswer_data();
    void switchOrgPermissionsSimulatesTheAnswer();
};

void TestDeveloperAccountCommands::developerCommandsStandInTheirOrderOnlyUnderTheSetting()
{
    {
        // The inner block ends this editor's life before test mode is changed below, so the two
        // editors never exist together.
        EditorFixture e;
        QVERIFY(e.ok);
        const QStringList ids = menuIds(e.window()->utilitiesMenu());
        // Nine ids are expected: the seven deletes, the GraphViz toggle, then the switch command.
        const QStringList expected = developerServerIds().mid(0, 7)
            + QStringList{"TESTENV_TLToolsDumpGraphVizToggleAction", "ToolsSwitchOrgPermissions"};
        // If the first delete were missing, indexOf would give -1 and mid would return at most
        // eight ids from the head of the menu, which cannot equal the nine expected.
        const QStringList block = ids.mid(ids.indexOf(QStringLiteral("ToolsDeleteRepositories")), expected.size());
        QCOMPARE(block, expected);
        // Each delete has an id of its own (web services no longer share the deployment parameters' id).
        for (const QString& id : developerServerIds())
            QCOMPARE(e.window()->findChildren<QAction*>(id).size(), 1);
    }
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    settings->setTestMode(false);
    // This editor is built while test mode is off, and test mode is put back before the first
    // check. A failing QVERIFY returns at once, so restoring it later could leave the setting off
    // for the tests that follow.
    EditorFixture plain;
    settings->setTestMode(true);
    QVERIFY(plain.ok);
    for (const QString& id : developerServerIds())
        QVERIFY2(!plain.command(id), qPrintable(id));
}

void TestDeveloperAccountCommands::switchOrgPermissionsNeedsASignedInUser()
{
    EditorFixture e;
    QVERIFY(e.ok);
    // Drops whatever was recorded while the editor was built, so the empty list below speaks for
    // the trigger alone.
    QZYVInteraction::clear();
    e.command(QStringLiteral("ToolsSwitchOrgPermissions"))->trigger();
    QVERIFY(QZYVInteraction::records().isEmpty());
    // The simulation call refuses too, returning false without a signed-in user, so the rule is
    // not just one of the menu command.
    QVERIFY(!ui::prompter::ZYVAccountManager::instance()->squishSimulateOrgPermissions(true, true, "Org", 0, {}, true));
}

void TestDeveloperAccountCommands::switchOrgPermissionsShowsTheAccount_data()
{
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<QString>("status");
    QTest::newRow("an organisation") << "Surveyors" << "Logged in as: ann (Org: Surveyors)";
    QTest::newRow("none") << "" << "Logged in as: ann (Org: <none>)";
}

void TestDeveloperAccountCommands::switchOrgPermissionsShowsTheAccount()
{
    QFETCH(QString, organisation);
    QFETCH(QString, status);
    EditorFixture e;
    QVERIFY(e.ok);
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    QVERIFY(accounts->simulateSignIn(QStringLiteral("ann"), organisation));
    // Withdraws the assistant after the sign-in, so that the two permission boxes must differ. A
    // dialog that showed fixed ticks would fail.
    accounts->setOrgAIAllowed(false);

    QStringList names;
    QString label;
    QMap<QString, bool> ticks;
    QMap<QString, QString> texts;
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Switch Org Permissions");
    answer.answer = QStringLiteral("Cancel");
    // The handler looks at the dialog while it is open and copies what it needs into locals,
    // because the widgets may be gone once trigger returns.
    answer.handler = [&](QDialog& dialog) {
        // Walking the layout gives the widgets in their visual order, which findChildren does not
        // promise. Items without a widget, such as spacers, are skipped.
        for (int i = 0; i < dialog.layout()->count(); ++i)
            if (QWidget* widget = dialog.layout()->itemAt(i)->widget())
                names.append(widget->objectName());
        label = dialog.findChild<QLabel*>(QStringLiteral("StatusLabel"))->text();
        for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
            ticks.insert(box->objectName(), box->isChecked());
        for (const QLineEdit* edit : dialog.findChildren<QLineEdit*>())
            texts.insert(edit->objectName(), edit->text());
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
    e.command(QStringLiteral("ToolsSwitchOrgPermissions"))->trigger();

    QCOMPARE(QZYVInteraction::records().size(), 1);
    QCOMPARE(QZYVInteraction::last().title, QStringLiteral("Switch Org Permissions"));
    QCOMPARE(names, (QStringList{"StatusLabel", "OrgAIEnabledCheckBox", "OrgAIContextEnabledCheckBox", "OrgNameLineEdit",
                                 "OrgAIPerformBackgroundCheckCheckBox", "HttpStatusCodeLineEdit", "ErrorMessageLineEdit",
                                 "ButtonBox"}));
    QCOMPARE(label, status);
    // The account as it stands: assistant withdrawn, context allowed by the simulated sign-in.
    QCOMPARE(ticks.value(QStringLiteral("OrgAIEnabledCheckBox")), false);
    QCOMPARE(ticks.value(QStringLiteral("OrgAIContextEnabledCheckBox")), true);
    QCOMPARE(ticks.value(QStringLiteral("OrgAIPerformBackgroundCheckCheckBox")), true);
    QCOMPARE(texts.value(QStringLiteral("OrgNameLineEdit")), organisation);
    QCOMPARE(texts.value(QStringLiteral("HttpStatusCodeLineEdit")), QStringLiteral("0"));
    QCOMPARE(texts.value(QStringLiteral("ErrorMessageLineEdit")), QString());
    // Cancel changes nothing.
    QVERIFY(!accounts->isOrgAIAllowed());
    QCOMPARE(accounts->organisationName(), organisation);
}

void TestDeveloperAccountCommands::switchOrgPermissionsSimulatesTheAnswer_data()
{
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<bool>("aiAllowed");
    QTest::addColumn<bool>("contextAllowed");
    QTest::addColumn<QString>("organisation");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("notifications");
    // Values name the widgets to change; those not named keep what the dialog filled in from the
    // account.
    const QVariantMap off{{"OrgAIEnabledCheckBox", "No"}, {"OrgAIContextEnabledCheckBox", "No"}};
    QTest::newRow("withdrawn") << off << false << false << "Surveyors" << 0 << "" << 1;
    QVariantMap renamed{{"OrgNameLineEdit", "Roads Inc"}};
    QTest::newRow("renamed, all allowed") << renamed << true << true << "Roads Inc" << 0 << "" << 1;
    // Ok with nothing edited leaves the permissions as they were, so no change signal is expected.
    QTest::newRow("unchanged") << QVariantMap() << true << true << "Surveyors" << 0 << "" << 0;
    QVariantMap silent = off;
    // Same end state as "withdrawn", but with the background check unticked the permissions change
    // without a signal: 0 notifications instead of 1.
    silent.insert("OrgAIPerformBackgroundCheckCheckBox", "No");
    QTest::newRow("without a background check") << silent << false << false << "Surveyors" << 0 << "" << 0;
    // A status other than 0 stands for a failed check. Both permissions are lost although their
    // boxes stay ticked, and the status and message end up in the error text.
    QVariantMap failed{{"HttpStatusCodeLineEdit", "503"}, {"ErrorMessageLineEdit", "maintenance"}};
    QTest::newRow("failed check") << failed << false << false << "Surveyors" << 503 << "(HTTP 503): maintenance" << 1;
    // The blanks around 401 must be ignored. Without a message the text closes with a full stop
    // instead of a colon.
    QVariantMap bare{{"HttpStatusCodeLineEdit", " 401 "}};
    QTest::newRow("failed check without a message") << bare << false << false << "Surveyors" << 401 << "(HTTP 401)." << 1;
    // Text that is no number counts as status 0, which means no failure, so the permissions stay.
    QTest::newRow("status not a number") << QVariantMap{{"HttpStatusCodeLineEdit", "bad"}} << true << true << "Surveyors" << 0
                                         << "" << 0;
    QTest::newRow("status beyond 32 bits")
        << QVariantMap{{"HttpStatusCodeLineEdit", "4294967296"}} << true << true << "Surveyors" << 0 << "" << 0;
    QTest::newRow("largest 32-bit status")
        << QVariantMap{{"HttpStatusCodeLineEdit", "2147483647"}} << false << false << "Surveyors" << 2147483647 << "2147483647"
        << 1;
}

void TestDeveloperAccountCommands::switchOrgPermissionsSimulatesTheAnswer()
{
    QFETCH(QVariantMap, values);
    QFETCH(bool, aiAllowed);
    QFETCH(bool, contextAllowed);
    QFETCH(QString, organisation);
    QFETCH(int, code);
    QFETCH(QString, error);
    QFETCH(int, notifications);
    EditorFixture e;
    QVERIFY(e.ok);
    auto* accounts = ui::prompter::ZYVAccountManager::instance();
    QVERIFY(accounts->simulateSignIn(QStringLiteral("ann"), QStringLiteral("Surveyors")));
    accounts->setOrgAIAllowed(true);
    // The spy is attached after the sign-in and after the permission is set, so signals from that
    // preparation are not counted.
    QSignalSpy permission(accounts, &ui::prompter::ZYVAccountManager::isAIAllowedChanged);

    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Switch Org Permissions");
    answer.answer = QStringLiteral("Ok");
    answer.values = values;
    QZYVInteraction::pushAnswer(answer);
    e.command(QStringLiteral("ToolsSwitchOrgPermissions"))->trigger();

    QCOMPARE(QZYVInteraction::unexpected().size(), 0);
    QCOMPARE(accounts->isOrgAIAllowed(), aiAllowed);
    QCOMPARE(accounts->isOrgAIContextAllowed(), contextAllowed);
    QCOMPARE(accounts->organisationName(), organisation);
    QCOMPARE(accounts->squishGetSimulatedOrgHttpErrorCode(), code);
    // Every string contains the empty string, so contains() would pass for rows that expect no
    // error; these need isEmpty() instead.
    if (error.isEmpty())
        QVERIFY(accounts->orgPermissionError().isEmpty());
    else
        QVERIFY2(accounts->orgPermissionError().contains(error), qPrintable(accounts->orgPermissionError()));
    QCOMPARE(permission.size(), notifications);
    // Losing the permissions, even through a simulated 401, does not sign the user out.
    QVERIFY(accounts->isLoggedIn());
}

ZYV_TEST_MAIN(TestDeveloperAccountCommands)
#include "tst_developeraccountcommands.moc"
