/*
 * Tests how transformers and packages offered by a catalogue are downloaded, checked, installed
 * and remembered. Each test puts files in a depot folder below the cache folder, describes them in
 * catalogue.json through writeCatalogue(), and then asks one shared TLApp, or a document loading a
 * workspace, for a component. Results are read from the installed files, the transformer and
 * package managers, the recorded message boxes and the captured log. Since the application and the
 * managers live through the whole run, init() resets their state before every test and row.
 */
#include "zyvtest.h"
#include "zyvtestfiles.h"

#include "appfixture.h"

#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "gallery/qzyvpackageinstaller.h"
#include "gallery/qzyvtgnotifier.h"
#include "log/qzyvlogmanager.h"
#include "log/qzyvlogmessage.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvpelloxfetcher.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/zyvarchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>

using zyv::pellox_rest_api::Cache;

namespace {

// Smallest definition the tests need: one transformer with an input and an output port. The name
// fills both the title and the TRANSFORMER_BEGIN line, so remoteDefinition("acme.Cleaner", 1)
// gives "TRANSFORMER_BEGIN acme.Cleaner" followed by "VERSION 1".
QByteArray remoteDefinition(const QString& name, int version)
{
    return QStringLiteral("ZQX0001\n#! TITLE=\"%1\"\n\n# TRANSFORMER_BEGIN %1\nVERSION %2\nINPUT_PORT INPUT\n"
                          "OUTPUT_PORT OUTPUT\n# TRANSFORMER_END\n")
        .arg(name)
        .arg(version)
        .toUtf8();
}

// Lower-case hexadecimal, 64 characters, the form in which catalogue entries carry their checksum.
QString sha256Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A file that cannot be opened gives an empty array, so comparing the result with expected
// non-empty bytes also fails when the file is missing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A package archive holding one transformer definition.
QByteArray remotePackageArchive(const QString& folder, const QString& id, const QString& version, const QString& transformer)
{
    const QList<std::pair<QString, QByteArray>> contents{
        {QStringLiteral("transformers/%1.zqx").arg(transformer), remoteDefinition(transformer, 1)}};
    QList<ZYVArchive::Entry> entries;
    for (const auto& [name, data] : contents)
        entries.append({name, data, QString()});
    // The manifest carries the hash of the contents, so it is built from them first and joins the
    // entries only afterwards; it cannot be part of what it hashes.
    const QJsonObject manifest{{"name", id},
                               {"version", version},
                               {"transformers", QJsonArray{transformer}},
                               {"sha256", QZYVPackageInstaller::contentHash(contents)}};
    entries.append({QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson(), QString()});
    // The archive stays in the folder under this name, for example acme.tools-1.3.0.zpkg.
    // packageTransformerUpdates() relies on the name to install the file directly, while other
    // callers use only the returned bytes.
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.zpkg").arg(id, version));
    ZYVArchive::create(path, entries, nullptr);
    return fileBytes(path);
}

} // namespace

// Components from the catalogue: what is downloaded and when, what is refused, and what is remembered.
class TestRemoteComponents : public QObject
{
    Q_OBJECT

    std::unique_ptr<TLApp> app;
    // The only package folder the package manager is given, so installed packages land here and
    // vanish with the test object.
    QTemporaryDir packages;
    // Entries gathered by a test for the two lists of the catalogue. They have no effect until
    // writeCatalogue() is called.
    QJsonArray transformers;
    QJsonArray packageEntries;

    QString depot() const { return Cache::folder() + QStringLiteral("/depot"); }

    // Puts the bytes in the depot and answers a catalogue entry naming them.
    QJsonObject depotEntry(const QString& file, const QByteArray& bytes)
    {
        QDir().mkpath(depot());
        zyvtest::writeAll(QDir(depot()).filePath(file), bytes);
        return {{"file", file}, {"sha256", sha256Of(bytes)}};
    }

