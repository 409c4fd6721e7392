// The developer commands of the Utilities menu in the whole editor, as a developer reaches them: the
// account and its organisation's answers after a real sign-in through the account service.
#include "zyvscriptedrun.h"
#include "zyvsigninservices.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// The organisation here differs from the name later typed into the dialog, so a banner with the
// typed name cannot have taken it from the account.
const zyvtest::TestAccount kAda{QStringLiteral("ada"), QStringLiteral("engine-not-real"), QStringLiteral("Ada Lovelace"),
                                QStringLiteral("Analytical Ltd"), true, true};

// Puts the recorded dialogs into one string, one compact JSON object per line, for use in failure
// messages.
QString dcpShown(const zyvtest::ScriptedRun& run)
{
    QString shown;
    for (const QJsonObject& line : run.lines("dialogs.jsonl"))
        shown += QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact)) + QLatin1Char('\n');
    return shown;
}

} // namespace

class TestDeveloperCommandsProgram : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the tests. A failed check here makes Qt Test skip the test functions, so
    // they can rely on the account service running.
    void initTestCase()
    {
        QVERIFY(runtime_.isValid());
        QVERIFY2(services_.startAccountService({kAda}), qPrintable(services_.error()));
    }

    // Withdrawing the organisation's assistant from Utilities > Switch Org Permissions shows the banner
    // naming the organisation; the dialog showed the signed-in account.
    void switchOrgPermissionsWithdrawsTheAssistant()
    {
        // The editor opens a copy of the sample, which keeps the one in the source tree out of its
        // reach.
        QTemporaryDir dir;
        QVERIFY(QFile::copy(zyvtest::sourceDir() + "/examples/sample.zqw", dir.filePath("sample.zqw")));
        // The banner is recorded before and after the menu command, which gives the two states
        // compared at the end.
        const QJsonArray script{
            QJsonObject{{"record", "GlobalNotificationBanner"}},
            QJsonObject{{"menu", "Utilities > Switch Org Permissions"}},
            QJsonObject{{"record", "GlobalNotificationBanner"}},
            QJsonObject{{"quit", 0}},
        };
        // Answers for the login, the switch dialog and the question about saving. The last one
        // repeats, as it may be asked more than once.
        const QJsonArray answers{
            QJsonObject{{"match", "accountLoginDialog"}, {"answer", "Log in with browser"}},
            QJsonObject{{"match", "Switch Org Permissions"},
                        {"answer", "Ok"},
                        {"values", QJsonObject{{"OrgAIEnabledCheckBox", "No"}, {"OrgNameLineEdit", "Engines & Co"}}}},
            QJsonObject{{"match", "Save"}, {"answer", "No"}, {"repeat", true}},
        };
        zyvtest::ScriptedRun run;
        // The settings have to be in the run's home directory before the program starts.
        QVERIFY(services_.writeClientSettings(run.home.filePath(".config/zyv/ZYV Trellan.ini")));
        run.extra = services_.environmentFor(kAda);
        // Must follow the assignment above, which replaces the whole of run.extra and would drop
        // this entry.
        run.extra.insert("XDG_RUNTIME_DIR", runtime_.path());
        QVERIFY2(run.run("zyvtrellan", {dir.filePath("sample.zqw")}, script, answers),
                 run.standardError.right(3000).constData());
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.stepErrors().isEmpty(), qPrintable(run.stepErrors().join("; ") + "\n" + dcpShown(run)));

        QJsonObject switched;
        for (const QJsonObject& line : run.lines("dialogs.jsonl")) {
            // A dialog that no scripted answer matched fails the test here, with the full list of
            // dialogs in the message.
            QVERIFY2(line.value("scripted").toBool(), qPrintable(dcpShown(run)));
            if (line.value("title").toString() == QLatin1String("Switch Org Permissions"))
                switched = line;
        }
        // Still empty if the switch dialog did not come up at all.
        QVERIFY2(!switched.isEmpty(), qPrintable(dcpShown(run)));
        QCOMPARE(switched.value("values").toObject().value("OrgAIEnabledCheckBox").toString(), QStringLiteral("No"));

        const QList<QJsonObject> banners = run.recorded("GlobalNotificationBanner");
        QCOMPARE(banners.size(), 2);
        // Hidden at first, visible afterwards: together the two checks tie the banner to the
        // command rather than to the sign-in.
        QVERIFY(!banners.first().value("visible").toBool());
        QVERIFY2(banners.last().value("visible").toBool(), QJsonDocument(banners.last()).toJson().constData());
        const QString texts = zyvtest::ScriptedRun::texts(banners.last().value("texts")).join(QLatin1Char('\n'));
        QVERIFY2(texts.contains(QStringLiteral("AI Assist Unavailable")), qPrintable(texts));
        // The ampersand may appear plain or escaped, depending on whether the text is rich text,
        // and both forms are accepted.
        QVERIFY2(texts.contains(QStringLiteral("Engines &amp; Co")) || texts.contains(QStringLiteral("Engines & Co")),
                 qPrintable(texts));
    }

private:
    // Declared before services_, so it is destroyed after it.
    QTemporaryDir runtime_;
    zyvtest::SignInServices services_;
};

ZYV_TEST_MAIN(TestDeveloperCommandsProgram)
#include "tst_developercommandsprogram.moc"
