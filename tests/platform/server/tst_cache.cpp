/*
 * Exercises Cache, whose static methods keep documents on disk by type and name, in the folder
 * that ZYV_CACHE_DIR leads to. The cache has to be enabled before store() and lookup() work, and
 * both report a refusal or a miss by returning false. init() gives each test an empty temporary
 * folder and a disabled cache, so no test finds another's entries. Documents go in through
 * store(), and what lookup() brings back is compared with the original, also after the files were
 * damaged by hand.
 */
#include "zyvtest.h"

#include "server/cache.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

using zyv::pellox_rest_api::Cache;

namespace {

// Gives an equal document for an equal name, so a test can build the expected value anew instead
// of keeping the one it stored.
Cache::Document transformer(const QString& name)
{
    Cache::Document document;
    document.type = Cache::kTransformerDocument;
    document.name = name;
    document.version = QStringLiteral("3");
    document.minimumBuild = 26000;
    document.inPackage = true;
    document.packageName = QStringLiteral("acme.tools");
    document.packageVersion = QStringLiteral("1.2.0");
    document.transformerIdentity = QStringLiteral("acme.tools.") + name;
    // The depot fields: whatever a download later checks must come back from the cache unchanged.
    document.file = name + QStringLiteral(".zqx");
    // A SHA-256 has 64 hexadecimal digits. No file with this hash is needed, since the cache only
    // has to carry the text.
    document.sha256 = QString(64, QLatin1Char('a'));
    return document;
}

} // namespace

class TestCache : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> cacheDir_;

