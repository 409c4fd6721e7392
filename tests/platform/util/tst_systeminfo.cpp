/*
 * Checks the queries about the machine: the processor description, the memory limit and the
 * language code. The functions that parse are fed made-up input, namely cpuinfo text, a fake
 * system root built by writeTree, or a temporary default locale, so their results don't depend on
 * the host. The calls without such input run against the real machine and are held to looser
 * conditions, such as a limit no higher than MemTotal.
 */
#include "zyvtest.h"

#include "util/cpuinfo.h"
#include "util/languagecode.h"
#include "util/memorylimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QMap>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>

namespace {

// The 64-bit type matters: 64 * kGiB, used below, would not fit in 32 bits.
constexpr std::uint64_t kMiB = 1024 * 1024;
constexpr std::uint64_t kGiB = 1024 * kMiB;

// Writes the files of a fake system root; each entry is "relative path" -> content.
void writeTree(const QString& root, const QMap<QString, QByteArray>& files)
{
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = root + QLatin1Char('/') + it.key();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // The file is closed at the end of each pass, so its content is on disk before the
        // function under test reads the tree.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(it.value());
    }
}

} // namespace

using Tree = QMap<QString, QByteArray>;

class TestSystemInfo : public QObject
{
    Q_OBJECT

private slots:
    void cpuModel_data();
    void cpuModel();
    void cpuInfoOfThisMachine();
    void memoryLimit_data();
    void memoryLimit();
    void memoryLimitOfThisProcess();
    void languageCode_data();
    void languageCode();
};

void TestSystemInfo::cpuModel_data()
{
    QTest::addColumn<QString>("cpuinfo");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");
    // The double space in the model name shrinks to one. The number in brackets is the count
    // passed in, not a tally of the processor lines, as the next row shows with one such line and
    // a count of 4.
    QTest::newRow("x86: model name, processor numbers skipped")
        << "processor\t: 0\nvendor_id\t: GenuineIntel\nmodel name\t: Intel(R)  Xeon(R) CPU @ 2.20GHz\n\n"
           "processor\t: 1\nmodel name\t: Intel(R)  Xeon(R) CPU @ 2.20GHz\n"
        << 2 << "Intel(R) Xeon(R) CPU @ 2.20GHz (2 logical processors)";
    // The two keys differ only in case: "Processor" carries a name, "processor" just a number that
    // must not be taken for one.
    QTest::newRow("arm: Processor line names it") << "Processor\t: AArch64 Processor rev 4 (aarch64)\nprocessor\t: 0\n"
                                                  << 4 << "AArch64 Processor rev 4 (aarch64) (4 logical processors)";
    QTest::newRow("model name wins whatever comes first") << "Hardware\t: Board X\nmodel name\t: Core Y\n"
                                                          << 1 << "Core Y (1 logical processors)";
    QTest::newRow("nothing named: fallback") << "processor\t: 0\nflags\t: fpu\n"
                                             << 8 << "x86_64 (8 logical processors)";
    // A count of 0 means unknown and drops the bracketed part, leaving just the fallback name.
    QTest::newRow("empty text, unknown count") << "" << 0 << "x86_64";
    // A key without a value doesn't end the search; the cpu line after it supplies the name.
    QTest::newRow("empty model value skipped") << "model name\t:\ncpu\t: POWER9\n" << 0 << "POWER9";
}

void TestSystemInfo::cpuModel()
{
    QFETCH(QString, cpuinfo);
    QFETCH(int, count);
    QFETCH(QString, expected);
    QCOMPARE(zyvutil::cpuInfoFromText(cpuinfo, count, QStringLiteral("x86_64")), expected);
}

void TestSystemInfo::cpuInfoOfThisMachine()
{
    const QString info = ZYV_getCPUInfo();
    QVERIFY(!info.isEmpty());
    QVERIFY2(info.endsWith(QStringLiteral("(%1 logical processors)").arg(QThread::idealThreadCount())),
             qPrintable(info));
    // A repeated call has to give the same text.
    QCOMPARE(ZYV_getCPUInfo(), info);
}

