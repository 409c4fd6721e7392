/*
 * Drives the edit, test, replace and refresh commands for named connections against the connection
 * store on disk and a workspace held in memory, with their dialogs answered by script. A typical
 * test stores the connections it needs, builds an NcWorkspace whose parameters hold connection
 * names, pushes answers and triggers an action. The dialogs run inside trigger(), so answers have
 * to be pushed before it and results can be checked right after it. Results are read back from the
 * QZYVInteraction records, the parameter values, the operation stack and the store. The records
 * and the store outlive a single test, so init() resets both.
 */
#include "actioncanvasfixture.h"

#include "actions/editnamedconnectionaction.h"
#include "actions/refreshconnectioncacheaction.h"
#include "actions/swapnamedconnectionaction.h"
#include "actions/testnamedconnectionaction.h"
#include "connections/connectionsecretcipher.h"
#include "connections/connectionstorageapi.h"
#include "params/choicesettings.h"
#include "params/modelform.h"
#include "prompter/qzyvquerydialog.h"
#include "prompter/qzyvqueryview.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/datasetmgr.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlparameterdef.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QDialog>
#include <QComboBox>
#include <QTcpServer>

using ui::param::model::ConnectionStorageAPI;
using ui::param::model::NamedConnection;

namespace {

// Puts a connection in the store the actions read. QVERIFY2 returns from this helper only: a
// failed save marks the test as failed, but the calling test runs on to its next line.
void ncStore(const NamedConnection& connection)
{
    QString error;
    QVERIFY2(ConnectionStorageAPI().saveNamedConnection(connection, &error), qPrintable(error));
}

// Builds a connection without storing it, so a caller can still change it (the MySQL case
// overwrites the type). The port is held as text, like the other settings.
NamedConnection ncDatabase(const QString& name, const QString& host, int port, bool withPassword = true)
{
    NamedConnection c;
    c.name = name;
    c.type = QStringLiteral("POSTGRES");
    c.settings = {{"HOST", host}, {"PORT", QString::number(port)}, {"DATABASE", "roads"}};
    // Without a password the connection has no secret to seal. editFailures() relies on this to
    // have one stored connection that gains its first secret in the dialog.
    if (withPassword)
        c.secrets = {{"PASSWORD", "pw"}};
    return c;
}

// A workspace whose POSTGRES reader and user parameters refer to connections.
struct NcWorkspace
{
    TLMainDoc* main() { return doc.mainDocument(); }
    GlobalParameterMgr* globals() { return main()->globalParameterManager(); }
    TLSuperDocOperationStack& stack() { return doc.operationStack(); }
    // The connection name is the value of the reader's dataset parameter. The entry returned pairs
    // that parameter's name with its owner, which is what the actions take as a reference and what
    // the tests use to read the value back.
    TLParameterOwnerEntry reader(const QString& connection)
    {
        DatasetMgr* dataset = main()->addReader(QStringLiteral("POSTGRES"), connection);
        return TLParameterOwnerEntry(dataset, dataset->getDatasetParameterName());
    }
    // The value goes in as given, with no encoding done here: a parameter of an encoded type has
    // to be passed text that is already encoded, such as "Roads<space>DB".
    TLParameterOwnerEntry parameter(const QString& name, const QString& guiType, const QString& value,
                                    GlobalParameterKind kind = kUserParameter)
    {
        TLParameterDef def;
        def.name = name;
        def.guiType = guiType;
        def.kind = kind;
        globals()->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, value);
        return TLParameterOwnerEntry(globals(), name);
    }
    // A user parameter choosing a web connection of `services`, excluding `excluded`.
    TLParameterOwnerEntry webParameter(const QString& name, const QStringList& services, const QStringList& excluded)
    {
        ui::param::def::Parameter definition(name, ui::param::def::DropdownSettings(), name);
        ui::param::def::ChoiceSettings choices;
        ui::param::def::ChoiceSettings::WebConnectionSettings web;
        // An empty list leaves the setting unset instead of setting it to an empty list, so a
        // parameter without restrictions is defined as one that never mentions services. The
        // excluded list is treated the same way.
        if (!services.isEmpty())
            web.set_services(services);
        if (!excluded.isEmpty())
            web.set_excludedServices(excluded);
        choices.choiceSetSettings = web;
        definition.setChoiceSettings(choices);
        TLParameterDef def;
        def.setParameter(definition);
        // Every web parameter starts with the value "Parks API", the name that
        // replaceNarrowsWebServices() then asks to replace.
        globals()->addGlobalParameter(nullptr, name, QString(), -1, def, 0, nullptr, QStringLiteral("Parks API"));
        return TLParameterOwnerEntry(globals(), name);
    }

