/*
 * Builds package archives, hands them to QZYVPackageInstaller, and checks both the error text and
 * what is on disk afterwards. writePackage makes an archive whose manifest agrees with its
 * contents unless a test passes another hash, and declareSizes can then patch the sizes it
 * declares. One temporary folder stores the archives and another receives the installs. init()
 * empties the second before each test row, so installedFiles() shows what that row left behind,
 * which must be nothing after a refused install.
 */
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
    // The hash covers the contents alone: the manifest holds the hash and so cannot be part of
    // what is hashed. A hash given by the caller is written as it stands.
    const QJsonObject manifest{{"name", id},
                               {"version", version},
                               {"transformers", QJsonArray{id + QStringLiteral(".Tool")}},
                               {"sha256", hash.isEmpty() ? QZYVPackageInstaller::contentHash(contents) : hash}};
    entries.append({QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson(), QString()});
    // For example acme.tools and 1.3.0 give acme.tools-1.3.0.zpkg.
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.zpkg").arg(id, version));
    QString error;
    // A failure is only logged, because QVERIFY returns no value and cannot stand in a function
    // that returns a string. The path comes back either way, and the caller's own checks then
    // fail.
    if (!ZYVArchive::create(path, entries, &error))
        qWarning("%s", qPrintable(error));
    return path;
}

// ZIP stores numbers low byte first: the bytes 50 4b 05 06 give 0x06054b50. The quint8 casts keep
// a byte above 0x7f from being sign-extended into the higher ones. at + 3 must lie inside the
// array.
quint32 littleEndian32(const QByteArray& bytes, qsizetype at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8 | quint32(quint8(bytes[at + 2])) << 16
        | quint32(quint8(bytes[at + 3])) << 24;
}

