/*
 * Drives the connection pages and the options dialog by scripted answers and checks the outcome
 * through a fresh ConnectionStorageAPI on the same folder, so that what a page merely holds in
 * memory can't pass for a saved change. A test seeds the store with store(), queues an answer with
 * answerConnection(), and only then calls addConnection() or editConnection(), which consume it.
 * The edit stays in the page until apply() writes it. The test functions share one temporary
 * folder and the static interaction queue, so init() resets both before each of them.
 */
#include "zyvtest.h"

#include "connections/connectionstorageapi.h"
#include "options/optionsdialog.h"
#include "options/qzyvnamedconnectiondialog.h"
#include "options/qzyvnamedconnectionpage.h"
#include "options/tlsettingspaths.h"
#include "toolkit/tempfiles.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"

#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

using ui::param::model::ConnectionStorageAPI;
using ui::param::model::NamedConnection;

namespace {

// Answers the next connection dialog with these values (and OK); what the dialog showed is kept.
struct DialogAnswer
{
    // This marker differs from an empty field: if the handler never runs, the comparison with an
    // empty string fails instead of passing by accident.
    QString secretShown = QStringLiteral("<not asked>");
    QString placeholder;
    QVariantMap recorded;
};

// The seen pointer is captured as it is and written later, when the dialog opens, so the object it
// points to must still exist then. With null the values are entered and nothing is looked at.
void answerConnection(const QVariantMap& values, DialogAnswer* seen = nullptr)
{
    QZYVScriptedAnswer answer;
    answer.match = QStringLiteral("Connection");
    answer.answer = QStringLiteral("Ok");
    answer.values = values;
    answer.handler = [seen](QDialog& dialog) {
        // The cast is unchecked, so the answer must meet no other kind of dialog than the named
        // connection one.
        auto& edit = static_cast<QZYVNamedConnectionDialog&>(dialog);
        if (seen) {
            seen->secretShown = edit.secretEdit()->text();
            seen->placeholder = edit.secretEdit()->placeholderText();
        }
        // An empty return leaves the queued "Ok" in force.
        return QString();
    };
    QZYVInteraction::pushAnswer(answer);
}

// Saves one connection directly, bypassing the page. The secret's key follows from the kind: the
// tests read it back as PASSWORD for a database and TOKEN for a web connection. QVERIFY2 returns
// from this helper only, so after a failed save the test is marked as failed but its caller runs
// on.
void store(const QString& folder, const QString& name, int kind, const QString& secret)
{
    NamedConnection connection;
    connection.name = name;
    connection.kind = kind;
    connection.type = QStringLiteral("SQLITE3");
    connection.settings.insert(QStringLiteral("DATABASE"), QStringLiteral("/data/a.sqlite"));
    connection.secrets.insert(QZYVNamedConnectionDialog::secretKey(kind), secret);
    QString error;
    QVERIFY2(ConnectionStorageAPI(0, folder).saveNamedConnection(connection, &error), qPrintable(error));
}

} // namespace

// The options pages of named connections: one kind per page, changes written only when the options are
// accepted, secrets typed but never shown back or recorded; and the Paths page's temporary folder.
class TestNamedConnectionPage : public QObject
{
    Q_OBJECT

    QTemporaryDir folder_;

private slots:
    void init()
    {
        // Leftover answers or records from the previous test function would otherwise be consumed
        // or checked by the next one.
        QZYVInteraction::clear();
        QFile::remove(ConnectionStorageAPI(0, folder_.path()).storeFile());
    }

    void listsItsKind()
    {
        // Both kinds go into the same store, so each page has to filter by kind to list one name.
        store(folder_.path(), QStringLiteral("db"), NamedConnection::Database, QStringLiteral("s1"));
        store(folder_.path(), QStringLiteral("web"), NamedConnection::Web, QStringLiteral("t1"));
        QZYVNamedConnectionPage databases(QZYVNamedConnectionPage::DatabaseConnections, nullptr, folder_.path());
        QZYVNamedConnectionPage web(QZYVNamedConnectionPage::WebConnections, nullptr, folder_.path());
        QCOMPARE(databases.names(), QStringList{"db"});
        QCOMPARE(web.names(), QStringList{"web"});
        QCOMPARE(databases.title(), QStringLiteral("Database Connections"));
    }

