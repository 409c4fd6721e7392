// The main window's side of publishing and fetching: the compatibility question before a workspace goes to
// the server, and opening a downloaded file with its server record.
#include "zyvtest.h"

#include "editorfixture.h"
#include "zyvcorvixserver.h"
#include "zyvtestfiles.h"

#include "app/trellancallback.h"
#include "document/tlsuperdocscopedoperation.h"
#include "document/tlsuperdocstate.h"
#include "app/tlsuperdocmanager.h"
#include "log/qzyvlogmanager.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "server/qzyvserverresourcemanager.h"
#include "document/documentcontroller.h"
#include "server/restclient.h"
#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tlservercompatibilitycheck.h"
#include "serverclient/qzyvcorvixclientoperations.h"
#include "params/defparameter.h"
#include "params/formbuilder.h"
#include "telemetry/telemetrysink.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/globalparametermgr.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

namespace pdef = ui::param::def;

// Adds a parameter of that kind and value; "hidden:" before the name hides its definition.
void addParameter(GlobalParameterMgr* mgr, QString name, GlobalParameterKind kind, const QString& value)
{
    // For example "hidden:token" becomes a hidden parameter called "token"; the 7 dropped
    // characters are the prefix itself.
    const bool hidden = name.startsWith(QLatin1String("hidden:"));
    if (hidden)
        name = name.mid(7);
    TLParameterDef record;
    if (hidden) {
        // Hiding is a property of the definition, so a hidden parameter needs a full one, built
        // here from a GUI line. A visible parameter gets by with its name.
        pdef::Parameter p = pdef::guitype::FormBuilder::parameterFromType(
            pdef::guitype::Type::fromGuiLine(QStringLiteral("GUI TEXT %1 Hidden:").arg(name)));
        p.setHiddenState(true, true);
        record.setParameter(p);
    } else {
        record.name = name;
    }
    record.kind = kind;
    mgr->addGlobalParameter(nullptr, QString(), QString(), -1, record, 0, nullptr, value);
}

QString copyOfSample(const QTemporaryDir& dir, const QString& name = QStringLiteral("fetched.zqw"))
{
    // Returns an empty path when the copy fails. QFile::copy does not overwrite, so two copies in
    // one folder need different names.
    const QString path = dir.filePath(name);
    return QFile::copy(zyvtest::sourceDir() + QStringLiteral("/examples/sample.zqw"), path) ? path : QString();
}

QStringList warningsLoggedAbout(const QList<QList<QVariant>>& logged, const QString& text)
{
    // The first argument of each recorded signal holds the log message. Its level is not looked
    // at; the text alone selects the line.
    QStringList lines;
    for (const QList<QVariant>& args : logged) {
        const QString line = args.at(0).value<QZYVLogMessage>().text;
        if (line.contains(text))
            lines.append(line);
    }
    return lines;
}

// The process connected to the test's server (as the connection dialog leaves it), and disconnected again.
struct Connection
{
    // The address and token are set before the state says Connected, so whoever reacts to the
    // state finds them in place. The tests create this after the server and before the editor, so
    // the editor is gone before the connection is taken down.
    Connection(const zyvtest::CorvixServer& server, const QByteArray& token)
    {
        corvix_rest_api::Manager::instance()->setConnection({server.url().toString(), QStringLiteral("admin"), 0},
                                                            token);
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);
    }
    // Undone in reverse order: the state drops to Disconnected first, so it does not claim a
    // connection whose address is already empty. Both managers are process-wide, and without this
    // the next test would start out connected.
    ~Connection()
    {
        QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
        corvix_rest_api::Manager::instance()->setConnection({}, QByteArray());
    }
};

// Looks in the server's own state rather than in an answer to the client, so it shows what really
// arrived. An unknown repository or name gives an empty object, which a test can use to prove that
// nothing was stored.
QJsonObject storedItem(const zyvtest::CorvixServer& server, const QString& repository, const QString& name)
{
    for (const QJsonValue& r : server.state().value(QStringLiteral("repositories")).toArray())
        if (r.toObject().value(QStringLiteral("name")).toString() == repository)
            for (const QJsonValue& item : r.toObject().value(QStringLiteral("items")).toArray())
                if (item.toObject().value(QStringLiteral("name")).toString() == name)
                    return item.toObject();
    return {};
}

// The server's starting state. For "Samples" it is one repository of that name with an empty item
// list, so an item found later was put there by the test.
QJsonObject oneRepository(const QString& name)
{
    return QJsonObject{{QStringLiteral("repositories"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("items"), QJsonArray{}}}}}};
}

// Describes how a dialog is to be answered: the text that identifies it, the button to press and
// the field values to fill in by name.
QZYVScriptedAnswer formAnswer(const QString& match, const QString& button, const QVariantMap& values)
{
    QZYVScriptedAnswer answer;
    answer.match = match;
    answer.answer = button;
    answer.values = values;
    return answer;
}

