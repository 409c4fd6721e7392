#include "zyvtest.h"

#include "gallery/qzyvpackageinstaller.h"
#include "params/qzyvpackagemanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/zyvarchive.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// Writes a package archive holding the contents and a manifest whose hash covers them (or the given hash).
QString writePackage(const QString& folder, const QString& id, const QString& version,
                     const QList<std::pair<QString, QByteArray>>& contents, const QString& hash = QString())
{
    QList<ZYVArchive::Entry> entries;
    for (const auto& [name, data] : contents)
        entries.append({name, data, QString()});
    const QJsonObject manifest{{"name", id},
                               {"version", version},
                               {"transformers", QJsonArray{id + QStringLiteral(".Tool")}},
                               {"sha256", hash.isEmpty() ? QZYVPackageInstaller::contentHash(contents) : hash}};
    entries.append({QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson(), QString()});
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.zpkg").arg(id, version));
    QString error;
    if (!ZYVArchive::create(path, entries, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

} // namespace

// Installing packages from the local store: hash checked first, nothing written outside the package's
// folder, and removal of installed packages only.
class TestPackageInstaller : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir store;
    QTemporaryDir packages;

    QStringList installedFiles() const
    {
        QStringList files;
        const QDir root(packages.path());
        for (const QFileInfo& info : root.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            files << info.fileName();
        return files;
    }

private slots:
    void init()
    {
        QZYVInteraction::clear();
        QDir(packages.path()).removeRecursively();
        QDir().mkpath(packages.path());
        QZYVPackageManager::instance()->setPackageFolders({packages.path()});
    }

    void installsAndRemoves()
    {
        const QString archive = writePackage(store.path(), QStringLiteral("acme.tools"), QStringLiteral("1.3.0"),
                                             {{QStringLiteral("transformers/Tool.zqxj"), "{}"},
                                              {QStringLiteral("help/Tool.md"), "# Tool"}});
        QString error;
        QVERIFY2(QZYVPackageInstaller::install(archive, QStringLiteral("acme.tools"), QStringLiteral("1.3.0"), error),
                 qPrintable(error));
        QVERIFY(QZYVPackageManager::instance()->isInstalled(QStringLiteral("acme.tools")));
        QCOMPARE(QZYVPackageManager::instance()->installedVersion(QStringLiteral("acme.tools")), QStringLiteral("1.3.0"));
        QVERIFY(QFile::exists(packages.filePath(QStringLiteral("acme.tools/transformers/Tool.zqxj"))));
        QCOMPARE(installedFiles(), QStringList{"acme.tools"});

        QVERIFY(QZYVPackageInstaller::uninstall(QStringLiteral("acme.tools"), nullptr));
        QVERIFY(!QZYVPackageManager::instance()->isInstalled(QStringLiteral("acme.tools")));
        QVERIFY(installedFiles().isEmpty());
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("hash");
        QTest::addColumn<QString>("expectedVersion");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wrong hash") << "ok.txt" << QString(64, QLatin1Char('0')) << "1.0" << "SHA-256";
        QTest::newRow("entry leaving the folder") << "../../escaped.txt" << "" << "1.0" << "refused";
        QTest::newRow("absolute entry") << "/tmp/escaped.txt" << "" << "1.0" << "refused";
        QTest::newRow("other version than asked") << "ok.txt" << "" << "2.0" << "does not hold";
    }

    void refusals()
    {
        QFETCH(QString, entry);
        QFETCH(QString, hash);
        QFETCH(QString, expectedVersion);
        QFETCH(QString, reason);
        const QString archive = writePackage(store.path(), QStringLiteral("acme.bad"), QStringLiteral("1.0"),
                                             {{entry, "data"}}, hash);
        QString error;
        QVERIFY(!QZYVPackageInstaller::install(archive, QStringLiteral("acme.bad"), expectedVersion, error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(!QZYVPackageManager::instance()->isInstalled(QStringLiteral("acme.bad")));
        QVERIFY(installedFiles().isEmpty());
        QVERIFY(!QFile::exists(QDir(packages.path()).filePath(QStringLiteral("../escaped.txt"))));
    }

    // An archive whose hash is right but whose entry is a symbolic link (made outside, as a packer of
    // another system would): refused before anything is written.
    void symbolicLinkEntryIsRefused()
    {
        QString error;
        QVERIFY(!QZYVPackageInstaller::install(zyvtest::dataDir() + QStringLiteral("/fixtures/symlink-entry.zpkg"),
                                               QStringLiteral("acme.bad"), QStringLiteral("1.0"), error));
        QVERIFY2(error.contains(QStringLiteral("symbolic link")), qPrintable(error));
        QVERIFY(!QZYVPackageManager::instance()->isInstalled(QStringLiteral("acme.bad")));
        QVERIFY(installedFiles().isEmpty());
    }

    void removalOfUnknownPackageSaysSo_data()
    {
        QTest::addColumn<QString>("packageId");
        QTest::newRow("not installed") << "acme.none";
        QTest::newRow("climbing") << "../other";
        QTest::newRow("empty") << "";
    }

    void removalOfUnknownPackageSaysSo()
    {
        QFETCH(QString, packageId);
        QDir().mkpath(packages.filePath(QStringLiteral("keep.me")));
        QString error;
        QVERIFY(!QZYVPackageInstaller::uninstall(packageId, nullptr, &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().kind, QStringLiteral("error"));
        QVERIFY(QDir(packages.filePath(QStringLiteral("keep.me"))).exists());
    }
};

ZYV_TEST_MAIN(TestPackageInstaller)
#include "tst_packageinstaller.moc"