void TestSystemInfo::memoryLimit_data()
{
    QTest::addColumn<Tree>("tree");
    QTest::addColumn<quint64>("addressSpace");
    QTest::addColumn<quint64>("expected");

    const QByteArray meminfo = "MemTotal:       16384000 kB\nMemFree:         1000 kB\n";
    // 16384000 kB are 16777216000 bytes, about 15.6 GiB. The group limits of 2 and 3 GiB below are
    // therefore smaller than the machine's memory, and the 64 GiB one is larger.
    const quint64 physical = 16384000ull * 1024;
    QTest::newRow("physical memory only") << Tree{{"proc/meminfo", meminfo}} << quint64(0) << physical;
    // The limit of the group itself applies; "max" in the parent sets none. An address space of 0
    // likewise stands for no limit.
    QTest::newRow("cgroup v2 limit of the group")
        << Tree{{"proc/meminfo", meminfo},
                {"proc/self/cgroup", "0::/user.slice/app.scope\n"},
                {"sys/fs/cgroup/user.slice/app.scope/memory.max", QByteArray::number(2 * kGiB) + "\n"},
                {"sys/fs/cgroup/user.slice/memory.max", "max\n"}}
        << quint64(0) << quint64(2 * kGiB);
    // The group has no limit of its own, yet 512 MiB on its parent still binds it, so the parents
    // have to be looked at too.
    QTest::newRow("cgroup v2 limit of a parent group")
        << Tree{{"proc/meminfo", meminfo},
                {"proc/self/cgroup", "0::/user.slice/app.scope\n"},
                {"sys/fs/cgroup/user.slice/app.scope/memory.max", "max\n"},
                {"sys/fs/cgroup/user.slice/memory.max", QByteArray::number(512 * kMiB)}}
        << quint64(0) << quint64(512 * kMiB);
    // In the v1 layout the line naming the memory controller gives the path, here /jobs/42. The
    // value at the top of the hierarchy exceeds physical memory and so has no effect on the
    // result.
    QTest::newRow("cgroup v1 memory controller")
        << Tree{{"proc/meminfo", meminfo},
                {"proc/self/cgroup", "5:cpu,cpuacct:/\n4:memory:/jobs/42\n0::/\n"},
                {"sys/fs/cgroup/memory/jobs/42/memory.limit_in_bytes", QByteArray::number(3 * kGiB)},
                {"sys/fs/cgroup/memory/memory.limit_in_bytes", "9223372036854771712\n"}}
        << quint64(0) << quint64(3 * kGiB);
    // No folder exists for the group's path, so the file directly in the mount decides.
    QTest::newRow("group path not visible in the container: the mount's own limit")
        << Tree{{"proc/meminfo", meminfo},
                {"proc/self/cgroup", "0::/elsewhere/outside\n"},
                {"sys/fs/cgroup/memory.max", QByteArray::number(kGiB)}}
        << quint64(0) << quint64(kGiB);
    QTest::newRow("group path climbing out stays inside the mount")
        << Tree{{"proc/meminfo", meminfo}, {"proc/self/cgroup", "0::/../../etc\n"}, {"sys/fs/cgroup/memory.max", "max"}}
        << quint64(0) << physical;
    QTest::newRow("address-space limit is smaller")
        << Tree{{"proc/meminfo", meminfo}} << quint64(100 * kMiB) << quint64(100 * kMiB);
    // 64 GiB is more than the machine has, so physical memory remains the answer.
    QTest::newRow("cgroup limit above the machine's memory does not count")
        << Tree{{"proc/meminfo", meminfo},
                {"proc/self/cgroup", "0::/a\n"},
                {"sys/fs/cgroup/a/memory.max", QByteArray::number(64 * kGiB)}}
        << quint64(0) << physical;
    // Text that isn't a number is no limit at all. With nothing usable left the result is 0, the
    // same as for an empty tree.
    QTest::newRow("garbage everywhere") << Tree{{"proc/meminfo", "MemTotal: lots\n"},
                                                {"proc/self/cgroup", "nonsense\n0::/a\n"},
                                                {"sys/fs/cgroup/a/memory.max", "banana"}}
                                        << quint64(0) << quint64(0);
    QTest::newRow("nothing readable") << Tree{} << quint64(0) << quint64(0);
}

void TestSystemInfo::memoryLimit()
{
    QFETCH(Tree, tree);
    QFETCH(quint64, addressSpace);
    QFETCH(quint64, expected);
    QTemporaryDir root;
    writeTree(root.path(), tree);
    // The root is put in front of the proc and sys paths, so the fake files are read in place of
    // the real ones.
    QCOMPARE(quint64(zyvutil::memoryLimitUnder(root.path(), addressSpace)), expected);
}

void TestSystemInfo::memoryLimitOfThisProcess()
{
    const std::uint64_t limit = VXG_currentProcessMemoryLimit();
    QVERIFY(limit > 0);
    // Never more than the machine has.
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    QVERIFY(meminfo.open(QIODevice::ReadOnly));
    const QByteArray line = meminfo.readLine();
    QVERIFY(line.startsWith("MemTotal:"));
    // For "MemTotal:  16384000 kB", mid(9) cuts off the key, simplified trims the spaces and the
    // first field is 16384000, turned from kB into bytes. A number that can't be parsed gives 0
    // and fails the comparison, as limit is above 0.
    const quint64 total = line.mid(9).simplified().split(' ').value(0).toULongLong() * 1024;
    QVERIFY(limit <= total);
}

void TestSystemInfo::languageCode_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("code");
    // The region plays no part: German in Switzerland is plain "de", as Brazilian Portuguese below
    // is plain "pt".
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Switzerland) << "de";
    QTest::newRow("Japanese") << QLocale(QLocale::Japanese) << "ja";
    QTest::newRow("Brazilian Portuguese") << QLocale(QLocale::Portuguese, QLocale::Brazil) << "pt";
    QTest::newRow("C locale") << QLocale::c() << "en";
}

void TestSystemInfo::languageCode()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, code);
    const QLocale saved;
    QLocale::setDefault(locale);
    const QString answer = zyvutil::languageCode();
    // The default locale is shared by the whole process, so it is restored before QCOMPARE, which
    // returns early on failure.
    QLocale::setDefault(saved);
    QCOMPARE(answer, code);
}

ZYV_TEST_MAIN(TestSystemInfo)
#include "tst_systeminfo.moc"