    // Call this after all entries are appended. The file is written before the cache is enabled,
    // so the catalogue is already in place when the cache starts using it.
    void writeCatalogue()
    {
        const QJsonObject catalogue{{"transformers", transformers}, {"packages", packageEntries}};
        QVERIFY(zyvtest::writeAll(Cache::folder() + QStringLiteral("/catalogue.json"), QJsonDocument(catalogue).toJson()));
        Cache::enable();
        QVERIFY(Cache::instance_);
    }

    // Keys of b win over equal keys of a. The "wrong hash" row depends on this: its sha256
    // replaces the correct one from depotEntry(). The first argument is a copy, so the caller's
    // object stays as it was.
    static QJsonObject merged(QJsonObject a, const QJsonObject& b)
    {
        for (auto it = b.begin(); it != b.end(); ++it)
            a.insert(it.key(), it.value());
        return a;
    }

    // Single transformers are installed here, acme.Cleaner as Cleaner.zqx; packages go to the
    // packages folder instead.
    QString pelloxFolder() const { return QZYVPelloxFetcher::transformerFolder(); }

    QStringList logged;

    // Counts the captured lines containing the text, case-sensitively, since init() last cleared
    // them. Flushing first brings in messages that are still pending. The count only grows within
    // a test, so comparing two counts shows whether something new was logged.
    int logLinesContaining(const QString& text)
    {
        QZYVLogManager::instance()->flush();
        return int(logged.filter(text).size());
    }

private slots:
    // What is set up here holds for the whole run. Connecting in init() instead would add one more
    // connection per row, and each message would then be captured several times.
    void initTestCase()
    {
        app = appfixture::appWith();
        connect(QZYVLogManager::instance(), &QZYVLogManager::messageLogged, this,
                [this](const QZYVLogMessage& message) { logged.append(message.text); });
        // The fetcher does not know the installer itself; it is handed the function that unpacks a
        // package, and this must happen before the first package request.
        QZYVPelloxFetcher::setPackageInstaller(&QZYVPackageInstaller::install);
    }

    void init()
    {
        QZYVInteraction::clear();
        // Flush before clearing, or messages still pending from the previous test would arrive
        // later and be counted in this one.
        QZYVLogManager::instance()->flush();
        logged.clear();
        // A remembered failure suppresses another attempt, so one left by an earlier test would
        // change the outcome of the same request here.
        app->failedPackages().clear();
        // The folder is emptied by removing and recreating it, because the package manager is
        // pointed at it again just below.
        QDir(packages.path()).removeRecursively();
        QDir().mkpath(packages.path());
        QZYVPackageManager::instance()->setPackageFolders({packages.path()});
        // Not recreated: localTransformersAreNeverReplaced() takes the absence of this folder as
        // proof that nothing was installed.
        QDir(pelloxFolder()).removeRecursively();
        QDir(depot()).removeRecursively();
        transformers = {};
        packageEntries = {};
        // Comes last, when the folders are already empty, so that acme.Cleaner from a previous row
        // is forgotten and has to be fetched again.
        TransformerMgr::instance().reloadTransformers();
    }