    // Editing: the stored secret is never in the field; left empty it is kept, typed it is replaced;
    // the record of the dialog masks what was typed.
    void secretsAreNeverShown()
    {
        store(folder_.path(), QStringLiteral("db"), NamedConnection::Database, QStringLiteral("old-secret"));
        QZYVNamedConnectionPage page(QZYVNamedConnectionPage::DatabaseConnections, nullptr, folder_.path());
        page.list()->setCurrentRow(0);
        DialogAnswer seen;
        // No "secret" value is given, which makes this the case of a field left empty. The changed
        // DATABASE path shows that the edit itself did take effect.
        answerConnection({{"settings", QVariantMap{{"DATABASE", "/data/b.sqlite"}}}}, &seen);
        page.editConnection();
        QCOMPARE(seen.secretShown, QString());
        QCOMPARE(seen.placeholder, QStringLiteral("Unchanged"));
        QString error;
        QVERIFY(page.apply(&error));
        // A new storage object reads the result, so the value comes from what apply() wrote.
        std::optional<NamedConnection> kept = ConnectionStorageAPI(0, folder_.path()).getNamedConnection("db", &error);
        QVERIFY(kept);
        QCOMPARE(kept->secrets.value(QStringLiteral("PASSWORD")), QStringLiteral("old-secret"));
        QCOMPARE(kept->settings.value(QStringLiteral("DATABASE")), QStringLiteral("/data/b.sqlite"));

        page.list()->setCurrentRow(0);
        answerConnection({{"secret", "new-secret"}});
        page.editConnection();
        QVERIFY(page.apply(&error));
        kept = ConnectionStorageAPI(0, folder_.path()).getNamedConnection("db", &error);
        QCOMPARE(kept->secrets.value(QStringLiteral("PASSWORD")), QStringLiteral("new-secret"));
        for (const QZYVInteractionRecord& record : QZYVInteraction::records()) {
            // The typed text "new-secret" contains the word "secret", so even a partly masked
            // value would be caught. The next check searches the whole record as JSON, in case the
            // text turns up under another key.
            QVERIFY(!record.values.value(QStringLiteral("secret")).toString().contains(QStringLiteral("secret")));
            QVERIFY(!QString::fromUtf8(QJsonDocument(record.toJson()).toJson()).contains(QStringLiteral("new-secret")));
        }
        QFile stored(ConnectionStorageAPI(0, folder_.path()).storeFile());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // The raw bytes are searched: the store hands the secret back through
        // getNamedConnection(), yet its file must not hold it as readable text.
        QVERIFY(!stored.readAll().contains("new-secret"));
    }

    // Added, renamed and removed connections reach the store only when the page is applied.
    void changesWaitForApply()
    {
        QZYVNamedConnectionPage page(QZYVNamedConnectionPage::WebConnections, nullptr, folder_.path());
        answerConnection({{"name", "api"}, {"type", "REST"}, {"secret", "tok"}});
        page.addConnection();
        QCOMPARE(page.names(), QStringList{"api"});
        QVERIFY(ConnectionStorageAPI(0, folder_.path()).getNamedConnections().isEmpty());
        QString error;
        QVERIFY(page.apply(&error));
        QCOMPARE(ConnectionStorageAPI(0, folder_.path()).getNamedConnections(), QStringList{"api"});

        page.list()->setCurrentRow(0);
        // Only the name is scripted. Type, kind and secret must be carried over from the old
        // entry, and the single name in the store shows that "api" was replaced, not copied.
        answerConnection({{"name", "service"}});
        page.editConnection();
        QVERIFY(page.apply(&error));
        QCOMPARE(ConnectionStorageAPI(0, folder_.path()).getNamedConnections(), QStringList{"service"});
        const std::optional<NamedConnection> renamed =
            ConnectionStorageAPI(0, folder_.path()).getNamedConnection("service", &error);
        QCOMPARE(renamed->secrets.value(QStringLiteral("TOKEN")), QStringLiteral("tok"));
        QCOMPARE(renamed->kind, int(NamedConnection::Web));

        page.list()->setCurrentRow(0);
        page.removeConnection();
        // The page's own list shrinks at once, while the store still has "service" until the next
        // apply().
        QVERIFY(page.names().isEmpty());
        QCOMPARE(ConnectionStorageAPI(0, folder_.path()).getNamedConnections(), QStringList{"service"});
        QVERIFY(page.apply(&error));
        QVERIFY(ConnectionStorageAPI(0, folder_.path()).getNamedConnections().isEmpty());
    }

    // A page that cannot be written keeps the dialog open on that page with the reason.
    void failingPageKeepsTheDialogOpen()
    {
        // The folder itself exists, but its "missing" entry is never created, which gives a path
        // that the Paths page has to refuse.
        QTemporaryDir temporary;
        OptionsDialog dialog(nullptr, QStringLiteral("ZYV Options"));
        auto* paths = new TLSettingsPaths(&dialog);
        // The order of the addPage() calls sets the indexes: connections are page 0 and paths page
        // 1, the value expected from currentIndex() after the failure.
        dialog.addPage(new QZYVNamedConnectionPage(QZYVNamedConnectionPage::DatabaseConnections, &dialog, folder_.path()));
        dialog.addPage(paths);
        paths->temporaryFolder()->setText(temporary.filePath(QStringLiteral("missing")));
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.currentIndex(), 1);
        QCOMPARE(QZYVInteraction::last().kind, QStringLiteral("error"));
        // The same dialog is corrected and accepted again, so a failed accept() must leave it
        // usable.
        paths->temporaryFolder()->setText(temporary.path());
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The new folder must reach both the running program and the saved settings.
        QCOMPARE(vxk::zyvTempDir(), temporary.path());
        QCOMPARE(ui::core::SettingsManager::instance()->value(TLSettingsPaths::kTemporaryFolderKey).toString(),
                 temporary.path());
        // The settings outlive this function but the temporary folder is deleted at its end, so
        // the key must not stay behind.
        ui::core::SettingsManager::instance()->remove(TLSettingsPaths::kTemporaryFolderKey);
    }
};

ZYV_TEST_MAIN(TestNamedConnectionPage)
#include "tst_namedconnectionpage.moc"
