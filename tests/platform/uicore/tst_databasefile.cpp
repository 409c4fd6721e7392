/*
 * Builds small SQLite files from SQL text and reads them back through DatabaseFile. The helper
 * built gives each test a file of its own in a temporary folder, after which a test opens it and
 * selects from it. build, open and select each return an optional error text, so a negated call
 * means success and has_value means refusal. The tests on refusals also look at what is left
 * afterwards: the data, the open state or the older file.
 */
#include "zyvtest.h"

#include "uicore/databasebuilder.h"
#include "uicore/databasefile.h"

#include <QFile>
#include <QTemporaryDir>

using ui::core::DatabaseBuilder;
using ui::core::DatabaseFile;

// Read-only database files: opening checks the file, select hands rows to a callback, errors are texts.
class TestDatabaseFile : public QObject
{
    Q_OBJECT

private:
    // The folder and the files in it are deleted together with the test object.
    QTemporaryDir dir_;

    // Builds a database and returns its path. A failed build only prints a warning and the path is
    // returned all the same, so the caller's own checks have to notice it.
    QString built(const QString& sql)
    {
        // The counter goes up before use, giving t1.db, then t2.db, so no test meets a file left
        // by an earlier one.
        const QString path = dir_.filePath(QStringLiteral("t%1.db").arg(++counter_));
        const auto error = DatabaseBuilder::build(sql, path);
        if (error)
            qWarning("%s", qPrintable(*error));
        return path;
    }
    int counter_ = 0;

private slots:
    void selectsRowsWithTheirTypes()
    {
        DatabaseFile db(built(QStringLiteral("CREATE TABLE t (a TEXT, b INTEGER, c REAL, d BLOB);"
                                             "INSERT INTO t VALUES ('x', 7, 1.5, X'0102'), (NULL, -1, 0, NULL);")));
        QVERIFY(!db.open(false));
        QVERIFY(db.isOpen());
        QList<QList<QVariant>> rows;
        // The descending order on b puts the row with 7 before the one with -1, so rows[0] is the
        // row with 'x'.
        QVERIFY(
            !db.select(QStringLiteral("SELECT a, b, c, d FROM t ORDER BY b DESC"), {}, [&](const QList<QVariant>& row) {
                rows.append(row);
                return true;
            }));
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[0][0].toString(), QStringLiteral("x"));
        QCOMPARE(rows[0][1].toLongLong(), 7);
        QCOMPARE(rows[0][2].toDouble(), 1.5);
        QCOMPARE(rows[0][3].toByteArray(), QByteArray("\x01\x02"));
        QVERIFY(rows[1][0].isNull());
    }

    void boundValuesAndStopping()
    {
        DatabaseFile db(built(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1), (2), (3), (4);")));
        QVERIFY(!db.open(false));
        int calls = 0;
        // The condition n > 1 leaves 2, 3 and 4. The callback returns true at the first row (1 <
        // 2) and false at the second (2 < 2), so the third is not delivered. Stopping early is no
        // error.
        QVERIFY(!db.select(QStringLiteral("SELECT n FROM t WHERE n > ?"), QVariantList{1},
                           [&](const QList<QVariant>&) { return ++calls < 2; }));
        QCOMPARE(calls, 2);
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("second statement") << "SELECT 1; DROP TABLE t";
        QTest::newRow("writing") << "DELETE FROM t";
        QTest::newRow("missing table") << "SELECT * FROM nothing";
        QTest::newRow("not SQL") << "hello";
    }

    void refusals()
    {
        QFETCH(QString, query);
        const QString path = built(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (1);"));
        DatabaseFile db(path);
        QVERIFY(!db.open(false));
        QVERIFY(db.select(query, {}, [](const QList<QVariant>&) { return true; }).has_value());
        int rows = 0;
        // The same connection must still work after the refusal, and the one row shows that
        // neither the DROP nor the DELETE took effect.
        QVERIFY(!db.select(QStringLiteral("SELECT n FROM t"), {}, [&](const QList<QVariant>&) { return ++rows > 0; }));
        QCOMPARE(rows, 1);
    }

    void badFiles_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // Empty contents mean that badFiles creates no file at all.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("text") << QByteArray("not a database, only text that is long enough to look like a header\n");
        // The length is given because the text ends in a zero byte of its own; without it the
        // array would stop at 15 bytes.
        QTest::newRow("truncated header") << QByteArray("SQLite format 3\0", 16);
    }

    void badFiles()
    {
        QFETCH(QByteArray, contents);
        const QString path = dir_.filePath(QStringLiteral("bad%1.db").arg(++counter_));
        if (!contents.isEmpty()) {
            // The file object lives in this block only, so it is flushed and closed before the
            // database opens the path.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
        }
        DatabaseFile db(path);
        QVERIFY(db.open(false).has_value());
        QVERIFY(!db.isOpen());
        QVERIFY(db.select(QStringLiteral("SELECT 1"), {}, [](const QList<QVariant>&) { return true; }).has_value());
    }

    void writeAccessRefused()
    {
        // The file itself is sound, so the refusal comes from the argument true alone.
        DatabaseFile db(built(QStringLiteral("CREATE TABLE t (n INTEGER);")));
        QVERIFY(db.open(true).has_value());
        QVERIFY(!db.isOpen());
    }

    void builderKeepsTheOldFileOnError()
    {
        const QString path = built(QStringLiteral("CREATE TABLE t (n INTEGER); INSERT INTO t VALUES (5);"));
        // The second build goes to the same path and fails; the 5 read below proves that the first
        // file was kept.
        QVERIFY(DatabaseBuilder::build(QStringLiteral("CREATE TABLE broken ("), path).has_value());
        DatabaseFile db(path);
        QVERIFY(!db.open(false));
        QVariant value;
        QVERIFY(!db.select(QStringLiteral("SELECT n FROM t"), {}, [&](const QList<QVariant>& row) {
            // If no row arrived, value would stay null and read as 0, so the comparison with 5
            // also proves that the callback ran.
            value = row.value(0);
            return true;
        }));
        QCOMPARE(value.toInt(), 5);
    }
};

ZYV_TEST_MAIN(TestDatabaseFile)
#include "tst_databasefile.moc"
