/*
 * Builds small SQLite files in a temporary home folder and checks what the rank database reads
 * from them. Each test gets its own folder through ZYV_HOME, writes the file there, and only then
 * calls init() on a new database object. Reading fills three tables of name and rank and sets the
 * static maxima on the item class. Those maxima outlive the database object, so each init() has to
 * set them anew even when it finds nothing to read.
 */
#include "zyvtest.h"

#include "componentfixture.h"
#include "componentindex/tltranslationcomponentrankdb.h"
#include "uicore/databasebuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>

using componentfixture::TestItem;

// The rank database: read once from <home>/ranks (or <home>), maxima published, bad files give no ranks.
class TestComponentRankDb : public QObject
{
    Q_OBJECT

private:
    // Replaced before each test. Assigning the new folder destroys the old object, which removes
    // the previous test's files from disk.
    std::unique_ptr<QTemporaryDir> home_;

    // Creates the folder as well as naming the file, so callers can write to the returned path at
    // once. Calling it does not create the file itself.
    QString ranksFile(bool inRanksFolder) const
    {
        const QString folder = inRanksFolder ? home_->path() + QStringLiteral("/ranks") : home_->path();
        QDir().mkpath(folder);
        return folder + QStringLiteral("/translation_component_ranks.db");
    }

private slots:
    void init()
    {
        home_ = std::make_unique<QTemporaryDir>();
        qputenv("ZYV_HOME", home_->path().toLocal8Bit());
    }

    void cleanup() { qunsetenv("ZYV_HOME"); }

    void readsRanks_data()
    {
        QTest::addColumn<bool>("inRanksFolder");
        QTest::newRow("ranks folder") << true;
        QTest::newRow("home folder") << false;
    }

    void readsRanks()
    {
        QFETCH(bool, inRanksFolder);
        // "Tester" appears twice, with 3 and then 4, and the later row wins. The writer table
        // exists but is empty, which must give the same maximum as a missing one.
        const QString sql =
            QStringLiteral("CREATE TABLE transformer_ranks (name TEXT, rank INTEGER);"
                           "CREATE TABLE reader_ranks (name TEXT, rank INTEGER);"
                           "CREATE TABLE writer_ranks (name TEXT, rank INTEGER);"
                           "INSERT INTO transformer_ranks VALUES ('Tester', 3), ('Sorter', 10), ('Tester', 4);"
                           "INSERT INTO reader_ranks VALUES ('CSV', 2);");
        // The build result converts to false on success, hence the negation here and in the other
        // tests.
        QVERIFY(!ui::core::DatabaseBuilder::build(sql, ranksFile(inRanksFolder)));
        TLTranslationComponentRankDb db;
        db.init();
        QCOMPARE(TLTranslationComponentItem::maxTransformerRank_, 10);
        QCOMPARE(TLTranslationComponentItem::maxReaderRank_, 2);
        // INT_MAX stands for "no ranks", not for a rank that was read.
        QCOMPARE(TLTranslationComponentItem::maxWriterRank_, INT_MAX);

        TestItem sorter(QStringLiteral("Sorter"), TLQuickAddFilters(Official) | Transformer);
        TestItem tester(QStringLiteral("Tester"), TLQuickAddFilters(Official) | Transformer);
        // Differs from the stored "Sorter" only in its first letter. It must stay without a rank,
        // so names are matched with regard to case.
        TestItem other(QStringLiteral("sorter"), TLQuickAddFilters(Official) | Transformer);
        db.setTransformerRank(sorter);
        db.setTransformerRank(tester);
        db.setTransformerRank(other);
        QCOMPARE(sorter.itemRank, std::optional<int>(10));
        QCOMPARE(tester.itemRank, std::optional<int>(4));
        QVERIFY(!other.itemRank);
    }

