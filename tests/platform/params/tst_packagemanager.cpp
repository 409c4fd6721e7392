/*
 * Runs the package manager against manifests written into a temporary folder and a catalogue
 * written into the cache folder. initTestCase installs the packages once and points the shared
 * instance at them, so the later slots read the same state. Qt Test calls slots in declaration
 * order, which matters here: compatibility() expects no update for acme.tools, so it has to come
 * before newerVersionsFromPellox() supplies one.
 */
#include "zyvtest.h"

#include "params/qzyvpackagemanager.h"
#include "server/cache.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

// Installed packages read from their manifests; newer versions from the Pellox catalogue.
class TestPackageManager : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir folder_;

    // The QFile destructor closes the file on return, so the manifest is completely written before
    // the manager is told to read the folder.
    void install(const QString& id, const QByteArray& manifest)
    {
        QDir().mkpath(folder_.filePath(id));
        QFile file(folder_.filePath(id + QStringLiteral("/package.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(manifest);
    }

    // Truncate drops what an earlier catalogue left behind, as a longer old text would otherwise
    // leave its tail after the new one.
    void writePellox(const QByteArray& catalogue)
    {
        QDir().mkpath(zyv::pellox_rest_api::Cache::folder());
        QFile file(zyv::pellox_rest_api::Cache::folder() + QStringLiteral("/catalogue.json"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(catalogue);
        // Closing flushes the buffered bytes, so the catalogue is complete on disk when the cache
        // is switched on.
        file.close();
        zyv::pellox_rest_api::Cache::enable();
    }

private slots:
    void initTestCase()
    {
        install(QStringLiteral("acme.tools"),
                R"({"name": "acme.tools", "version": "1.2.0", "title": "Acme Tools",
                    "transformers": ["acme.tools.Roads"], "formats": ["ACME"],
                    "help": {"acme.tools.Roads": "## Roads\nhelp"}})");
        install(
            QStringLiteral("old.pack"),
            R"({"name": "old.pack", "version": "2.0", "unsupportedFromBuild": 26000, "transformers": ["old.pack.X"]})");
        // Cut-off JSON, and below it valid JSON without a name: neither may show up among the
        // installed packages or keep the good ones from loading.
        install(QStringLiteral("broken"), "{\"name\": ");
        install(QStringLiteral("nameless"), R"({"version": "1"})");
        // The spy must exist before the folders are set, since it counts only later signals. One
        // signal is expected for the whole folder, not one per manifest.
        QSignalSpy changed(QZYVPackageManager::instance(), &QZYVPackageManager::packagesChanged);
        QZYVPackageManager::instance()->setPackageFolders({folder_.path()});
        QCOMPARE(changed.count(), 1);
    }

    void readsInstalledPackages()
    {
        QZYVPackageManager* packages = QZYVPackageManager::instance();
        QCOMPARE(packages->installedPackages(), (QStringList{"acme.tools", "old.pack"}));
        QVERIFY(packages->isPackageTransformer(QStringLiteral("acme.tools.Roads")));
        // ACME is listed under formats in the manifest, so it must not pass as a transformer.
        QVERIFY(!packages->isPackageTransformer(QStringLiteral("ACME")));
        QVERIFY(packages->isPackageResource(QStringLiteral("ACME"), QZYVPackageManager::FormatResource));
        QVERIFY(!packages->isPackageResource(QStringLiteral("ACME"), 7));
        const auto info =
            packages->packageInfo(QStringLiteral("acme.tools.Roads"), QZYVPackageManager::TransformerResource);
        QCOMPARE(info.packageName(), QStringLiteral("acme.tools"));
        QCOMPARE(info.title, QStringLiteral("Acme Tools"));
        QCOMPARE(packages->markDownHelpText(QStringLiteral("acme.tools.Roads"), 0, QString()),
                 QStringLiteral("## Roads\nhelp"));
        QCOMPARE(packages->installedVersion(QStringLiteral("acme.tools")), QStringLiteral("1.2.0"));
        // A package whose manifest cannot be parsed gives an empty version.
        QVERIFY(packages->installedVersion(QStringLiteral("broken")).isEmpty());
    }

    void compatibility()
    {
        QZYVPackageManager* packages = QZYVPackageManager::instance();
        QVERIFY(packages->incompatibleInstalled(QStringLiteral("old.pack")));
        QCOMPARE(packages->incompatibleFromBuild(QStringLiteral("old.pack")), 26000);
        QVERIFY(!packages->incompatibleInstalled(QStringLiteral("acme.tools")));
        QVERIFY(!packages->updateAvailable(QStringLiteral("acme.tools")));
        QCOMPARE(packages->currentVersion(QStringLiteral("acme.tools")), QStringLiteral("1.2.0"));
    }

    void newerVersionsFromPellox()
    {
        // Version parts must compare as numbers: 1.10.0 is newer than the installed 1.2.0 because
        // 10 > 2, while a text comparison would put it first. The entry 2.0.0 carries a buildLimit
        // and must be passed over, so 1.10.0 is the expected result.
        writePellox(R"({"packages": [{"name": "acme.tools", "version": "1.10.0"},
                                     {"name": "acme.tools", "version": "2.0.0", "buildLimit": 26000},
                                     {"name": "other", "version": "9"}]})");
        QZYVPackageManager* packages = QZYVPackageManager::instance();
        QVERIFY(packages->updateAvailable(QStringLiteral("acme.tools")));
        QCOMPARE(packages->currentVersion(QStringLiteral("acme.tools")), QStringLiteral("1.10.0"));
        // The catalogue offers this package, but it is not installed, so there is nothing to
        // update.
        QVERIFY(!packages->updateAvailable(QStringLiteral("other")));
        // Undoes the enable() in writePellox(), as the cache switch is not tied to this object.
        zyv::pellox_rest_api::Cache::disable();
    }
};

ZYV_TEST_MAIN(TestPackageManager)
#include "tst_packagemanager.moc"
