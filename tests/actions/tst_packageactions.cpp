/*
 * Runs the package commands against a catalogue, a depot and a package folder made on disk, then
 * checks what the user would see: the page opened, the version installed, the error box. init()
 * puts acme.tools 1.2.0 back and unloads the catalogue, so a test has to write its own with
 * catalogue() before it makes an action. For an upgrade, depotArchive() builds a real archive and
 * returns the fields describing it, merged() adds the rest, and the install has to be over when
 * trigger() returns. Cache, package manager and interaction records are shared by the whole
 * process, hence the resetting.
 */
#include "zyvtest.h"
#include "zyvtestcatalogue.h"
#include "zyvtestfiles.h"

#include "actions/showpackagechangesaction.h"
#include "actions/upgradepackageaction.h"
#include "gallery/qzyvpackageinstaller.h"
#include "params/qzyvpackagemanager.h"
#include "server/cache.h"
#include "widgets/qzyvinteraction.h"
#include "widgets/qzyvopenurl.h"
#include "widgets/qzyvpelloxfetcher.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/zyvarchive.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

using zyv::pellox_rest_api::Cache;

// The package commands of the navigator: the change history on the package's web page, and the
// upgrade from the catalogue (checked download, build check, failures told).
class TestPackageActions : public QObject
{
    Q_OBJECT

    QTemporaryDir packages;
    // Archives are built here before they are copied to the depot. init() leaves this folder
    // alone, so later rows of upgrade() create the same file again.
    QTemporaryDir store;

    static QString depot() { return Cache::folder() + QStringLiteral("/depot"); }

    // Writes nothing but package.json, which is enough for installedVersion() to report the
    // package once the manager has reloaded. A failing QVERIFY returns from this helper only; its
    // caller carries on.
    void installManifest(const QString& id, const QString& version)
    {
        const QString folder = QDir(packages.path()).filePath(id);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(zyvtest::writeAll(folder + "/package.json",
                                  QJsonDocument(QJsonObject{{"name", id}, {"version", version}}).toJson()));
        QZYVPackageManager::instance()->reloadPackages();
    }

