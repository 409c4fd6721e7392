/*
 * Collects memory figures from files under a root and folds them into one number with smaller(),
 * where 0 stands for "not known". memoryLimitUnder starts with the physical memory, adds the
 * limits found by walking up the control groups and ends with the address-space limit. The readers
 * turn a missing or unreadable file into 0, so an absent source leaves the result as it is.
 */
#include "memorylimit.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStringList>

#include <sys/resource.h>

namespace zyvutil {

namespace {

// Control-group limits at or above this are the kernel's way of saying "no limit".
constexpr std::uint64_t kUnlimited = std::uint64_t(1) << 62;

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The size is an upper bound; a shorter file is returned whole.
    return file.read(64 * 1024);
}

// Treats 0 as "no limit" on both sides: (0, 512) gives 512, (512, 0) gives 512 and (512, 256)
// gives 256.
std::uint64_t smaller(std::uint64_t current, std::uint64_t candidate)
{
    if (candidate == 0 || candidate >= kUnlimited)
        return current;
    return current == 0 || candidate < current ? candidate : current;
}

std::uint64_t physicalMemory(const QString& root)
{
    const QList<QByteArray> lines = readSmallFile(root + QStringLiteral("/proc/meminfo")).split('\n');
    for (const QByteArray& line : lines) {
        if (!line.startsWith("MemTotal:"))
            continue;
        // 9 is the length of "MemTotal:". A line "MemTotal:   2048 kB" gives "2048" and "kB",
        // hence 2097152 bytes.
        const QList<QByteArray> parts = line.mid(9).simplified().split(' ');
        bool ok = false;
        const std::uint64_t value = parts.value(0).toULongLong(&ok);
        if (!ok)
            return 0;
        const QByteArray unit = parts.value(1).toLower();
        if (unit == "kb")
            return value * 1024;
        if (unit == "mb")
            return value * 1024 * 1024;
        return value;
    }
    return 0;
}

// The number in a limit file; 0 for "max", garbage or a missing file.
std::uint64_t limitFile(const QString& path)
{
    bool ok = false;
    const std::uint64_t value = readSmallFile(path).trimmed().toULongLong(&ok);
    return ok ? value : 0;
}

// The smallest limit of the group and the groups above it, walking up to the hierarchy's root. Inside a
// container the group path of /proc/self/cgroup may not exist under the mount; then only the mount's own
// files count.
std::uint64_t groupLimit(const QString& mount, const QString& groupPath, const QString& fileName)
{
    std::uint64_t limit = 0;
    QString relative = QDir::cleanPath(QStringLiteral("/") + groupPath);
    // Keeps the path below the mount; the root's own files are then read instead.
    if (relative.contains(QLatin1String("..")))
        relative = QStringLiteral("/");
    if (!QFileInfo::exists(mount + relative))
        relative = QStringLiteral("/");
    // A parent's limit also binds the groups below it, so each level is read: "/a/b", then "/a",
    // then "/". Cutting the last part off "/a" leaves an empty text, which stands for the root.
    while (true) {
        limit = smaller(limit, limitFile(mount + relative + QLatin1Char('/') + fileName));
        if (relative == QLatin1String("/"))
            break;
        relative = relative.section(QLatin1Char('/'), 0, -2);
        if (relative.isEmpty())
            relative = QStringLiteral("/");
    }
    return limit;
}

} // namespace

std::uint64_t memoryLimitUnder(const QString& root, std::uint64_t addressSpaceLimit)
{
    std::uint64_t limit = physicalMemory(root);
    const QString cgroupRoot = root + QStringLiteral("/sys/fs/cgroup");
    const QList<QByteArray> lines = readSmallFile(root + QStringLiteral("/proc/self/cgroup")).split('\n');
    for (const QByteArray& line : lines) {
        // hierarchy-id:controllers:path
        const QList<QByteArray> fields = line.split(':');
        if (fields.size() < 3)
            continue;
        // Taken from the line by length, since the path may itself contain colons: "4:memory:/a:b"
        // skips 1 + 6 + 2 characters and leaves "/a:b".
        const QString path = QString::fromUtf8(line.mid(fields[0].size() + fields[1].size() + 2));
        // The cgroup v2 entry has the form "0::/path", while v1 entries list their controllers.
        // When both are present, both limits count.
        if (fields[0] == "0" && fields[1].isEmpty()) {
            limit = smaller(limit, groupLimit(cgroupRoot, path, QStringLiteral("memory.max")));
        } else if (fields[1].split(',').contains("memory")) {
            limit = smaller(
                limit,
                groupLimit(cgroupRoot + QStringLiteral("/memory"), path, QStringLiteral("memory.limit_in_bytes")));
        }
    }
    return smaller(limit, addressSpaceLimit);
}

} // namespace zyvutil

std::uint64_t VXG_currentProcessMemoryLimit()
{
    std::uint64_t addressSpace = 0;
    struct rlimit rl = {};
    // An unlimited address space stays 0, which smaller() passes over.
    if (::getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
        addressSpace = std::uint64_t(rl.rlim_cur);
    return zyvutil::memoryLimitUnder(QString(), addressSpace);
}