// Overwrites four bytes in place, so later offsets stay valid: 10 is stored as 0a 00 00 00.
void putLittleEndian32(QByteArray& bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

// Makes the archive's content entries (all but the manifest) declare `size` uncompressed bytes, in the
// central directory and in their local headers, as a crafted archive does; their bytes stay as they are.
bool declareSizes(const QString& path, quint32 size)
{
    // The bytes are patched in memory and written at the end, so a false from the checks before
    // that leaves the archive as it was.
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = file.readAll();
    // The fixed end record takes the last 22 bytes only when no archive comment follows; the
    // signature test below confirms it. A file shorter than 22 bytes gives a negative position.
    const qsizetype end = bytes.size() - 22; // the end record, without a comment
    if (end < 0 || littleEndian32(bytes, end) != 0x06054b50)
        return false;
    const int count = quint8(bytes[end + 10]) | quint8(bytes[end + 11]) << 8;
    // The end record holds the number of entries at offset 10 and the start of the central
    // directory at offset 16.
    qsizetype at = littleEndian32(bytes, end + 16);
    for (int i = 0; i < count; ++i) {
        if (littleEndian32(bytes, at) != 0x02014b50)
            return false;
        // Name, extra field and comment vary in length and follow the 46 fixed bytes, so all three
        // lengths are needed to reach the next entry.
        const int nameLength = quint8(bytes[at + 28]) | quint8(bytes[at + 29]) << 8;
        const int extraLength = quint8(bytes[at + 30]) | quint8(bytes[at + 31]) << 8;
        const int commentLength = quint8(bytes[at + 32]) | quint8(bytes[at + 33]) << 8;
        // The manifest keeps its true size, so a refusal comes from the contents' sizes.
        if (bytes.mid(at + 46, nameLength) != "manifest.json") {
            putLittleEndian32(bytes, at + 24, size);
            // The entry holds the position of its local header at offset 42, and that header
            // repeats the uncompressed size at offset 22. Both copies change, so they still agree
            // with each other.
            putLittleEndian32(bytes, littleEndian32(bytes, at + 42) + 22, size);
        }
        // An entry named data/0.bin with no extra field or comment takes 46 + 10 = 56 bytes.
        at += 46 + nameLength + extraLength + commentLength;
    }
    // readAll() left the position at the end; without the seek the patched copy would be appended
    // to the old bytes.
    return file.seek(0) && file.write(bytes) == bytes.size();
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

    // Lists the top level only, hidden names included, so a leftover working folder with a dotted
    // name would show up too.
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
        // Drops the dialogs recorded by earlier rows; removalOfUnknownPackageSaysSo counts on
        // finding exactly one.
        QZYVInteraction::clear();
        QDir(packages.path()).removeRecursively();
        // removeRecursively() deletes the folder itself as well, so it is made again before the
        // manager is pointed at it.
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
        // Exactly one name: the package folder is called after its id, and no working files remain
        // beside it.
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
        // 64 characters is the length of a SHA-256 in hex, so the hash has the right form and
        // fails on its value.
        QTest::newRow("wrong hash") << "ok.txt" << QString(64, QLatin1Char('0')) << "1.0" << "SHA-256";
        // An empty hash makes writePackage compute the right one, so the refusal has to come from
        // the entry's name.
        QTest::newRow("entry leaving the folder") << "../../escaped.txt" << "" << "1.0" << "refused";
        QTest::newRow("absolute entry") << "/tmp/escaped.txt" << "" << "1.0" << "refused";
        // The archive is written as 1.0 and asked for as 2.0.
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
        // From packages/acme.bad, the entry ../../escaped.txt leads to this place, next to the
        // packages folder, which installedFiles() does not list.
        QVERIFY(!QFile::exists(QDir(packages.path()).filePath(QStringLiteral("../escaped.txt"))));
    }

    // A refusal for what the manifest says names what it says (the names were left blank: "does not hold
    // the package  .").
    void manifestNamesAreSaid_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expectedVersion");
        QTest::addColumn<QString>("reason");
        const QString plain = QStringLiteral("; both must be plain names (letters, digits, \"_\", \".\" and \"-\", without \"..\").");
        // A blank expected version also blanks the id passed to install(), so the refusal rests on
        // the manifest's own names.
        QTest::newRow("climbing name") << "acme..bad" << ""
                                       << "cannot be installed: its manifest names the package \"acme..bad\", version \"1.0\"" + plain;
        QTest::newRow("blank name") << "" << "" << "cannot be installed: its manifest names the package \"\", version \"1.0\"" + plain;
        QTest::newRow("other version") << "acme.tools" << "2.0"
                                       << "does not hold the package acme.tools 2.0: it holds acme.tools 1.0.";
    }
    void manifestNamesAreSaid()
    {
        QFETCH(QString, id);
        QFETCH(QString, expectedVersion);
        QFETCH(QString, reason);
        const QString archive = writePackage(store.path(), id, QStringLiteral("1.0"), {{QStringLiteral("ok.txt"), "data"}});
        QString error;
        QVERIFY(!QZYVPackageInstaller::install(archive, expectedVersion.isEmpty() ? QString() : id, expectedVersion, error));
        // The whole message is compared. The two-argument arg() fills both places in one pass, so
        // a percent sign in the path is not taken for a placeholder.
        QCOMPARE(error, QStringLiteral("The package %1 %2").arg(archive, reason));
        QVERIFY(installedFiles().isEmpty());
    }

    // Archives that claim more than a package may hold are refused before anything is inflated, and one
    // whose entries inflate to more than they declare is damaged. Twenty entries of 200 MiB were all
    // inflated and held (4 GB) before the hash refused them.
    void bombsAreRefused_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<quint32>("declared");
        QTest::addColumn<QString>("reason");
        // Each entry stays under the limit for one entry, 268435456 bytes or 256 MiB, but 20 x 200
        // = 4000 MiB exceeds the total of 1024.
        QTest::newRow("20 entries of 200 MiB") << 20 << quint32(200u << 20) << "its contents are larger than 1024 MiB";
        // The reverse case: 300 MiB fits the total but not the limit for one entry.
        QTest::newRow("one entry of 300 MiB") << 1 << quint32(300u << 20) << "is larger than 268435456 bytes";
        // Three entries of 10 bytes pass both limits; the 4000 bytes really stored in each show
        // only while inflating.
        QTest::newRow("inflating past its size") << 3 << quint32(10) << "holds more than it says";
    }
    void bombsAreRefused()
    {
        QFETCH(int, entries);
        QFETCH(quint32, declared);
        QFETCH(QString, reason);
        QList<std::pair<QString, QByteArray>> contents;
        for (int i = 0; i < entries; ++i)
            contents.append({QStringLiteral("data/%1.bin").arg(i), QByteArray(4000, char('a' + i))});
        const QString archive = writePackage(store.path(), QStringLiteral("acme.bomb"), QStringLiteral("1.0"), contents);
        // Patched after writing, so the manifest still holds the right hash of the real bytes.
        QVERIFY(declareSizes(archive, declared));
        QString error;
        QVERIFY(!QZYVPackageInstaller::install(archive, QStringLiteral("acme.bomb"), QStringLiteral("1.0"), error));
        QVERIFY2(error.startsWith(QStringLiteral("The package %1 was refused: ").arg(archive)), qPrintable(error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QVERIFY(installedFiles().isEmpty());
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
        // An empty id joined to the packages folder would name that folder itself, with all
        // packages in it.
        QTest::newRow("empty") << "";
    }

    void removalOfUnknownPackageSaysSo()
    {
        QFETCH(QString, packageId);
        // A folder in the packages folder that no install made; it must survive each of these
        // calls.
        QDir().mkpath(packages.filePath(QStringLiteral("keep.me")));
        QString error;
        QVERIFY(!QZYVPackageInstaller::uninstall(packageId, nullptr, &error));
        QVERIFY(!error.isEmpty());
        // The failure is reported twice over: in the error string and as one recorded message of
        // kind "error".
        QCOMPARE(QZYVInteraction::records().size(), 1);
        QCOMPARE(QZYVInteraction::records().first().kind, QStringLiteral("error"));
        QVERIFY(QDir(packages.filePath(QStringLiteral("keep.me"))).exists());
    }
};

ZYV_TEST_MAIN(TestPackageInstaller)
#include "tst_packageinstaller.moc"