// Puts an item on the server as another user of it would.
bool publishDirectly(const zyvtest::CorvixServer& server, const QString& file, const QString& name,
                     const QString& kind, const QJsonObject& dataVirtualization = {})
{
    // Uses a client of its own with the server's address and token, so it works without a
    // Connection and leaves the editor's state alone.
    corvix_rest_api::RestClient client(server.url(), server.token());
    corvix_rest_api::RepositoryItem item;
    item.repository = QStringLiteral("Samples");
    item.name = name;
    item.kind = kind;
    // A property the editor does not add itself. Finding it in an opened workspace shows that it
    // came down with the item.
    item.properties = QStringList{QStringLiteral("owner=ana")};
    item.dataVirtualization = dataVirtualization;
    // The result is reduced to success or failure; callers wrap it in QVERIFY so that a failed
    // setup stops the test at once.
    return client.publishItem(item, file).has_value();
}

int errorBoxes()
{
    int count = 0;
    for (const QZYVInteractionRecord& record : QZYVInteraction::records())
        count += record.kind == QLatin1String("error");
    return count;
}

} // namespace

class TestServerPublishing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Drops answers and records left by the test before, since a leftover answer could be given to
    // the wrong dialog.
    void init() { QZYVInteraction::clear(); }

    // Which parameters the question names: user and server parameters with reserved names (not hidden
    // ones), server parameters given a value (not those the program sets), names escaped.
    void compatibilityFindings_data()
    {
        QTest::addColumn<QStringList>("users");   // user parameters, with a value
        QTest::addColumn<QStringList>("servers"); // "name=value" server parameters
        QTest::addColumn<QStringList>("reserved");
        QTest::addColumn<QStringList>("valued");

        // "Token" matches the reserved word whatever its case and "OPT_level" has a reserved
        // prefix, while "LEVEL" has neither. SRV_NAME is reported for its value, not for its name.
        QTest::newRow("reserved names and a server value")
            << QStringList{"Token", "OPT_level", "LEVEL"} << QStringList{"SRV_NAME=x"}
            << QStringList{"Token", "OPT_level"} << QStringList{"SRV_NAME"};
        // The last three names are near misses: "tokens" is longer than the reserved word, "opt"
        // lacks the underscore of the prefix, and "my_opt_x" has the prefix in the middle.
        QTest::newRow("every prefix in any case")
            << QStringList{"tm_a", "NM_b", "Zyv_c", "token", "tokens", "opt", "my_opt_x"} << QStringList{}
            << QStringList{"tm_a", "NM_b", "Zyv_c", "token"} << QStringList{};
        // The name alone would be reserved, so an empty result here can come only from the hidden
        // definition.
        QTest::newRow("a hidden user parameter named token")
            << QStringList{"hidden:token"} << QStringList{} << QStringList{} << QStringList{};
        // Two ways to stay unreported: the host and web address have values but are set by the
        // program, and ZYV_ENGINE has an empty value.
        QTest::newRow("server parameters the program sets, and empty ones")
            << QStringList{} << QStringList{"ZYV_SERVER_HOST=h", "ZYV_SERVER_WEB_URL=u", "ZYV_ENGINE="}
            << QStringList{} << QStringList{};
        // The server's own parameters carry its prefix: only their values are reported.
        QTest::newRow("server parameters with values")
            << QStringList{} << QStringList{"ZYV_DATA_REPOSITORY=Samples", "ZYV_TOPIC=t"} << QStringList{}
            << QStringList{"ZYV_DATA_REPOSITORY", "ZYV_TOPIC"};
    }

    void compatibilityFindings()
    {
        QFETCH(QStringList, users);
        QFETCH(QStringList, servers);
        QFETCH(QStringList, reserved);
        QFETCH(QStringList, valued);
        // The check reads nothing but the parameter manager, so a bare document is enough and no
        // editor is started.
        TLSuperDoc doc;
        GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
        for (const QString& name : users)
            addParameter(mgr, name, kUserParameter, QStringLiteral("1"));
        // Splits at the equals sign: "SRV_NAME=x" gives the name SRV_NAME and the value x, and
        // "ZYV_ENGINE=" gives an empty value.
        for (const QString& pair : servers)
            addParameter(mgr, pair.section(QLatin1Char('='), 0, 0), kServerParameter, pair.section(QLatin1Char('='), 1));
        const TLServerCompatibilityCheck check(*mgr);
        QCOMPARE(check.reservedNames(), reserved);
        QCOMPARE(check.serverParametersWithValues(), valued);
        // A finding in either list makes the workspace incompatible, and the text must be empty
        // exactly when both lists are.
        QCOMPARE(check.isCompatible(), reserved.isEmpty() && valued.isEmpty());
        QCOMPARE(check.informativeText().isEmpty(), check.isCompatible());
    }

    void compatibilityTextHasBothPartsInOrder()
    {
        TLSuperDoc doc;
        GlobalParameterMgr* mgr = doc.mainDocument()->globalParameterManager();
        // The value is empty on purpose: a user parameter is reported for its name alone, whereas
        // a server parameter needs a value.
        addParameter(mgr, QStringLiteral("Token"), kUserParameter, QString());
        // The text is rich text, so a name with markup in it has to be escaped. Unescaped, the
        // tags would be rendered and the user would not see the name to rename.
        addParameter(mgr, QStringLiteral("tm_<b>x</b>&"), kUserParameter, QString());
        addParameter(mgr, QStringLiteral("SRV"), kServerParameter, QStringLiteral("v"));
        QCOMPARE(TLServerCompatibilityCheck(*mgr).informativeText(),
                 QStringLiteral("User Parameters using reserved keywords: <b>Token, tm_&lt;b&gt;x&lt;/b&gt;&amp;</b>. "
                                "Please rename the user parameters to avoid conflict.<br>"
                                "<i>ZYV Corvix reserves keywords named 'token' or starting with prefixes: 'opt_', "
                                "'nm_', 'zyv_' or 'tm_'. </i><br><br>"
                                "ZYV Corvix Parameters with values: <b>SRV</b>. Please clear the values.<br>"
                                "<i>ZYV Corvix will override these values when running the workspace.</i><br>"
                                "<br>Do you still want to publish this workspace?"));
    }

    // No to the question publishes nothing and asks nothing more; a template's path skips the question.
    void publishingAsksAboutAWorkspaceFile_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("asked");
        // The suffix is compared without regard to case, and it must match as a whole: ".zqwt"
        // begins with ".zqw" but is not asked about.
        QTest::newRow("workspace") << "ws.zqw" << true;
        QTest::newRow("workspace, upper-case suffix") << "WS.ZQW" << true;
        QTest::newRow("template") << "ws.zqwt" << false;
    }

    void publishingAsksAboutAWorkspaceFile()
    {
        QFETCH(QString, fileName);
        QFETCH(bool, asked);
        EditorFixture e;
        QVERIFY(e.ok);
        QTemporaryDir dir;
        // No file is written at this path. The decision rests on the name of the workspace, so
        // setting it is enough.
        e.doc().setPathName(dir.filePath(fileName));
        addParameter(e.doc().mainDocument()->globalParameterManager(), QStringLiteral("Token"), kUserParameter,
                     QString());
        QZYVInteraction::pushAnswer(QStringLiteral("Workspace ZYV Corvix Compatibility"), QStringLiteral("No"));
        // Fails in all rows: the asked ones end at No, and the template goes on without the
        // question and stops later, as there is no server connection. The records are therefore
        // not empty for the template either, but their first entry is another box.
        const bool published = e.window()->publishToServer(false);
        QVERIFY(!published);
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QVERIFY(!records.isEmpty());
        const QZYVInteractionRecord& first = records.first();
        QCOMPARE(first.title == QLatin1String("Workspace ZYV Corvix Compatibility"), asked);
        if (asked) {
            QCOMPARE(first.text,
                     QStringLiteral("This workspace contains the following which could cause unexpected behavior on "
                                    "ZYV Corvix."));
            QVERIFY(first.informative.contains(QStringLiteral("<b>Token</b>")));
            QCOMPARE(first.buttons, (QStringList{"Yes", "No"}));
            QCOMPARE(first.defaultAnswer, QStringLiteral("No"));
            // A single record shows that No ends the attempt before the missing connection is
            // noticed, which would have raised a box of its own.
            QCOMPARE(records.size(), 1);
        }
        QVERIFY(!TLSuperDocState::published(e.doc()));
    }

    // The downloaded workspace replaces the open one, keeps the server's properties and the
    // data-virtualization record, is saved when asked, and its opening is recorded.
    void fetchedFileOpensWithItsRecord()
    {
        EditorFixture e;
        QVERIFY(e.ok);
        QTemporaryDir download;
        const QString path = copyOfSample(download);
        QVERIFY(!path.isEmpty());
        const QString directives = download.filePath(QStringLiteral("directives.txt"));
        QVERIFY(zyvtest::writeAll(directives, "GENERATE"));
        // The record that comes with the download. It names the directives file beside the
        // workspace and asks for a save after opening; both wishes are checked below.
        ServerParameterMgr::DVParameters dv;
        dv.server = QStringLiteral("http://127.0.0.1:1");
        dv.repository = QStringLiteral("Samples");
        dv.item = QStringLiteral("fetched.zqw");
        dv.directivesFile = directives;
        dv.saveAfterOpening = true;
        // Taken before the call, since the save rewrites this very file.
        const QByteArray before = zyvtest::readAll(path);

        auto& sink = zyv::internal::_v0::telemetry::TelemetrySink::instance();
        sink.startTelemetrySession();
        // The sink is shared by the whole process and may hold earlier events, so the test looks
        // only at those recorded from this position on.
        const qsizetype seen = sink.recordedEvents().size();
        // The final 3 identifies the component that asked; it must come back in the telemetry
        // event as action_context_component.
        e.window()->handleServerFetchedFile(path, {QStringLiteral("repository=Samples")}, dv,
                                            *e.app->trellanCallback(), true, 3);
        const auto events = sink.recordedEvents().mid(seen);
        sink.stopTelemetrySession();

        // Asked for after the call, because the download replaces the document the fixture started
        // with.
        TLSuperDoc* doc = e.app->activeDocument();
        // Compared in canonical form, as a temporary folder may be reached through a symbolic link
        // and the two spellings would then differ.
        QCOMPARE(QFileInfo(doc->pathName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        QVERIFY(!doc->mainDocument()->transformerNodes().isEmpty());
        QCOMPARE(doc->mainDocument()->serverParameterMgr()->properties(), QStringList{"repository=Samples"});
        // The whole record has to match, including the path of the directives file, although the
        // file itself is deleted.
        QCOMPARE(doc->mainDocument()->serverParameterMgr()->dvParameters(), std::optional(dv));
        QVERIFY2(!QFile::exists(directives), "the download's own directives are read and deleted");
        // Saved at once: the file now carries the record.
        QVERIFY(!doc->operationStack().isModified());
        const QByteArray after = zyvtest::readAll(path);
        QVERIFY(after != before);
        QVERIFY(after.contains("repository=Samples"));
        // Counted rather than just looked for, so that an opening recorded twice would fail as
        // well.
        int opened = 0;
        for (const auto& record : events)
            if (record.span == QLatin1String("document") && record.event == QLatin1String("opened")) {
                ++opened;
                QCOMPARE(record.attributes.value(QStringLiteral("action_context_component")).toInt(), 3);
                QCOMPARE(record.attributes.value(QStringLiteral("document.type")).toString(), QStringLiteral("workspace"));
            }
        QCOMPARE(opened, 1);
    }

    // A directives file the server names outside the download's private folder is neither read nor
    // deleted: beside another folder, through a link, or in a folder others may read.
    void foreignDirectivesAreLeftAlone_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("another folder") << "elsewhere";
        QTest::newRow("relative path out of the folder") << "relative";
        QTest::newRow("link in the folder") << "link";
        QTest::newRow("folder open to others") << "open folder";
    }

    void foreignDirectivesAreLeftAlone()
    {
        QFETCH(QString, where);
        EditorFixture e;
        QVERIFY(e.ok);
        QTemporaryDir download;
        QTemporaryDir elsewhere;
        const QString path = copyOfSample(download);
        QVERIFY(!path.isEmpty());
        // Stands for a file of the user's outside the download folder. Its content is compared at
        // the end, which catches a deletion as well as a change.
        const QString victim = elsewhere.filePath(QStringLiteral("precious.txt"));
        QVERIFY(zyvtest::writeAll(victim, "keep me"));
        ServerParameterMgr::DVParameters dv;
        dv.item = QStringLiteral("fetched.zqw");
        if (where == QLatin1String("elsewhere")) {
            dv.directivesFile = victim;
        } else if (where == QLatin1String("relative")) {
            // A path that climbs out through "..", so a plain look at whether it is absolute would
            // not notice that it leaves the folder.
            dv.directivesFile = QDir(download.path()).relativeFilePath(victim);
        } else if (where == QLatin1String("link")) {
            dv.directivesFile = download.filePath(QStringLiteral("directives.txt"));
            // The name lies inside the download folder while the content lies outside it, so the
            // path text alone gives nothing away; the link has to be recognised.
            QVERIFY(QFile::link(victim, dv.directivesFile));
        } else {
            // Here the file is an ordinary one in the right place, and the folder is what
            // disqualifies it. QTemporaryDir creates a folder for its owner alone, so read and
            // enter rights for others are added by hand.
            dv.directivesFile = download.filePath(QStringLiteral("directives.txt"));
            QVERIFY(zyvtest::writeAll(dv.directivesFile, "GENERATE"));
            QVERIFY(QFile::setPermissions(download.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                               | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                               | QFileDevice::ExeOther));
            QVERIFY(zyvtest::writeAll(victim, "")); // the named file is the one in the open folder
        }
        // The spy must exist before the call, or the warning would be missed. The flush after the
        // call delivers messages that are still waiting, so the count below is complete.
        QSignalSpy logged(QZYVLogManager::instance(), &QZYVLogManager::messageLogged);
        e.window()->handleServerFetchedFile(path, {}, dv, *e.app->trellanCallback(), false, 0);
        QZYVLogManager::instance()->flush();

        // Ignoring the directives does not stop the download: the workspace itself still opens.
        QCOMPARE(QFileInfo(e.app->activeDocument()->pathName()).canonicalFilePath(), QFileInfo(path).canonicalFilePath());
        if (where == QLatin1String("open folder"))
            QVERIFY(QFile::exists(dv.directivesFile));
        else
            QCOMPARE(zyvtest::readAll(victim), QByteArray("keep me"));
        // One warning exactly, so the refusal is neither silent nor repeated.
        QCOMPARE(warningsLoggedAbout(logged, QStringLiteral("were ignored")).size(), 1);
    }

    // Publish (the dialog's repository and name), the item on the server, then Republish without a
    // dialog to the same place; the workspace is marked published and keeps where it went.
    void publishThenRepublish()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository(QStringLiteral("Samples"))), qPrintable(server.error()));
        Connection connection(server, server.token());
        EditorFixture e;
        QVERIFY(e.ok);
        QTemporaryDir dir;
        const QString path = copyOfSample(dir, QStringLiteral("sample.zqw"));
        // Opening replaces the fixture's empty document, so the pointer is fetched afterwards.
        e.app->superDocManager()->openFile(path, -1);
        TLSuperDoc* doc = e.app->activeDocument();
        QCOMPARE(doc->pathName(), path);
        // Republish needs a place to go back to. A workspace that has not been published has none,
        // so the command starts disabled.
        QVERIFY(!refreshedCommand(e, QStringLiteral("FileServerRepublish"))->isEnabled());

        // The name "Roads" differs from the file name sample.zqw, which shows that the item is
        // named by the dialog and not by the path.
        QZYVInteraction::pushAnswer(formAnswer(QStringLiteral("Publish to ZYV Corvix"), QStringLiteral("Publish"),
                                               {{"repository", "Samples"}, {"name", "Roads"}, {"description", "d"}}));
        QVERIFY(e.window()->publishToServer(false));
        // A dialog without a prepared answer would be listed here, so an empty list means that the
        // publish dialog was the only one to need one.
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        const QJsonObject item = storedItem(server, QStringLiteral("Samples"), QStringLiteral("Roads"));
        QCOMPARE(item.value(QStringLiteral("kind")).toString(), QStringLiteral("workspace"));
        QCOMPARE(item.value(QStringLiteral("description")).toString(), QStringLiteral("d"));
        // The server keeps the content under its hash, so the item's sha256 leads to the bytes
        // that were uploaded.
        const QByteArray stored = zyvtest::readAll(server.storeFolder() + QStringLiteral("/content/")
                                                   + item.value(QStringLiteral("sha256")).toString());
        QVERIFY(stored.startsWith("ZQW0001"));
        // The uploaded copy already names its repository, so the property has to be written into
        // the workspace before the upload.
        QVERIFY(stored.contains("repository=Samples"));
        QVERIFY(TLSuperDocState::published(*doc));
        QVERIFY(refreshedCommand(e, QStringLiteral("FileServerRepublish"))->isEnabled());
        const ServerParameterMgr* record = doc->mainDocument()->serverParameterMgr();
        QCOMPARE(QZYVCorvixClientOperations::property(record->properties(), QStringLiteral("repository")),
                 QStringLiteral("Samples"));
        QCOMPARE(record->firstName(), QStringLiteral("Roads"));

        // Forgets the publish dialog, so that the empty list after republishing speaks for the
        // second call alone.
        QZYVInteraction::clearRecords();
        QVERIFY(e.window()->republishToServer());
        QVERIFY2(QZYVInteraction::records().isEmpty(), "republishing asks nothing");
        const QJsonArray items = server.state()
                                     .value(QStringLiteral("repositories"))
                                     .toArray()
                                     .first()
                                     .toObject()
                                     .value(QStringLiteral("items"))
                                     .toArray();
        // Still one item: republishing replaced Roads instead of adding another beside it.
        QCOMPARE(items.size(), 1);
    }

    // A data-virtualization workspace goes as a definition with its record (naming where it now lives),
    // and Republish sends it there again without asking.
    void dataVirtualizationWorkspacePublishesItsRecord()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository(QStringLiteral("Samples"))), qPrintable(server.error()));
        Connection connection(server, server.token());
        EditorFixture e;
        QVERIFY(e.ok);
        QTemporaryDir dir;
        TLSuperDoc& doc = e.doc();
        doc.setDocumentType(TLSuperDoc::DataVirtualization);
        QVERIFY(doc.mainDocument()->addReader(TLMainDoc::kDataVirtualizationFormat,
                                              zyvtest::sourceDir() + QStringLiteral("/examples/data/roads.csv")));
        // Version and dataset are filled in, while repository, item and server are left empty for
        // publishing to complete.
        ServerParameterMgr::DVParameters record;
        record.version = QStringLiteral("2");
        record.dataset = QStringLiteral("roads");
        doc.mainDocument()->setDataVirtualizationMetadata(record);
        doc.setPathName(dir.filePath(QStringLiteral("endpoints.zqw")));
        // Gives the workspace a file on disk under the path just set, so that publishing starts
        // from a saved document.
        QVERIFY(e.app->activeController()->saveDocument());

        QZYVInteraction::pushAnswer(formAnswer(QStringLiteral("Publish to ZYV Corvix Data Virtualization"),
                                               QStringLiteral("Publish"),
                                               {{"repository", "Samples"}, {"name", "Endpoints"}}));
        QVERIFY(e.window()->publishToServer(false));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        const QJsonObject item = storedItem(server, QStringLiteral("Samples"), QStringLiteral("Endpoints"));
        QCOMPARE(item.value(QStringLiteral("kind")).toString(), QStringLiteral("dataVirtualization"));
        // The version comes from the record above; repository, item and server were empty there
        // and must now name the place the dialog chose.
        const QJsonObject stored = item.value(QStringLiteral("dataVirtualization")).toObject();
        QCOMPARE(stored.value(QStringLiteral("repository")).toString(), QStringLiteral("Samples"));
        QCOMPARE(stored.value(QStringLiteral("item")).toString(), QStringLiteral("Endpoints"));
        QCOMPARE(stored.value(QStringLiteral("version")).toString(), QStringLiteral("2"));
        QCOMPARE(stored.value(QStringLiteral("server")).toString(), server.url().toString());

        QZYVInteraction::clearRecords();
        QVERIFY(e.window()->republishToServer());
        QVERIFY2(QZYVInteraction::records().isEmpty(), "republishing asks nothing");
        // The kind has to survive the second upload, or the definition would turn into a plain
        // workspace on the server.
        QCOMPARE(storedItem(server, QStringLiteral("Samples"), QStringLiteral("Endpoints"))
                     .value(QStringLiteral("kind"))
                     .toString(),
                 QStringLiteral("dataVirtualization"));
    }

    // Download: the item opens in place of the open workspace, with its server properties, saved, and
    // its opening recorded with the component that asked.
    void downloadOpensTheItem()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository(QStringLiteral("Samples"))), qPrintable(server.error()));
        QTemporaryDir dir;
        // Placed on the server before the connection and the editor exist, so that what is opened
        // later can have come only from the download.
        QVERIFY(publishDirectly(server, copyOfSample(dir), QStringLiteral("roads.zqw"), QStringLiteral("workspace")));
        Connection connection(server, server.token());
        EditorFixture e;
        QVERIFY(e.ok);
        QZYVInteraction::pushAnswer(formAnswer(QStringLiteral("Download from ZYV Corvix"), QStringLiteral("Download"),
                                               {{"repository", "Samples"}, {"item", "roads.zqw"}}));
        auto& sink = zyv::internal::_v0::telemetry::TelemetrySink::instance();
        // The session starts before the fetch, so the opening falls inside it; events recorded
        // earlier are skipped through the stored count.
        sink.startTelemetrySession();
        const qsizetype seen = sink.recordedEvents().size();
        e.window()->fetchFromServer(3);
        const auto events = sink.recordedEvents().mid(seen);
        sink.stopTelemetrySession();
        QVERIFY(QZYVInteraction::unexpected().isEmpty());

        TLSuperDoc* doc = e.app->activeDocument();
        QCOMPARE(QFileInfo(doc->pathName()).fileName(), QStringLiteral("roads.zqw"));
        const QFileInfo folder(QFileInfo(doc->pathName()).absolutePath());
        // In Qt's permission flags the lowest hexadecimal digit holds the rights of others and the
        // next one those of the group, so the mask 0x0077 covers both. A result of 0 leaves rights
        // to the owner alone.
        QCOMPARE(int(folder.permissions() & 0x0077), 0); // nothing for the group or others
        QVERIFY(!doc->mainDocument()->transformerNodes().isEmpty());
        const QStringList properties = doc->mainDocument()->serverParameterMgr()->properties();
        // The first property was stored with the item, and the second names the repository it was
        // fetched from.
        QVERIFY(properties.contains(QStringLiteral("owner=ana")));
        QVERIFY(properties.contains(QStringLiteral("repository=Samples")));
        QVERIFY(!doc->operationStack().isModified());
        // The properties must be in the file as well as in memory, which shows that the download
        // was saved after they were applied.
        QVERIFY(zyvtest::readAll(doc->pathName()).contains("owner=ana"));
        int opened = 0;
        // Adds 1 for each opening recorded with component 3, the number given to the fetch; an
        // opening that names another component is not counted.
        for (const auto& record : events)
            opened += record.span == QLatin1String("document") && record.event == QLatin1String("opened")
                && record.attributes.value(QStringLiteral("action_context_component")).toInt() == 3;
        QCOMPARE(opened, 1);
    }

    // A data-virtualization definition: its record comes with it, the directives it carries are read
    // from the download's folder and deleted, and it is saved only when the record asks.
    void dataVirtualizationDownloadKeepsItsRecord()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository(QStringLiteral("Samples"))), qPrintable(server.error()));
        QTemporaryDir dir;
        // The directives travel as text inside the record and not as a file, so the download has
        // to write them to one before the workspace can read them.
        QVERIFY(publishDirectly(server, copyOfSample(dir), QStringLiteral("parcels.zqw"),
                                QStringLiteral("dataVirtualization"),
                                QJsonObject{{"version", "3"}, {"dataset", "parcels"}, {"directives", "GENERATE"},
                                            {"saveAfterOpening", false}}));
        Connection connection(server, server.token());
        EditorFixture e;
        QVERIFY(e.ok);
        QZYVInteraction::pushAnswer(formAnswer(QStringLiteral("Data Virtualization"), QStringLiteral("Download"),
                                               {{"repository", "Samples"}, {"item", "parcels.zqw"}}));
        e.window()->fetchDVFromServer(0);
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
        TLSuperDoc* doc = e.app->activeDocument();
        QCOMPARE(QFileInfo(doc->pathName()).fileName(), QStringLiteral("parcels.zqw"));
        const auto record = doc->mainDocument()->serverParameterMgr()->dvParameters();
        QVERIFY(record);
        // The uploaded record gave no repository, item or server, so these three are filled in
        // from where the download came from. Version and dataset are taken over as they were.
        QCOMPARE(record->repository, QStringLiteral("Samples"));
        QCOMPARE(record->item, QStringLiteral("parcels.zqw"));
        QCOMPARE(record->version, QStringLiteral("3"));
        QCOMPARE(record->dataset, QStringLiteral("parcels"));
        QCOMPARE(record->server, server.url().toString());
        // The path stays in the record after the file is gone, so a filled-in path does not mean
        // that there is still something to read.
        QVERIFY(!record->directivesFile.isEmpty());
        QVERIFY2(!QFile::exists(record->directivesFile), "the directives were read and deleted");
        // saveAfterOpening was false, so the record lives in memory and the downloaded file was
        // not rewritten with it.
        QVERIFY(!zyvtest::readAll(doc->pathName()).contains("dvmetadata"));
    }

    // A definition whose record asks for its reader to be read again gets it read once open: the record
    // stops asking when the reader has been read.
    void dataVirtualizationDownloadRefreshesItsReader()
    {
        zyvtest::CorvixServer server;
        QVERIFY2(server.start(oneRepository(QStringLiteral("Samples"))), qPrintable(server.error()));
        QTemporaryDir dir;
        const QString definition = dir.filePath(QStringLiteral("endpoints.zqw"));
        {
            // A separate editor makes the definition. The block closes it before the second editor
            // starts, so the file on disk is what links the two.
            EditorFixture maker;
            QVERIFY(maker.ok);
            TLSuperDoc& doc = maker.doc();
            doc.setDocumentType(TLSuperDoc::DataVirtualization);
            QVERIFY(doc.mainDocument()->addReader(TLMainDoc::kDataVirtualizationFormat,
                                                  zyvtest::sourceDir() + QStringLiteral("/examples/data/roads.csv")));
            doc.setPathName(definition);
            QVERIFY(maker.app->activeController()->saveDocument());
        }
        // The record holds refreshReader alone, so the refresh is what this test adds to the
        // download before it.
        QVERIFY(publishDirectly(server, definition, QStringLiteral("endpoints.zqw"), QStringLiteral("dataVirtualization"),
                                QJsonObject{{"refreshReader", true}}));
        Connection connection(server, server.token());
        EditorFixture e;
        QVERIFY(e.ok);
        QZYVInteraction::pushAnswer(formAnswer(QStringLiteral("Data Virtualization"), QStringLiteral("Download"),
                                               {{"repository", "Samples"}, {"item", "endpoints.zqw"}}));
        e.window()->fetchDVFromServer(0);
        TLSuperDoc* doc = e.app->activeDocument();
        QCOMPARE(QFileInfo(doc->pathName()).fileName(), QStringLiteral("endpoints.zqw"));
        QVERIFY(doc->mainDocument()->isDataVirtualizationWorkspace());
        QVERIFY(!doc->mainDocument()->getDataVirtualizationReaderKeyword().isEmpty());
        // The reader is read after the fetch has returned, so the test keeps events running and
        // looks again, for up to 30 seconds, until the flag is cleared.
        QTRY_VERIFY_WITH_TIMEOUT(!doc->mainDocument()->serverParameterMgr()->dvParameters()->refreshReader, 30000);
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
    }

    // Every failure ends in one error box naming what failed, and the open workspace stays as it was.
    void failuresLeaveTheWorkspaceAlone_data()
    {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("said");
        // The last column is a piece of the message, chosen so that it tells a missing connection
        // and a wrong token from a request that failed.
        QTest::newRow("no connection, publish") << "not connected" << "publish" << "no ZYV Corvix connection";
        QTest::newRow("no connection, download") << "not connected" << "fetch" << "no ZYV Corvix connection";
        QTest::newRow("server down, publish") << "down" << "publish" << "Could not";
        QTest::newRow("server down, download") << "down" << "fetch" << "Could not";
        QTest::newRow("wrong token, publish") << "wrong token" << "publish" << "token";
        QTest::newRow("wrong token, download") << "wrong token" << "fetch" << "token";
        QTest::newRow("malformed answer, publish") << "malformed-json" << "publish" << "Could not";
        QTest::newRow("malformed answer, download") << "malformed-json" << "fetch" << "Could not";
        QTest::newRow("truncated download") << "truncated-content" << "fetch" << "Could not";
    }

    void failuresLeaveTheWorkspaceAlone()
    {
        QFETCH(QString, failure);
        QFETCH(QString, operation);
        QFETCH(QString, said);
        zyvtest::CorvixServer server;
        // Names with a hyphen, such as "malformed-json", are handed to the server as the fault to
        // act out. The others, such as "wrong token", hold no hyphen and start a normal server, so
        // a new row has to follow this spelling.
        const QString fault = failure.contains(QLatin1Char('-')) ? failure : QString();
        QVERIFY2(server.start(oneRepository(QStringLiteral("Samples")), fault), qPrintable(server.error()));
        QTemporaryDir dir;
        // This row must get as far as the content, so there has to be an item to download; the
        // other rows fail without one.
        if (failure == QLatin1String("truncated-content"))
            QVERIFY(publishDirectly(server, copyOfSample(dir), QStringLiteral("roads.zqw"), QStringLiteral("workspace")));
        // Optional because one case needs no connection at all, while in the others it must last
        // until the editor is gone.
        std::optional<Connection> connection;
        if (failure != QLatin1String("not connected"))
            connection.emplace(server, failure == QLatin1String("wrong token") ? QByteArray("not-the-token") : server.token());
        // Stopped after the connection was set up, so the editor believes it is connected and
        // finds out with its first request.
        if (failure == QLatin1String("down"))
            server.stop();

        EditorFixture e;
        QVERIFY(e.ok);
        const QString path = copyOfSample(dir, QStringLiteral("open.zqw"));
        e.app->superDocManager()->openFile(path, -1);
        TLSuperDoc* doc = e.app->activeDocument();
        const QByteArray before = zyvtest::readAll(path);
        // Opening the file may have left records of its own; the count of error boxes has to start
        // from here.
        QZYVInteraction::clearRecords();
        // Queued for each row, although those that publish have no use for it.
        QZYVInteraction::pushAnswer(formAnswer(QStringLiteral("Download from ZYV Corvix"), QStringLiteral("Download"),
                                               {{"repository", "Samples"}, {"item", "roads.zqw"}}));
        if (operation == QLatin1String("publish"))
            QVERIFY(!e.window()->publishToServer(false));
        else
            e.window()->fetchFromServer(0);

        QCOMPARE(errorBoxes(), 1);
        // Takes a copy of the first error record. The empty record at the end is for the
        // compiler's sake, as the count above has already shown that there is one.
        const QZYVInteractionRecord box = [] {
            for (const QZYVInteractionRecord& r : QZYVInteraction::records())
                if (r.kind == QLatin1String("error"))
                    return r;
            return QZYVInteractionRecord();
        }();
        QVERIFY2((box.text + box.informative).contains(said), qPrintable(box.text + " / " + box.informative));
        // The server's token must not appear in a text shown to the user, even when the token is
        // what the message is about.
        QVERIFY(!(box.text + box.informative).contains(QString::fromLatin1(server.token())));
        // The same pointer, so the document was not closed and opened again, which a comparison of
        // paths would not notice.
        QCOMPARE(e.app->activeDocument(), doc);
        QCOMPARE(doc->pathName(), path);
        QVERIFY(!doc->operationStack().isModified());
        QVERIFY(!TLSuperDocState::published(*doc));
        // Byte for byte the same, so a failed publish did not write server properties into the
        // file on its way.
        QCOMPARE(zyvtest::readAll(path), before);
        QVERIFY(storedItem(server, QStringLiteral("Samples"), QStringLiteral("open.zqw")).isEmpty());
    }

    // Publishing hands the server client the workspace's resource parameters; closing the workspace takes
    // them back, so that nothing points into the closed workspace when the program ends.
    void closingAfterPublishingLetsTheResourcesGo()
    {
        QTemporaryDir dir;
        const QString path = copyOfSample(dir, QStringLiteral("sample.zqw"));
        {
            EditorFixture e;
            QVERIFY(e.ok);
            e.app->superDocManager()->openFile(path, -1);
            // No connection is set up here, so publishing ends in this box. The resource
            // parameters have been handed over by then, which is all the test needs.
            QZYVInteraction::pushAnswer(QStringLiteral("could not be published"), QStringLiteral("Ok"));
            QVERIFY(!e.window()->publishToServer(false));
            QVERIFY(!QZYVServerResourceManager::instance()->fileParameters().isEmpty());
            QVERIFY(e.app->activeController()->closeDocument(false));
            // Checked while the editor still exists, so it is closing the document that empties
            // the lists and not the end of the program.
            QVERIFY(QZYVServerResourceManager::instance()->fileParameters().isEmpty());
            QVERIFY(QZYVServerResourceManager::instance()->connectionParameters().isEmpty());
        }
        // Outside the block, so that a dialog raised while the editor shuts down is caught too.
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
    }

    // When the open workspace may not be closed, nothing is opened and nothing is deleted.
    void refusedCloseOpensNothing()
    {
        EditorFixture e;
        QVERIFY(e.ok);
        {
            // The inner block ends the operation, which turns the added parameter into a finished
            // step and marks the workspace as modified; without that, closing would ask nothing.
            TLSuperDocScopedOperation scope(QStringLiteral("Add a parameter"), e.doc().mainDocument(), &e.doc());
            addParameter(e.doc().mainDocument()->globalParameterManager(), QStringLiteral("EDITED"), kUserParameter,
                         QStringLiteral("1"));
        }
        QVERIFY(e.doc().operationStack().isModified());
        TLSuperDoc* open = e.app->activeDocument();
        QTemporaryDir download;
        const QString path = copyOfSample(download);
        ServerParameterMgr::DVParameters dv;
        dv.directivesFile = download.filePath(QStringLiteral("directives.txt"));
        QVERIFY(zyvtest::writeAll(dv.directivesFile, "GENERATE"));
        // Cancel refuses the close, so the download must stop before it touches the open
        // workspace.
        QZYVInteraction::pushAnswer(QStringLiteral("Save changes"), QStringLiteral("Cancel"));
        e.window()->handleServerFetchedFile(path, {QStringLiteral("p")}, dv, *e.app->trellanCallback(), true, 0);
        // Same document, still without a path and still holding the unsaved parameter: it was
        // neither replaced nor saved on the way.
        QCOMPARE(e.app->activeDocument(), open);
        QVERIFY(e.app->activeDocument()->pathName().isEmpty());
        QVERIFY(e.doc().mainDocument()->globalParameterManager()->hasParameter(QStringLiteral("EDITED")));
        // The directives are deleted once they have been read for an opened workspace. Nothing was
        // opened, so the file has to remain.
        QVERIFY(QFile::exists(dv.directivesFile));
        QVERIFY(QZYVInteraction::unexpected().isEmpty());
    }
};

ZYV_TEST_MAIN(TestServerPublishing)
#include "tst_serverpublishing.moc"