    // Qt Test builds this table before init() runs for the first row, and init() then removes the
    // depot. What survives of depotEntry() is the returned object with the file name and checksum.
    void transformerDownloads_data()
    {
        QTest::addColumn<QJsonObject>("entry"); // besides name and version
        QTest::addColumn<bool>("obtained");
        QTest::addColumn<QString>("message"); // logged or shown; empty: none
        const QByteArray good = remoteDefinition(QStringLiteral("acme.Cleaner"), 1);
        QTest::newRow("checked download") << depotEntry("Cleaner.zqx", good) << true << "";
        // This row and the next pin the boundary: the running build is 26345, so a minimum of
        // 26345 is accepted and 26346 is refused.
        QTest::newRow("exactly the running build")
            << merged(depotEntry("Cleaner.zqx", good), {{"minimumBuild", 26345}}) << true << "";
        QTest::newRow("newer build needed")
            << merged(depotEntry("Cleaner.zqx", good), {{"minimumBuild", 26346}}) << false << "Transformer requires build 26346.";
        const QString refused = QStringLiteral("The download of 'acme.Cleaner' was refused: its checksum does not match the catalogue.");
        QTest::newRow("wrong hash")
            << merged(depotEntry("Cleaner.zqx", good), {{"sha256", QString(64, QLatin1Char('a'))}}) << false << refused;
        // A missing checksum is treated like a wrong one, with the same message; an entry cannot
        // opt out of the check.
        QTest::newRow("no hash") << QJsonObject{{"file", "Cleaner.zqx"}} << false << refused;
        QTest::newRow("no file") << QJsonObject{{"sha256", sha256Of(good)}} << false << "names no file of the depot";
        // The checksum is correct here and in the next row, so the refusal comes from the path
        // alone. The message differs from that of a plain name whose file is missing, which shows
        // that the name is judged before the file is looked for.
        QTest::newRow("file climbing out")
            << QJsonObject{{"file", "../Cleaner.zqx"}, {"sha256", sha256Of(good)}} << false << "names no file of the depot";
        QTest::newRow("absolute file")
            << QJsonObject{{"file", "/etc/passwd"}, {"sha256", sha256Of(good)}} << false << "names no file of the depot";
        QTest::newRow("missing depot file")
            << QJsonObject{{"file", "gone.zqx"}, {"sha256", sha256Of(good)}} << false << "is not in the depot";
    }