    // Has to stay above doc: members are constructed in the order of declaration and destroyed in
    // reverse, so the delegate exists before doc is given its address and is still there while doc
    // is torn down.
    ActionCanvasNotifierDelegate delegate;
    TLSuperDoc doc{&delegate};
};

// Flattens the records to "kind:title" in the order they were made, for example
// "warning:Deployment Parameter Referenced", so one comparison checks which windows appeared, how
// many and in what order. Records pile up until QZYVInteraction::clear(), so a test with several
// triggers clears between them when it wants to see one alone.
QStringList ncRecorded()
{
    QStringList kinds;
    for (const QZYVInteractionRecord& r : QZYVInteraction::records())
        kinds << r.kind + QLatin1Char(':') + r.title;
    return kinds;
}

} // namespace

// The named-connection commands: edit (and rename), test, replace, refresh.
class TestNamedConnectionActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again before each data row.
    void init()
    {
        QZYVInteraction::clear();
        const QString store = ConnectionStorageAPI().storeFile();
        QFile::remove(store);
        // The key file lies beside the store and has to go with it: editFailures() leaves it
        // readable by others, and a later test that stores a password would then fail to seal it.
        // Saving a connection with a password makes a new key file. A file that does not exist is
        // no problem here, as the result of remove() is ignored.
        QFile::remove(QFileInfo(store).dir().filePath(QStringLiteral("connections.key")));
    }

    void texts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("statusTip");
        QTest::newRow("edit") << "edit" << "CreateUserParameter" << "&Edit Connection..." << "Edit connection \"Roads DB\""
                              << "Edit the settings of the connection";
        QTest::newRow("test") << "test" << "TestNamedConnection" << "&Test Connection..." << "Test connection \"Roads DB\""
                              << "Test the settings of existing connection \"Roads DB\"";
        QTest::newRow("replace") << "replace" << "CreateUserParameter" << "&Replace Connection..."
                                 << "Replace connection \"Roads DB\""
                                 << "Replace all occurrences of \"Roads DB\" with another connection";
        // Refresh names no connection, so its texts are fixed and its status tip is expected to be
        // empty.
        QTest::newRow("refresh") << "refresh" << "refresh" << "Refresh" << "Refresh" << "";
    }
    void texts()
    {
        QFETCH(QString, kind);
        QFETCH(QString, objectName);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QString, statusTip);
        NcWorkspace w;
        // Only the edit and replace actions take the references; the test action needs just a name
        // and the refresh action neither.
        const QList<TLParameterOwnerEntry> uses{w.reader("Roads DB")};
        std::unique_ptr<QAction> action;
        if (kind == QLatin1String("edit"))
            action = std::make_unique<EditNamedConnectionAction>(w.main(), uses, QStringLiteral("Roads DB"), nullptr);
        else if (kind == QLatin1String("test"))
            action = std::make_unique<TestNamedConnectionAction>(QStringLiteral("Roads DB"), nullptr);
        else if (kind == QLatin1String("replace"))
            action = std::make_unique<SwapNamedConnectionAction>(w.main(), uses, true, QStringLiteral("Roads DB"), nullptr);
        else
            action = std::make_unique<RefreshConnectionCacheAction>(nullptr);
        QCOMPARE(action->objectName(), objectName);
        QCOMPARE(action->text(), text);
        QCOMPARE(action->toolTip(), toolTip);
        QCOMPARE(action->statusTip(), statusTip);
        // All four are enabled as built here: edit and replace have a reader as reference, test
        // has a name, and refresh has no condition to meet.
        QVERIFY(action->isEnabled());
        // A test needs a name; the edit's enabling is the navigator's common rule.
        if (kind == QLatin1String("test"))
            QVERIFY(!TestNamedConnectionAction(QString(), nullptr).isEnabled());
    }

    // Only deployment parameters refer to the connection: disabled. With another reference: enabled,
    // and it asks first; No leaves everything; Yes goes on to the choice, which replaces the other
    // references only, as one step; the same name again changes nothing.
    void replaceWithDeploymentParameters()
    {
        NcWorkspace w;
        const TLParameterOwnerEntry deployment =
            w.parameter(QStringLiteral("DEPLOYED_DB"), QStringLiteral("NAMED_DB_CONNECTION POSTGRES"),
                        QStringLiteral("Roads DB"), kDeploymentParameter);
        // Enabling is settled in the constructor from the references passed in, so the action is
        // built twice: here with the deployment parameter alone, below with the reader added.
        QVERIFY(!SwapNamedConnectionAction(w.main(), {deployment}, true, QStringLiteral("Roads DB"), nullptr).isEnabled());

        const TLParameterOwnerEntry reader = w.reader(QStringLiteral("Roads DB"));
        SwapNamedConnectionAction action(w.main(), {deployment, reader}, true, QStringLiteral("Roads DB"), nullptr);
        QVERIFY(action.isEnabled());
        // The action sorts the deployment parameters out of its references. Their names end up in
        // the question, so the user sees what will keep the old connection.
        QCOMPARE(action.deploymentParameters(), QList<QString>{"DEPLOYED_DB"});
        // Only one answer is pushed because No ends the command before the replace dialog opens;
        // the single record checked below proves that it did not.
        QZYVInteraction::pushAnswer(QStringLiteral("Deployment Parameter Referenced"), QStringLiteral("No"));
        action.trigger();
        QCOMPARE(ncRecorded(), QStringList{"warning:Deployment Parameter Referenced"});
        QVERIFY(QZYVInteraction::last().text.startsWith(
            QLatin1String("Connection 'Roads DB' is referenced by one or more deployment parameters: 'DEPLOYED_DB'.")));
        QCOMPARE(w.stack().count(), 0);

        QZYVInteraction::clear();
        QZYVInteraction::pushAnswer(QStringLiteral("Deployment Parameter Referenced"), QStringLiteral("Yes"));
        // After Yes the command opens a second window, so two answers are needed. The values fill
        // the dialog's parameters by name; CONN is the one that holds the chosen connection.
        QZYVInteraction::pushAnswer(
            QZYVScriptedAnswer{.match = "Replace Connection 'Roads DB'", .answer = "Ok", .values = {{"CONN", "Roads DB"}}});
        action.trigger();
        // Choosing "Roads DB" for "Roads DB" must not leave an empty step on the undo stack, hence
        // a count of 0 although the dialog was accepted.
        QCOMPARE(w.stack().count(), 0); // the same name: nothing to replace

        // The same action object is triggered a third time, so it has to ask again on each run and
        // not remember the earlier Yes. The records are not cleared here, as nothing below reads
        // them.
        QZYVInteraction::pushAnswer(QStringLiteral("Deployment Parameter Referenced"), QStringLiteral("Yes"));
        QZYVInteraction::pushAnswer(
            QZYVScriptedAnswer{.match = "Replace Connection 'Roads DB'", .answer = "Ok", .values = {{"CONN", "Other DB"}}});
        action.trigger();
        // One step covers the whole replacement, and its text carries both the old and the new
        // name.
        QCOMPARE(w.stack().count(), 1);
        QCOMPARE(w.stack().undoText(), QStringLiteral("Replace Connection 'Roads DB' with 'Other DB'"));
        QCOMPARE(reader.owner()->getParameterValue(reader.name()), QStringLiteral("Other DB"));
        // The deployment parameter was among the references passed in, yet it keeps its value: the
        // reader alone was changed.
        QCOMPARE(w.globals()->getParameterValue(QStringLiteral("DEPLOYED_DB")), QStringLiteral("Roads DB"));
        w.stack().undoLast();
        QCOMPARE(reader.owner()->getParameterValue(reader.name()), QStringLiteral("Roads DB"));
    }

    // The replacement is chosen among the stored connections of the reference's kind and family: the
    // other POSTGRES connection is offered beside the current one, a MySQL or web connection is not.
    void replaceOffersTheOtherStoredConnections()
    {
        ncStore(ncDatabase(QStringLiteral("Roads DB"), QStringLiteral("h"), 1));
        ncStore(ncDatabase(QStringLiteral("Other DB"), QStringLiteral("h"), 2));
        // Differs from the other two in type only, so its absence from the list shows that the
        // choice is filtered by type and not just by kind.
        NamedConnection mysql = ncDatabase(QStringLiteral("Shop DB"), QStringLiteral("h"), 3);
        mysql.type = QStringLiteral("MYSQL");
        ncStore(mysql);
        NamedConnection web;
        web.name = QStringLiteral("Parks API");
        web.kind = NamedConnection::Web;
        web.type = QStringLiteral("HTTP");
        ncStore(web);
        NcWorkspace w;
        const TLParameterOwnerEntry reader = w.reader(QStringLiteral("Roads DB"));
        QStringList offered;
        QZYVScriptedAnswer answer{.match = "Replace Connection 'Roads DB'", .answer = "Ok"};
        // Runs while the dialog is open and does two things: it collects what is offered, then
        // picks an entry. It writes to offered by reference, so the action has to be triggered
        // while this function's locals are alive.
        answer.handler = [&](QDialog& dialog) -> QString {
            // Reads the item data, which holds the connection name, and not the displayed text.
            // Every combo box in the dialog is included, so an additional one with items would
            // show up in the comparison below.
            for (const QComboBox* combo : dialog.findChildren<QComboBox*>())
                for (int i = 0; i < combo->count(); ++i)
                    offered.append(combo->itemData(i).toString());
            // The user takes the other connection from the list.
            for (QComboBox* combo : dialog.findChildren<QComboBox*>())
                if (const int other = combo->findData(QStringLiteral("Other DB")); other >= 0) {
                    // setCurrentIndex() changes the selection but does not emit activated(), which
                    // Qt keeps for a choice made by the user. The signal is therefore emitted by
                    // hand, so code listening for a user's choice sees one.
                    combo->setCurrentIndex(other);
                    emit combo->activated(other);
                }
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        // The temporary action lives until the end of this statement, which is long enough because
        // the dialog is opened and closed within trigger().
        SwapNamedConnectionAction(w.main(), {reader}, true, QStringLiteral("Roads DB"), nullptr).trigger();
        // Sorting makes the check independent of the order in which the dialog lists its entries;
        // the empty one comes first.
        offered.sort();
        QCOMPARE(offered, (QStringList{"", "Other DB", "Roads DB"})); // the empty entry: no choice made
        QCOMPARE(w.stack().undoText(), QStringLiteral("Replace Connection 'Roads DB' with 'Other DB'"));
        QCOMPARE(reader.owner()->getParameterValue(reader.name()), QStringLiteral("Other DB"));
    }

    // A web connection offers the services every reference accepts, less those any excludes; an empty
    // list does not narrow, and once the set is empty the next list replaces it.
    void replaceNarrowsWebServices_data()
    {
        QTest::addColumn<QList<QStringList>>("services");
        QTest::addColumn<QList<QStringList>>("excluded");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("offeredExcluded");
        // Traced: {s1, s2} and {s2, s3} leave {s2}; the third reference lists no services and so
        // keeps {s2}; it excludes s3, which was already gone from the offer but is still passed on
        // as excluded.
        QTest::newRow("intersection less excluded")
            << QList<QStringList>{{"s1", "s2"}, {"s2", "s3"}, {}} << QList<QStringList>{{}, {}, {"s3"}}
            << QStringList{"s2"} << QStringList{"s3"};
        QTest::newRow("an empty list does not narrow")
            << QList<QStringList>{{"s1", "s2"}, {}} << QList<QStringList>{{}, {}} << QStringList{"s1", "s2"} << QStringList{};
        // The first reference leaves the set empty, so there is nothing to intersect with and {s4}
        // is taken over whole. A plain intersection would have offered nothing.
        QTest::newRow("empty first, then a list")
            << QList<QStringList>{{}, {"s4"}} << QList<QStringList>{{}, {}} << QStringList{"s4"} << QStringList{};
    }
    void replaceNarrowsWebServices()
    {
        QFETCH(QList<QStringList>, services);
        QFETCH(QList<QStringList>, excluded);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, offeredExcluded);
        NcWorkspace w;
        QList<TLParameterOwnerEntry> uses;
        // Entry i of both lists describes one reference, so a data row needs as many excluded
        // lists as service lists, with {} for a reference that excludes nothing.
        for (int i = 0; i < services.size(); ++i)
            uses << w.webParameter(QStringLiteral("WEB_%1").arg(i), services.at(i), excluded.at(i));
        QStringList shownServices;
        QStringList shownExcluded;
        // The dialog is only inspected and then cancelled, so the workspace must end without an
        // undo step.
        QZYVScriptedAnswer answer{.match = "Replace Connection", .answer = "Cancel"};
        answer.handler = [&](QDialog& dialog) {
            // If the dialog, the parameter or the kind of choice is not the expected one, a null
            // pointer is carried down and the two lists stay empty. Every data row expects at
            // least one service, so the comparison after the trigger then fails instead of the
            // handler crashing.
            const auto* query = qobject_cast<QZYVQueryDialog*>(&dialog);
            const ui::param::model::Parameter* conn =
                query ? query->view()->form()->parameterByName(QStringLiteral("CONN")) : nullptr;
            // The conditional mixes an optional with nullopt and so yields a temporary. Binding it
            // to a const reference keeps it alive to the end of the handler, which the pointer
            // taken from it below depends on.
            const auto& choices = conn ? conn->definition().choiceSettings() : std::nullopt;
            if (const auto* web = choices ? std::get_if<ui::param::def::ChoiceSettings::WebConnectionSettings>(
                                                &choices->choiceSetSettings)
                                          : nullptr) {
                // Copied out because the form is only reachable while the dialog is open; the
                // checks run after trigger() has returned.
                shownServices = web->services();
                shownExcluded = web->excludedServices();
            }
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        // False goes with web references; the database cases in the other tests pass true.
        SwapNamedConnectionAction(w.main(), uses, false, QStringLiteral("Parks API"), nullptr).trigger();
        QCOMPARE(ncRecorded(), QStringList{"dialog:Replace Connection 'Parks API'"});
        QCOMPARE(shownServices, offered);
        QCOMPARE(shownExcluded, offeredExcluded);
        QCOMPARE(w.stack().count(), 0);
    }

    // Renaming a connection in its dialog: stored under the new name; the references take it, encoded
    // where the parameter could hold an encoded value, plain elsewhere, directly and with no undo step
    // (an undo would part the workspace from the store); the workspace is then unsaved.
    void editRenamesReferences()
    {
        ncStore(ncDatabase(QStringLiteral("Roads DB"), QStringLiteral("db.example.org"), 5432));
        NcWorkspace w;
        const TLParameterOwnerEntry reader = w.reader(QStringLiteral("Roads DB"));
        // Holds the same connection name as the reader but in encoded form, so the rename has to
        // recognise "Roads<space>DB" as "Roads DB" and write the new name back as
        // "Roads<space>Main".
        const TLParameterOwnerEntry encoded =
            w.parameter(QStringLiteral("ENCODED_DB"), QStringLiteral("TEXT_ENCODED"), QStringLiteral("Roads<space>DB"));
        QZYVInteraction::pushAnswer(QZYVScriptedAnswer{.match = "Edit Database Connection", .answer = "Ok",
                                                       .values = {{"name", "Roads Main"}}});
        EditNamedConnectionAction(w.main(), {reader, encoded}, QStringLiteral("Roads DB"), nullptr).trigger();
        // The list has one entry: the rename replaced the stored connection and did not leave the
        // old name beside the new one.
        QCOMPARE(ConnectionStorageAPI().getNamedConnections(), QStringList{"Roads Main"});
        QCOMPARE(reader.owner()->getParameterValue(reader.name()), QStringLiteral("Roads Main"));
        QCOMPARE(w.globals()->getParameterValue(QStringLiteral("ENCODED_DB")), QStringLiteral("Roads<space>Main"));
        QCOMPARE(w.stack().count(), 0);
        // With no step on the stack the modified state cannot come from the count; it has to be
        // set separately, or the changed references could be lost without a prompt to save.
        QVERIFY(w.stack().isModified());

        // Edited without a new name: stored, references untouched, no step.
        const int steps = w.stack().count();
        QZYVInteraction::pushAnswer(QZYVScriptedAnswer{.match = "Edit Database Connection", .answer = "Ok",
                                                       .values = {{"settings", QVariantMap{{"HOST", "db2"}}}}});
        // The connection is addressed by its new name from here on, since the first edit removed
        // "Roads Main"'s old name from the store.
        EditNamedConnectionAction(w.main(), {reader}, QStringLiteral("Roads Main"), nullptr).trigger();
        QString error;
        QCOMPARE(ConnectionStorageAPI().getNamedConnection(QStringLiteral("Roads Main"), &error)->settings.value("HOST"),
                 QStringLiteral("db2"));
        QCOMPARE(w.stack().count(), steps);
        QCOMPARE(reader.owner()->getParameterValue(reader.name()), QStringLiteral("Roads Main"));
    }

    // A connection that cannot be stored (its new secret cannot be sealed: the key file is readable by
    // others) shows the update error and changes no reference; a cancelled dialog stores nothing.
    void editFailures()
    {
        // Stored for its password: saving it creates the key file whose permissions are changed
        // below. "Open DB" has no secret and would not need one.
        ncStore(ncDatabase(QStringLiteral("Sealed"), QStringLiteral("h"), 1));
        ncStore(ncDatabase(QStringLiteral("Open DB"), QStringLiteral("h"), 1, false));
        const QString key = QFileInfo(ConnectionStorageAPI().storeFile()).dir().filePath(QStringLiteral("connections.key"));
        QVERIFY(QFile::setPermissions(key, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        NcWorkspace w;
        const TLParameterOwnerEntry reader = w.reader(QStringLiteral("Open DB"));
        // Renames and sets a secret in one go. The secret is what makes the save fail, and the
        // rename is what would show in the reader if references were updated before the save had
        // succeeded.
        QZYVInteraction::pushAnswer(QZYVScriptedAnswer{.match = "Edit Database Connection", .answer = "Ok",
                                                       .values = {{"name", "Renamed"}, {"secret", "new pw"}}});
        QZYVInteraction::pushAnswer(QStringLiteral("Connection Update Error"), QStringLiteral("Ok"));
        EditNamedConnectionAction(w.main(), {reader}, QStringLiteral("Open DB"), nullptr).trigger();
        // The order matters too: the dialog is accepted first, and the error follows from the
        // attempt to store.
        QCOMPARE(ncRecorded(), (QStringList{"dialog:Edit Database Connection", "error:Connection Update Error"}));
        QCOMPARE(reader.owner()->getParameterValue(reader.name()), QStringLiteral("Open DB"));
        QCOMPARE(w.stack().count(), 0);

        QZYVInteraction::clear();
        QZYVInteraction::pushAnswer(QStringLiteral("Edit Database Connection"), QStringLiteral("Cancel"));
        EditNamedConnectionAction(w.main(), {reader}, QStringLiteral("Open DB"), nullptr).trigger();
        QCOMPARE(ncRecorded(), QStringList{"dialog:Edit Database Connection"});
        QVERIFY(ConnectionStorageAPI().getNamedConnections().contains(QStringLiteral("Open DB")));

        QZYVInteraction::clear();
        QZYVInteraction::pushAnswer(QStringLiteral("Connection Retrieval Error"), QStringLiteral("Ok"));
        // No connection of this name is stored, so the command stops at the retrieval error and
        // the edit dialog never opens. The reader's own value plays no part in the lookup.
        EditNamedConnectionAction(w.main(), {reader}, QStringLiteral("Nowhere"), nullptr).trigger();
        QCOMPARE(ncRecorded(), QStringList{"error:Connection Retrieval Error"});
    }

    // Testing a database connection reaches its host and port and says so; a closed port is reported;
    // a web connection is not tested.
    void testConnection()
    {
        QTcpServer listener;
        // No port is given, so the system picks a free one and the test cannot collide with a
        // service already running. The listener never has to accept: the system completes the
        // connection for a listening socket.
        QVERIFY(listener.listen(QHostAddress::LocalHost));
        ncStore(ncDatabase(QStringLiteral("Local"), QStringLiteral("127.0.0.1"), listener.serverPort()));
        TestNamedConnectionAction(QStringLiteral("Local"), nullptr).trigger();
        QCOMPARE(ncRecorded(), QStringList{"information:Test Connection"});
        QCOMPARE(QZYVInteraction::last().text,
                 QStringLiteral("Connection 'Local' reached 127.0.0.1 on port %1.").arg(listener.serverPort()));

        // Read before close(), because serverPort() returns 0 once the server no longer listens.
        // The port was in use a moment ago by this test, which makes it a good candidate for one
        // that refuses connections.
        const quint16 closed = listener.serverPort();
        listener.close();
        ncStore(ncDatabase(QStringLiteral("Closed"), QStringLiteral("127.0.0.1"), closed));
        QZYVInteraction::clear();
        TestNamedConnectionAction(QStringLiteral("Closed"), nullptr).trigger();
        QCOMPARE(ncRecorded(), QStringList{"error:Test Connection"});
        // Only the start is compared, which leaves open what the message adds after the port.
        QVERIFY(QZYVInteraction::last().text.startsWith(
            QStringLiteral("Connection 'Closed' could not reach 127.0.0.1 on port %1").arg(closed)));

        NamedConnection web;
        web.name = QStringLiteral("Web");
        web.kind = NamedConnection::Web;
        web.type = QStringLiteral("OGCWFS");
        ncStore(web);
        QZYVInteraction::clear();
        TestNamedConnectionAction(QStringLiteral("Web"), nullptr).trigger();
        // For a web connection the command ends silently: neither a result nor an error is shown.
        QVERIFY(QZYVInteraction::records().isEmpty());
    }

    // A store that cannot be read: the retrieval error of the folder; a readable one says nothing.
    void refresh()
    {
        // init() has removed the store file, so this first refresh also shows that a missing store
        // counts as an empty one and not as an error.
        RefreshConnectionCacheAction(nullptr).trigger();
        QVERIFY(QZYVInteraction::records().isEmpty());
        const QString path = ConnectionStorageAPI().storeFile();
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // An opening bracket with nothing after it is enough to make the store unreadable while
        // the file itself exists and can be opened.
        file.write("[");
        // Closing writes the buffered byte to disk; without it the refresh below could still find
        // an empty file.
        file.close();
        RefreshConnectionCacheAction(nullptr).trigger();
        QCOMPARE(ncRecorded(), QStringList{"error:Connections Retrieval Error"});
        QCOMPARE(QZYVInteraction::last().text, QStringLiteral("Unable to retrieve connections"));
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its generated moc code has to be included after
// the class definition, as the next line does.
ZYV_TEST_MAIN(TestNamedConnectionActions)
#include "tst_namedconnectionactions.moc"