private slots:
    void init()
    {
        // Assigning a new folder also deletes the previous test's folder with all its entries.
        cacheDir_ = std::make_unique<QTemporaryDir>();
        qputenv("ZYV_CACHE_DIR", cacheDir_->path().toLocal8Bit());
        // Whether the cache is on is a setting of the whole process, so it is put back here even
        // if the last test left it on.
        Cache::disable();
    }

    void cleanup()
    {
        Cache::disable();
        qunsetenv("ZYV_CACHE_DIR");
    }

    void offUntilEnabled()
    {
        QVERIFY(!Cache::isEnabled());
        QVERIFY(!Cache::store(transformer(QStringLiteral("Widget"))));
        // A refused store must not create the folder either.
        QVERIFY(!QFileInfo::exists(Cache::folder()));

        Cache::enable();
        QVERIFY(Cache::isEnabled());
        QVERIFY(Cache::store(transformer(QStringLiteral("Widget"))));
        Cache::Document found;
        QVERIFY(Cache::lookup(Cache::kTransformerDocument, QStringLiteral("Widget"), found));
        QCOMPARE(found, transformer(QStringLiteral("Widget")));

        // Disabled again: kept on disk, but not answered.
        Cache::disable();
        Cache::Document untouched;
        // This value is a marker: lookup() has to leave its output argument alone when it finds
        // nothing.
        untouched.name = QStringLiteral("before");
        QVERIFY(!Cache::lookup(Cache::kTransformerDocument, QStringLiteral("Widget"), untouched));
        QCOMPARE(untouched.name, QStringLiteral("before"));
        Cache::enable();
        // Found without a second store(), so disabling has not deleted the entry.
        QVERIFY(Cache::lookup(Cache::kTransformerDocument, QStringLiteral("Widget"), found));
    }

    void typesAndNamesAreSeparateEntries()
    {
        Cache::enable();
        Cache::Document format;
        format.type = Cache::kFormatDocument;
        format.name = QStringLiteral("Widget");
        format.minimumBuild = 25000;
        format.file = QStringLiteral("widget.zds");
        format.sha256 = QString(64, QLatin1Char('0'));
        QVERIFY(Cache::store(transformer(QStringLiteral("Widget"))));
        QVERIFY(Cache::store(format));
        Cache::Document found;
        QVERIFY(Cache::lookup(Cache::kFormatDocument, QStringLiteral("Widget"), found));
        QCOMPARE(found, format);
        QVERIFY(Cache::lookup(Cache::kTransformerDocument, QStringLiteral("Widget"), found));
        // Both documents are called "Widget"; 26000 is the transformer's build and 25000 the
        // format's, so the number shows which of them came back.
        QCOMPARE(found.minimumBuild, 26000);
        // Names are told apart by case, so "widget" does not find "Widget".
        QVERIFY(!Cache::lookup(Cache::kTransformerDocument, QStringLiteral("widget"), found));

        // A newer document replaces the older one.
        Cache::Document newer = transformer(QStringLiteral("Widget"));
        // Type and name stay the same and only the version goes from 3 to 4, so this lands on the
        // existing entry.
        newer.version = QStringLiteral("4");
        QVERIFY(Cache::store(newer));
        QVERIFY(Cache::lookup(Cache::kTransformerDocument, QStringLiteral("Widget"), found));
        QCOMPARE(found.version, QStringLiteral("4"));

        Cache::clear();
        // The cache is still enabled, so this miss comes from clear() and not from a cache that is
        // off.
        QVERIFY(!Cache::lookup(Cache::kFormatDocument, QStringLiteral("Widget"), found));
    }

    void namesNeverLeaveTheCacheFolder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("climbing out") << QStringLiteral("../../escaped");
        QTest::newRow("absolute") << QStringLiteral("/tmp/escaped");
        QTest::newRow("dots only") << QStringLiteral("..");
        QTest::newRow("separators and spaces") << QStringLiteral("a/b\\c d");
        QTest::newRow("non-ASCII") << QStringLiteral("Größe·変換");
    }

    void namesNeverLeaveTheCacheFolder()
    {
        QFETCH(QString, name);
        Cache::enable();
        QVERIFY(Cache::store(transformer(name)));
        Cache::Document found;
        QVERIFY(Cache::lookup(Cache::kTransformerDocument, name, found));
        // A name such as "../../escaped" cannot serve as a file name as it stands, yet the
        // document has to come back with it unchanged.
        QCOMPARE(found.name, name);
        // Everything written is one file directly in the transformer folder.
        QDirIterator files(cacheDir_->path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList written;
        while (files.hasNext())
            written << files.next();
        // The search covers the whole temporary folder, hidden files included, so a stray or
        // left-over file would raise the count.
        QCOMPARE(written.size(), 1);
        // "/1" is the subfolder of the transformer type, the same number as the "type" in the JSON
        // used further down.
        QCOMPARE(QFileInfo(written.first()).absolutePath(),
                 QDir(Cache::folder()).absolutePath() + QStringLiteral("/1"));
    }

    void refusedAndDamagedEntries()
    {
        Cache::enable();
        QVERIFY(!Cache::store(Cache::Document{}));
        Cache::Document nameless = transformer(QString());
        // A valid type is not enough: without a name there is nothing to file the document under.
        QVERIFY(!Cache::store(nameless));

        QVERIFY(Cache::store(transformer(QStringLiteral("Damaged"))));
        QDirIterator files(Cache::folder(), QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(files.hasNext());
        // The path is found by listing, so the test does not depend on how names become file
        // names. One entry was stored, so the first file is the right one.
        const QString path = files.next();
        // Three kinds of damage: text that is not JSON, JSON that is an array and not an object,
        // and a proper object with another name. The last shows that lookup() compares the stored
        // name with the one asked for.
        const QList<QByteArray> contents{"{not json", "[1,2]", R"({"type":1,"name":"Someone else","minimumBuild":1})"};
        for (const QByteArray& content : contents) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
            file.close();
            Cache::Document found;
            QVERIFY2(!Cache::lookup(Cache::kTransformerDocument, QStringLiteral("Damaged"), found),
                     content.constData());
        }
    }
};

ZYV_TEST_MAIN(TestCache)
#include "tst_cache.moc"
