/*
 * Checks the file helpers of the toolkit: reading, writing and copying whole files, paths confined
 * to a directory, valid file names, the home folder and date strings. Failure shows in two ways:
 * readAll() and writeAll() throw, while copy() answers false. Two tests change state of the whole
 * process, the ZYV_HOME variable and the file-size limit, so they cannot run beside others in the
 * same process.
 */
#include "zyvtest.h"

#include "toolkit/datetime.h"
#include "toolkit/filenames.h"
#include "toolkit/throwable.h"
#include "toolkit/zyvdirectory.h"
#include "toolkit/zyvfile.h"
#include "toolkit/zyvhome.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

class TestFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copyKeepsOrReplacesTheTarget();
    void writesAndReadsWholeFiles();
    void fullDiskFailsWithItsReason();
    void pathsStayInsideTheDirectory_data();
    void pathsStayInsideTheDirectory();
    void makesValidFileNames_data();
    void makesValidFileNames();
    void homeFollowsTheEnvironment();
    void writesCompactAndIsoTimes();
};

void TestFiles::copyKeepsOrReplacesTheTarget()
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("a.zqw"));
    const QString target = dir.filePath(QStringLiteral("a (backup).zqw"));
    vxk::ZYVFile(source).writeAll("new contents");
    // Owner-only permissions are not what a new file usually gets, so the comparison after the
    // copy shows that they were carried over.
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    vxk::ZYVFile(target).writeAll("old");

    // Without the third argument an existing target is kept and the answer is false; with true it
    // is replaced.
    QVERIFY(!vxk::ZYVFile::copy(source, target));
    QCOMPARE(vxk::ZYVFile(target).readAll(), QByteArray("old"));
    QVERIFY(vxk::ZYVFile::copy(source, target, true));
    QCOMPARE(vxk::ZYVFile(target).readAll(), QByteArray("new contents"));
    QCOMPARE(QFile::permissions(target), QFile::permissions(source));

    QVERIFY(!vxk::ZYVFile::copy(dir.filePath(QStringLiteral("missing")), target, true));
    // A copy onto itself is refused even when replacing is allowed. The last check shows that the
    // attempt did not cut the source.
    QVERIFY(!vxk::ZYVFile::copy(source, source, true));
    QVERIFY(!vxk::ZYVFile::copy(source, dir.filePath(QStringLiteral("no/such/folder/x")), true));
    QCOMPARE(vxk::ZYVFile(source).readAll(), QByteArray("new contents"));
}

void TestFiles::writesAndReadsWholeFiles()
{
    QTemporaryDir dir;
    const vxk::ZYVFile file(dir.filePath(QStringLiteral("graph.txt")));
    QVERIFY(!file.exists());
    QVERIFY_THROWS_EXCEPTION(vxk::IOError, file.readAll());
    // The explicit length counts the NUL in the middle: 10 + 1 + 4 = 15. Taken as a C string, the
    // text would end before it.
    file.writeAll(QByteArray("digraph {}\0tail", 15));
    QCOMPARE(file.readAll(), QByteArray("digraph {}\0tail", 15));
    QVERIFY(file.remove());
    QVERIFY(!file.exists());
    QVERIFY_THROWS_EXCEPTION(vxk::IOError, vxk::ZYVFile(dir.filePath(QStringLiteral("no/dir/x"))).writeAll("x"));
}

void TestFiles::pathsStayInsideTheDirectory_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("inside");
    QTest::newRow("plain") << "a/b.txt"
                           << "/data/out/a/b.txt";
    // What counts is where the dots lead, not that they are there: a/../b.txt ends at
    // /data/out/b.txt, while a/../../b.txt would end at /data/b.txt, outside the directory.
    QTest::newRow("dots that stay inside") << "a/../b.txt"
                                           << "/data/out/b.txt";
    QTest::newRow("climbs out") << "../b.txt"
                                << "";
    QTest::newRow("climbs out later") << "a/../../b.txt"
                                      << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestFiles::pathsStayInsideTheDirectory()
{
    QFETCH(QString, relative);
    QFETCH(QString, inside);
    // The test makes no such folder, so the answers come from the paths as text and not from files
    // on disk.
    const vxk::ZYVDirectory directory(QStringLiteral("/data/out/"));
    QCOMPARE(directory.path(), QStringLiteral("/data/out"));
    QCOMPARE(directory.filePathInside(relative), inside);
}