    // A package archive in the depot; its catalogue entry names it with its hash.
    QJsonObject depotArchive(const QString& id, const QString& version)
    {
        const QList<std::pair<QString, QByteArray>> contents{{QStringLiteral("README.txt"), QByteArray("tools")}};
        QList<ZYVArchive::Entry> entries;
        for (const auto& [name, data] : contents)
            entries.append({name, data, QString()});
        // This hash covers the content entries alone, as manifest.json joins the archive
        // afterwards and cannot contain its own hash. The sha256 returned at the end is another
        // one, taken over the bytes of the finished archive.
        const QJsonObject manifest{{"name", id}, {"version", version}, {"sha256", QZYVPackageInstaller::contentHash(contents)}};
        entries.append({QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson(), QString()});
        // For acme.tools and 1.3.0 this gives acme.tools-1.3.0.zpkg, the name used both in the
        // depot and in the entry's "file" field.
        const QString file = QStringLiteral("%1-%2.zpkg").arg(id, version);
        const QString path = QDir(store.path()).filePath(file);
        ZYVArchive::create(path, entries, nullptr);
        const QByteArray bytes = zyvtest::readAll(path);
        QDir().mkpath(depot());
        zyvtest::writeAll(QDir(depot()).filePath(file), bytes);
        return {{"file", file},
                {"sha256", QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())}};
    }

    static void catalogue(const QJsonArray& entries)
    {
        QVERIFY(QDir().mkpath(Cache::folder()));
        QVERIFY(zyvtest::writeAll(Cache::folder() + "/catalogue.json",
                                  QJsonDocument(QJsonObject{{"packages", entries}}).toJson()));
        Cache::enable();
        QVERIFY(Cache::loadCatalogue());
    }

    // Where both objects have a key, the value of b wins, because insert() replaces. The first
    // object is taken by value, so the caller's own stays unchanged.
    static QJsonObject merged(QJsonObject a, const QJsonObject& b)
    {
        for (auto it = b.begin(); it != b.end(); ++it)
            a.insert(it.key(), it.value());
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        zyvtest::loadCatalogue();
        QZYVPackageManager::instance()->setPackageFolders({packages.path()});
        QZYVPelloxFetcher::setPackageInstaller(&QZYVPackageInstaller::install);
    }

    // Qt Test calls this before each data row as well, so the second upgrade row starts from 1.2.0
    // again although the first one installed 1.3.0.
    void init()
    {
        QZYVInteraction::clear();
        QZYVClearOpenedUrls();
        // removeRecursively() deletes the folder itself too, so it is made again here. The depot
        // stays absent until depotArchive() creates it.
        QDir(packages.path()).removeRecursively();
        QDir().mkpath(packages.path());
        QDir(depot()).removeRecursively();
        installManifest(QStringLiteral("acme.tools"), QStringLiteral("1.2.0"));
        Cache::unloadCatalogue();
    }

    void showChangesOpensOnlyWebPages_data()
    {
        QTest::addColumn<QString>("helpUrl");
        QTest::addColumn<QString>("opened"); // empty: nothing opened
        QTest::newRow("https page") << "https://example.org/acme.tools" << "https://example.org/acme.tools#history";
        QTest::newRow("no page") << "" << "";
        // This row and the next hold well-formed URLs, so they have to be turned down for their
        // scheme and not for their syntax.
        QTest::newRow("a file") << "file:///etc/passwd" << "";
        QTest::newRow("mail is no page") << "mailto:a@example.org" << "";
    }

    void showChangesOpensOnlyWebPages()
    {
        QFETCH(QString, helpUrl);
        QFETCH(QString, opened);
        catalogue({QJsonObject{{"name", "acme.tools"}, {"version", "1.3.0"}, {"helpUrl", helpUrl}}});
        TLSuperDoc doc;
        ShowPackageChangesAction action(doc.mainDocument(), QStringLiteral("acme.tools"), nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("ShowPackageChangesAction"));
        QCOMPARE(action.text(), QStringLiteral("Show Changes"));
        action.trigger();
        const QList<QUrl> urls = QZYVOpenedUrls();
        // Comparing emptiness first ends the test when an expected page was not opened, so first()
        // below is not called on an empty list.
        QCOMPARE(urls.isEmpty(), opened.isEmpty());
        if (!opened.isEmpty())
            QCOMPARE(urls.first().toString(), opened);
    }

    void upgrade_data()
    {
        QTest::addColumn<int>("minimumBuild");
        QTest::addColumn<bool>("goodHash");
        QTest::addColumn<QString>("installed"); // the version afterwards
        QTest::addColumn<QString>("box");       // the error box's text; empty: none
        // The limit is inclusive: a package asking for exactly the running build installs, one
        // asking for a single build more is refused.
        QTest::newRow("the running build") << 26345 << true << "1.3.0" << "";
        QTest::newRow("one build higher") << 26346 << true << "1.2.0" << "ZYV Package requires build 26346.";
        QTest::newRow("download refused") << 0 << false << "1.2.0" << "Package 'acme.tools' could not be upgraded.";
    }

    void upgrade()
    {
        QFETCH(int, minimumBuild);
        QFETCH(bool, goodHash);
        QFETCH(QString, installed);
        QFETCH(QString, box);
        QJsonObject entry = merged(depotArchive(QStringLiteral("acme.tools"), QStringLiteral("1.3.0")),
                                   {{"name", "acme.tools"}, {"version", "1.3.0"}, {"minimumBuild", minimumBuild}});
        // The replacement keeps the 64 digits of a SHA-256 in hex, so the download is refused for
        // not matching.
        if (!goodHash)
            entry.insert("sha256", QString(64, QLatin1Char('0')));
        catalogue({entry});
        TLSuperDoc doc;
        UpgradePackageAction action(doc.mainDocument(), QStringLiteral("acme.tools"), nullptr);
        QCOMPARE(action.objectName(), QStringLiteral("UpgradePackageAction"));
        // The action is enabled in the refused rows too: build and hash are judged on the trigger,
        // not when the action is made.
        QVERIFY(action.isEnabled());
        action.trigger();
        QCOMPARE(QZYVPackageManager::instance()->installedVersion(QStringLiteral("acme.tools")), installed);
        const QList<QZYVInteractionRecord> records = QZYVInteraction::records();
        QCOMPARE(records.size(), box.isEmpty() ? 0 : 1);
        if (!box.isEmpty()) {
            QCOMPARE(records.first().text, box);
            QCOMPARE(records.first().title, QStringLiteral("Unable to download package"));
        }
    }

    void upgradeOfAPackageTheCatalogueLacksDoesNothing()
    {
        // An installed package without a catalogue entry is passed over silently, unlike a refused
        // upgrade, which raises a box.
        catalogue({QJsonObject{{"name", "other.pack"}, {"version", "2.0"}}});
        TLSuperDoc doc;
        UpgradePackageAction(doc.mainDocument(), QStringLiteral("acme.tools"), nullptr).trigger();
        QVERIFY(QZYVInteraction::records().isEmpty());
        QCOMPARE(QZYVPackageManager::instance()->installedVersion(QStringLiteral("acme.tools")), QStringLiteral("1.2.0"));
    }
};

ZYV_TEST_MAIN(TestPackageActions)
#include "tst_packageactions.moc"