    void badFilesGiveNoRanks_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("sql");
        // With both columns empty the test writes nothing, so init() meets a folder without the
        // file.
        QTest::newRow("missing file") << QByteArray() << QString();
        QTest::newRow("not SQLite") << QByteArray("this is not a database at all, just text\n") << QString();
        // The length is given because the text contains zero bytes, at which a plain conversion
        // would stop. The 19 bytes include the literal's closing zero and are far fewer than the
        // 100 of a full SQLite header.
        QTest::newRow("truncated SQLite header") << QByteArray("SQLite format 3\0\x10\0", 19) << QString();
        QTest::newRow("tables absent") << QByteArray() << QStringLiteral("CREATE TABLE other (a TEXT);");
        // Setting the version makes SQLite write a valid file that holds no table.
        QTest::newRow("empty database") << QByteArray() << QStringLiteral("PRAGMA user_version = 1;");
        QTest::newRow("rank column absent")
            << QByteArray()
            << QStringLiteral("CREATE TABLE transformer_ranks (name TEXT, position INTEGER);"
                              "INSERT INTO transformer_ranks VALUES ('Tester', 3);");
    }

    void badFilesGiveNoRanks()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, sql);
        if (!contents.isEmpty()) {
            QFile file(ranksFile(true));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        } else if (!sql.isEmpty()) {
            QVERIFY(!ui::core::DatabaseBuilder::build(sql, ranksFile(true)));
        }
        TLTranslationComponentRankDb db;
        db.init();
        QVERIFY(db.transformers().isEmpty());
        // An earlier test may have left 10 in this static, so this also shows that a failed read
        // resets it.
        QCOMPARE(TLTranslationComponentItem::maxTransformerRank_, INT_MAX);
        TestItem tester(QStringLiteral("Tester"), TLQuickAddFilters(Official) | Transformer);
        db.setTransformerRank(tester);
        QVERIFY(!tester.itemRank);
        // An item without a rank reports a number seven below INT_MAX, so it sorts behind
        // realistic ranks when lower ones come first.
        QCOMPARE(tester.rank(), 2147483640);
    }

    void nonNumericRankReadsAsZero()
    {
        QVERIFY(!ui::core::DatabaseBuilder::build(
            QStringLiteral(
                "CREATE TABLE writer_ranks (name TEXT, rank TEXT); INSERT INTO writer_ranks VALUES ('CSV', 'top');"),
            ranksFile(true)));
        TLTranslationComponentRankDb db;
        db.init();
        // The default of -1 tells a missing name from a stored zero: the row is kept, and its text
        // "top" is read as 0.
        QCOMPARE(db.writers().value(QStringLiteral("CSV"), -1), 0);
    }

    void readOnlyOnce()
    {
        TLTranslationComponentRankDb db;
        // Finding no file also counts as the one read. The file built afterwards holds a valid
        // rank, yet the second init() leaves the table empty.
        db.init();
        QVERIFY(db.transformers().isEmpty());
        QVERIFY(!ui::core::DatabaseBuilder::build(
            QStringLiteral("CREATE TABLE transformer_ranks (name TEXT, rank INTEGER); INSERT INTO transformer_ranks "
                           "VALUES ('A', 1);"),
            ranksFile(true)));
        db.init();
        QVERIFY(db.transformers().isEmpty());
    }

    void bundledRanksMatchTheCatalogue()
    {
        qunsetenv("ZYV_HOME");
        QFile source(zyvtest::sourceDir() + QStringLiteral("/data/ranks/translation_component_ranks.sql"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QVERIFY(!ui::core::DatabaseBuilder::build(QString::fromUtf8(source.readAll()), ranksFile(true)));
        // Set again before init(), which looks for the file there. Building it did not need the
        // variable, since ranksFile() takes its path from home_.
        qputenv("ZYV_HOME", home_->path().toLocal8Bit());
        TLTranslationComponentRankDb db;
        db.init();
        QCOMPARE(db.transformers().value(QStringLiteral("AttributeManager")), 1);
        QVERIFY(db.readers().contains(QStringLiteral("CSV")));
        QVERIFY(db.writers().contains(QStringLiteral("CSV")));
    }
};

ZYV_TEST_MAIN(TestComponentRankDb)
#include "tst_componentrankdb.moc"