    void transformerDownloads()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, obtained);
        QFETCH(QString, message);
        // The rows wrote their depot files when the table was built; a fresh depot needs them again.
        const QByteArray good = remoteDefinition(QStringLiteral("acme.Cleaner"), 1);
        depotEntry(QStringLiteral("Cleaner.zqx"), good);
        transformers.append(merged(entry, {{"name", "acme.Cleaner"}, {"version", 1}}));
        writeCatalogue();
        // The spy must exist before the load, since it records only signals emitted after its
        // construction.
        QSignalSpy downloaded(QZYVTgNotifier::instance(), &QZYVTgNotifier::zyvPelloxTransformerDownloaded);

        const TransformerCfg* cfg = app->loadRemoteTransformer(QStringLiteral("acme.Cleaner"), -1, false);
        QCOMPARE(cfg != nullptr, obtained);
        QCOMPARE(downloaded.size(), obtained ? 1 : 0);
        const QString installed = QDir(pelloxFolder()).filePath(QStringLiteral("Cleaner.zqx"));
        if (obtained) {
            QVERIFY(cfg->isRemote());
            QCOMPARE(fileBytes(installed), good);
            // Known to the catalogue after a restart too, still as a catalogue transformer.
            TransformerMgr::instance().reloadTransformers();
            // Looked up afresh after the reload, so it is the file in the transformer folder, and
            // not the earlier result, that makes the transformer known and remote.
            const TransformerCfg* again = TransformerMgr::instance().getTransformer(QStringLiteral("acme.Cleaner"), -1);
            QVERIFY(again && again->isRemote());
        } else {
            QVERIFY(!QFile::exists(installed));
            // A message box must match the text exactly, a log line only has to contain it. Rows
            // with an empty message, which any line would contain, are the obtained ones and never
            // reach this branch.
            const bool shown = !QZYVInteraction::records().isEmpty()
                && QZYVInteraction::records().first().text == message;
            QVERIFY2(shown || logLinesContaining(message) > 0, qPrintable(message));
        }
    }

    // Opening a workspace that uses a catalogue transformer not installed yet fetches it through the
    // controller (each transformer once, however many nodes use it); a configuration of the catalogue
    // counts as remote, none does not.
    void aWorkspaceFetchesMissingTransformersWhenItOpens()
    {
        const QByteArray good = remoteDefinition(QStringLiteral("acme.Cleaner"), 1);
        transformers.append(merged(depotEntry("Cleaner.zqx", good), {{"name", "acme.Cleaner"}, {"version", 1}}));
        writeCatalogue();
        QByteArray text;
        {
            // This document has no controller, so adding the unknown transformer twice downloads
            // nothing. Only the text leaves the scope; the document is gone before the workspace
            // is opened.
            TLSuperDoc written;
            written.mainDocument()->addTransformer(QStringLiteral("acme.Cleaner"), QStringLiteral("First"));
            written.mainDocument()->addTransformer(QStringLiteral("acme.Cleaner"), QStringLiteral("Second"));
            text = WorkspaceSaver::workspaceText(&written);
        }
        // Guards the premise: if the transformer were already known, the download count below
        // would prove nothing.
        QVERIFY(!TransformerMgr::instance().getTransformer(QStringLiteral("acme.Cleaner"), -1));
        QSignalSpy downloaded(QZYVTgNotifier::instance(), &QZYVTgNotifier::zyvPelloxTransformerDownloaded);
        DocumentController controller;
        // The document is given the controller, and through it the loader can fetch what is
        // missing.
        TLSuperDoc opened(&controller);
        WorkspaceLoader(&opened, QStringLiteral("cleaner.zqw")).loadFromBuffer(text);
        // Two nodes, First and Second, but a single download: the second finds the transformer
        // already installed.
        QCOMPARE(downloaded.size(), 1);
        const QList<TLTransformerNode*> nodes = opened.mainDocument()->transformerNodes();
        QCOMPARE(nodes.size(), 2);
        for (const TLTransformerNode* node : nodes) {
            QVERIFY(controller.isRemoteTransformer(node->transformerCfg()));
            QVERIFY(node->transformerCfg()->isAvailable());
        }
        QVERIFY(QFile::exists(QDir(pelloxFolder()).filePath(QStringLiteral("Cleaner.zqx"))));
        QVERIFY(!controller.isRemoteTransformer(nullptr));
        const TransformerCfg* local = TransformerMgr::instance().getTransformer(QStringLiteral("AttributeCreator"), -1);
        QVERIFY(local && !controller.isRemoteTransformer(local));
    }

    // The catalogue offers version 9 and the call even asks for a package update, yet the local
    // transformer must win.
    void localTransformersAreNeverReplaced()
    {
        transformers.append(merged(depotEntry("AttributeCreator.zqx", remoteDefinition(QStringLiteral("AttributeCreator"), 9)),
                                   {{"name", "AttributeCreator"}, {"version", 9}}));
        writeCatalogue();
        const TransformerCfg* local = TransformerMgr::instance().getTransformer(QStringLiteral("AttributeCreator"), -1);
        QVERIFY(local && !local->isRemote());
        // Compares pointers, so the very same configuration object has to come back, not an equal
        // one loaded anew.
        QCOMPARE(app->loadRemoteTransformer(QStringLiteral("AttributeCreator"), -1, true), local);
        QVERIFY(!QDir(pelloxFolder()).exists());
    }

    // The steps build on each other: the record of failures and the count of message boxes carry
    // over from one request to the next, so their order matters.
    void packageRequests()
    {
        QTemporaryDir store;
        packageEntries.append(merged(depotEntry("acme.tools-1.3.0.zpkg",
                                                remotePackageArchive(store.path(), "acme.tools", "1.3.0", "acme.tools.Tool")),
                                     {{"name", "acme.tools"}, {"version", "1.3.0"}}));
        // This entry names neither file nor checksum. The build error expected below therefore
        // also shows that the build is checked before the download is attempted.
        packageEntries.append(QJsonObject{{"name", "acme.future"}, {"version", "2.0"}, {"minimumBuild", 26346}});
        writeCatalogue();

        // Not in the catalogue: the failure is told, and remembered until the record is emptied.
        QString error;
        QVERIFY(!app->downloadAndInstallPackage(QStringLiteral("acme.none"), QStringLiteral("1.0"), error));
        QCOMPARE(error, QStringLiteral("Package named acme.none (version 1.0) was not found on ZYV Pellox"));
        // Failures are recorded under name and version joined by a hyphen, with the error text as
        // the value.
        QCOMPARE(app->failedPackages().value(QStringLiteral("acme.none-1.0")), error);

        // Needs a newer build: one box, and none when asked again before the record is emptied.
        QVERIFY(!app->downloadAndInstallPackage(QStringLiteral("acme.future"), QStringLiteral("2.0"), error));
        QCOMPARE(error, QStringLiteral("Package used by workspace requires build 26346 or newer"));
        // One box in total, so the request for acme.none before it opened none; that failure is
        // reported through the error text alone.
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().title, QStringLiteral("Unable to download package"));
        QCOMPARE(QZYVInteraction::records().first().text, QStringLiteral("Package used by workspace requires build 26346."));
        // Emptied so that the next comparison proves the repeated request fills in the error
        // again, although it shows no box.
        error.clear();
        QVERIFY(!app->downloadAndInstallPackage(QStringLiteral("acme.future"), QStringLiteral("2.0"), error));
        QCOMPARE(error, QStringLiteral("Package used by workspace requires build 26346 or newer"));
        QCOMPARE(QZYVInteraction::records().size(), 1);
        app->failedPackages().clear();
        // With the record emptied, the same request counts as new and the box appears a second
        // time.
        QVERIFY(!app->downloadAndInstallPackage(QStringLiteral("acme.future"), QStringLiteral("2.0"), error));
        QCOMPARE(QZYVInteraction::records().size(), 2);

        // Found and checked: installed; asked again (also as "-1", the current version), nothing is fetched.
        QVERIFY2(app->downloadAndInstallPackage(QStringLiteral("acme.tools"), QStringLiteral("1.3.0"), error),
                 qPrintable(error));
        QCOMPARE(QZYVPackageManager::instance()->installedVersion(QStringLiteral("acme.tools")), QStringLiteral("1.3.0"));
        // With the depot gone, any further download would fail, so the two successes below can
        // only come from the installed package.
        QDir(depot()).removeRecursively();
        QVERIFY(app->downloadAndInstallPackage(QStringLiteral("acme.tools"), QStringLiteral("1.3.0"), error));
        QVERIFY(app->downloadAndInstallPackage(QStringLiteral("acme.tools"), QStringLiteral("-1"), error));
    }

    void packageArchiveWithWrongHashIsNotInstalled()
    {
        QTemporaryDir store;
        QJsonObject entry = depotEntry("acme.tools-1.3.0.zpkg",
                                       remotePackageArchive(store.path(), "acme.tools", "1.3.0", "acme.tools.Tool"));
        // The archive itself is intact and only the catalogue's checksum is wrong, so nothing but
        // the checksum comparison can stop the installation.
        entry.insert("sha256", sha256Of(QByteArray("something else")));
        packageEntries.append(merged(entry, {{"name", "acme.tools"}, {"version", "1.3.0"}}));
        writeCatalogue();
        QString error;
        QVERIFY(!app->downloadAndInstallPackage(QStringLiteral("acme.tools"), QStringLiteral("1.3.0"), error));
        // The caller gets this general text; the actual reason, the refused checksum, is found
        // only in the log.
        QCOMPARE(error, QStringLiteral("Package acme.tools (version: 1.3.0) download or install failed"));
        QVERIFY(logLinesContaining(QStringLiteral("The download of 'acme.tools' was refused")) > 0);
        // Hidden entries are included so that a leftover temporary file or folder would be noticed
        // too.
        QVERIFY(QDir(packages.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    }

    // A transformer of an installed package: updated only when asked to look for a newer package, and a
    // failed update keeps (and remembers) what is installed.
    void packageTransformerUpdates_data()
    {
        QTest::addColumn<bool>("checkPackageUpdate");
        QTest::addColumn<bool>("updateIntact");
        QTest::addColumn<QString>("versionAfter");
        // The "not asked" row has an intact newer package on offer and still stays at 1.3.0, so
        // the flag alone decides whether an update is tried.
        QTest::newRow("not asked") << false << true << "1.3.0";
        QTest::newRow("asked, newer package") << true << true << "1.4.0";
        QTest::newRow("asked, download refused") << true << false << "1.3.0";
    }

    void packageTransformerUpdates()
    {
        QFETCH(bool, checkPackageUpdate);
        QFETCH(bool, updateIntact);
        QFETCH(QString, versionAfter);
        QTemporaryDir store;
        // 1.3.0 is installed and its transformer loaded as a catalogue transformer.
        const QString archive = QDir(store.path()).filePath(QStringLiteral("acme.tools-1.3.0.zpkg"));
        // Called for the file it leaves in the store folder, at the path built above; the returned
        // bytes are not needed.
        remotePackageArchive(store.path(), "acme.tools", "1.3.0", "acme.tools.Tool");
        QString error;
        QVERIFY2(QZYVPackageInstaller::install(archive, QString(), QString(), error), qPrintable(error));
        // Loads the transformer from the package's own folder, packages/acme.tools. The check that
        // follows confirms that one loaded from there counts as remote, unlike AttributeCreator in
        // the other tests.
        TransformerMgr::instance().loadTransformersFromSubdirs(QDir(packages.path()).filePath(QStringLiteral("acme.tools")));
        const TransformerCfg* installed = TransformerMgr::instance().getTransformer(QStringLiteral("acme.tools.Tool"), -1);
        QVERIFY(installed && installed->isRemote());

        // The catalogue offers the transformer in package version 1.4.0.
        QJsonObject entry = depotEntry("acme.tools-1.4.0.zpkg",
                                       remotePackageArchive(store.path(), "acme.tools", "1.4.0", "acme.tools.Tool"));
        if (!updateIntact)
            entry.insert("sha256", sha256Of(QByteArray("tampered")));
        // The two package keys tie the transformer to its package, so the file to fetch is the
        // .zpkg archive. The transformer's own version is 1 in both packages; only the package
        // version, 1.3.0 against 1.4.0, marks the offer as newer.
        transformers.append(merged(entry, {{"name", "acme.tools.Tool"},
                                           {"version", 1},
                                           {"packageId", "acme.tools"},
                                           {"packageVersion", "1.4.0"}}));
        writeCatalogue();

        const TransformerCfg* cfg = app->loadRemoteTransformer(QStringLiteral("acme.tools.Tool"), -1, checkPackageUpdate);
        // Holds in all three rows: even a refused update must still give a usable transformer.
        QVERIFY(cfg);
        QCOMPARE(cfg->getName(), QStringLiteral("acme.tools.Tool"));
        QCOMPARE(QZYVPackageManager::instance()->installedVersion(QStringLiteral("acme.tools")), versionAfter);
        if (!updateIntact) {
            QCOMPARE(logLinesContaining(QStringLiteral("There was an error downloading the latest version of "
                                                       "acme.tools.Tool.  Using already downloaded version instead.")),
                     1);
            // The failure is recorded under the version that was attempted, 1.4.0, not the 1.3.0
            // that stays installed.
            QVERIFY(app->failedPackages().contains(QStringLiteral("acme.tools-1.4.0")));
            // Asked again before the record is emptied: the installed one, without another attempt.
            const int refusals = logLinesContaining(QStringLiteral("was refused"));
            QVERIFY(app->loadRemoteTransformer(QStringLiteral("acme.tools.Tool"), -1, true));
            QCOMPARE(logLinesContaining(QStringLiteral("was refused")), refusals);
        }
    }
};

ZYV_TEST_MAIN(TestRemoteComponents)
#include "tst_remotecomponents.moc"