void TestFiles::makesValidFileNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("portable");
    QTest::addColumn<QString>("valid");
    QTest::newRow("already valid") << "my sample" << true << "my sample";
    QTest::newRow("separator") << "a/b" << false << "a_b";
    QTest::newRow("control characters") << QString("a\tb\nc") << false << "a_b_c";
    // Unix allows a colon in a name, so only the portable form replaces it, as the next row shows.
    QTest::newRow("colon kept here") << "a:b" << false << "a:b";
    // Each forbidden character becomes one underscore. The question mark and the quotation mark
    // are neighbours, hence the two in a row after c.
    QTest::newRow("portable characters") << "a:b*c?\"d<e>f|g\\h" << true << "a_b_c__d_e_f_g_h";
    // Windows does not keep dots and spaces at the end of a name, so they are cut off, not
    // replaced.
    QTest::newRow("trailing dots and spaces") << "name. . " << true << "name";
    // Windows takes con for a device even with an extension, so the name gets an underscore in
    // front.
    QTest::newRow("device name") << "con.json" << true << "_con.json";
    QTest::newRow("dot dot") << ".." << false << "_";
    QTest::newRow("empty") << "" << true << "_";
    // Cut from 300 to 255 characters, the usual limit for one name in a file system. The text is
    // ASCII, so characters and bytes count the same.
    QTest::newRow("too long") << QString(300, QLatin1Char('x')) << true << QString(255, QLatin1Char('x'));
}

void TestFiles::makesValidFileNames()
{
    QFETCH(QString, name);
    QFETCH(bool, portable);
    QFETCH(QString, valid);
    QCOMPARE(vxk::makeValidFileName(name, portable), valid);
}

void TestFiles::homeFollowsTheEnvironment()
{
    QTemporaryDir dir;
    qputenv("ZYV_HOME", dir.path().toLocal8Bit());
    // This call and the one after the variable is removed expect different answers, so zyvHome()
    // cannot keep its first one for the life of the process.
    QCOMPARE(vxk::zyvHome(), dir.path() + QLatin1Char('/'));
    qunsetenv("ZYV_HOME");
    // Without it, the test program's folder has no share/zyv beside it: the source tree's data folder.
    QCOMPARE(vxk::zyvHome(), QDir::cleanPath(zyvtest::sourceDir() + QStringLiteral("/data")) + QLatin1Char('/'));
}

void TestFiles::writesCompactAndIsoTimes()
{
    // The parts with one digit show the padding: 2024, 03, 09, 07, 05, 04 are joined to
    // 20240309070504, and asking for milliseconds adds 321.
    const QDateTime time(QDate(2024, 3, 9), QTime(7, 5, 4, 321), Qt::UTC);
    QCOMPARE(vxk::datetime::toDatetimeString(time), QStringLiteral("20240309070504"));
    QCOMPARE(vxk::datetime::toDatetimeString(time, vxk::datetime::Compact, true), QStringLiteral("20240309070504321"));
    // The ISO form has neither the milliseconds nor a mark for the zone, though the time is UTC.
    QCOMPARE(vxk::datetime::toDatetimeString(time, vxk::datetime::Iso8601), QStringLiteral("2024-03-09T07:05:04"));
    QCOMPARE(vxk::datetime::toDatetimeString(QDateTime()), QString());
    const std::optional<QDateTime> now = vxk::datetime::now(vxk::datetime::UniversalTime);
    QVERIFY(now.has_value());
    QCOMPARE(now->timeSpec(), Qt::UTC);
    // The clock moves on between the two readings, so a difference of up to a minute is accepted.
    QVERIFY(qAbs(now->secsTo(QDateTime::currentDateTimeUtc())) < 60);
}

// A write the disk cannot take fails with the system's reason and leaves the former file whole; it was
// reported as done while the file was cut (a buffered save file commits whatever it got).
void TestFiles::fullDiskFailsWithItsReason()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString source = dir.filePath(QStringLiteral("source"));
    vxk::ZYVFile(target).writeAll("former");
    // Written before the limit is set, since 65536 bytes would not fit under 1024 afterwards.
    vxk::ZYVFile(source).writeAll(QByteArray(64 * 1024, 'x'));
    ::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored by now, a write past the limit fails with EFBIG instead of ending the
    // process.
    rlimit previous{};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered. An ordinary process that lowered its hard limit could not
    // raise it again.
    const rlimit full{1024, previous.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
    // The outcomes are only stored while the limit holds and are checked once it is lifted,
    // because the limit would also apply to test output that goes to a file.
    QString reason;
    try {
        vxk::ZYVFile(target).writeAll(QByteArray(64 * 1024, 'y'));
    } catch (const vxk::Throwable& e) {
        reason = e.message();
    }
    const bool copied = vxk::ZYVFile::copy(source, target, true);
    ::setrlimit(RLIMIT_FSIZE, &previous);
    // Searches for the system's text instead of comparing it whole, so the message may say more,
    // such as the path.
    QVERIFY2(reason.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(reason));
    QVERIFY(!copied);
    QCOMPARE(vxk::ZYVFile(target).readAll(), QByteArray("former"));
}

ZYV_TEST_MAIN(TestFiles)
#include "tst_files.moc"
