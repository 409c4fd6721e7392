/*
 * Chooses the product's temporary folder, makes uniquely named entries in it and clears out
 * subfolders whose lock nobody holds. The chosen path is one process-wide string guarded by a
 * mutex: setZyvTempDir writes it, and zyvTempDir fills it on first use and settles it again when
 * the folder has vanished. tempFile and tempDir share createUniqueEntry, which supplies random
 * names and retries, and differ in the system call that makes the entry.
 */
#include "tempfiles.h"

#include "filelock.h"
#include "throwable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QMutex>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vxk {

namespace {

constexpr int kMinimumRandomCharacters = 6;
constexpr int kCreateAttempts = 100;

QMutex& tempDirMutex()
{
    // A function-local static is built on the first call, so code that runs before main can use it
    // too.
    static QMutex mutex;
    return mutex;
}

QString& chosenTempDir()
{
    static QString path;
    return path;
}

// Creates path (and its parents) when missing; the folders made here get mode 0700.
bool makePrivateFolder(const QString& path)
{
    const QFileInfo info(path);
    // A folder that exists already keeps its mode; it only has to be writable.
    if (info.exists())
        return info.isDir() && info.isWritable();
    if (!QDir().mkpath(path))
        return false;
    ::chmod(QFile::encodeName(path).constData(), S_IRWXU);
    return QFileInfo(path).isDir();
}

// True when path is a real folder (not a link) owned by this user, with access for nobody else.
bool isOwnPrivateFolder(const QString& path)
{
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    // lstat looks at the entry itself, so a link to a folder fails the S_ISDIR test.
    if (::lstat(native.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
        return false;
    // Access for group or others is taken away rather than refused: 0755 leaves 0055 under the
    // mask, so the folder is set to 0700. Only a failing chmod makes the answer false.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(native.constData(), S_IRWXU) != 0)
        return false;
    return true;
}

QString defaultTempDir()
{
    const QString fromEnvironment = qEnvironmentVariable("ZYV_TEMP");
    // An unusable ZYV_TEMP is passed over without an error, and the per-user folder is tried next.
    if (!fromEnvironment.isEmpty() && makePrivateFolder(fromEnvironment))
        return QDir::cleanPath(QFileInfo(fromEnvironment).absoluteFilePath());

    const QString perUser = QDir::tempPath() + QStringLiteral("/zyv-%1").arg(::getuid());
    const QByteArray native = QFile::encodeName(perUser);
    // EEXIST stands both for this user's folder from an earlier run and for an entry somebody else
    // made; isOwnPrivateFolder tells them apart.
    if (::mkdir(native.constData(), S_IRWXU) == 0 || errno == EEXIST) {
        if (isOwnPrivateFolder(perUser))
            return perUser;
    }
    // Someone else owns the usual name: fall back to a fresh folder of our own.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zyv-%1-XXXXXX").arg(::getuid()));
    // mkdtemp replaces the Xs inside the array itself, so pattern holds the real path afterwards.
    if (::mkdtemp(pattern.data()))
        return QFile::decodeName(pattern);
    throw IOError(QStringLiteral("Cannot create the temporary folder"), perUser);
}

void checkNamePart(const QString& part)
{
    // A slash could place the entry outside the chosen folder, and a zero character would cut the
    // path short in the system call.
    if (part.contains(QLatin1Char('/')) || part.contains(QChar(0)))
        throw InvalidArgument(QStringLiteral("A temporary name may not contain a separator: \"%1\"").arg(part));
}

QString randomTempCharacters(int count)
{
    static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString result;
    result.reserve(count);
    // The size less one leaves out the terminating zero of the literal; bounded excludes its
    // limit, so the index runs from 0 to 61.
    for (int i = 0; i < count; ++i)
        result.append(QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof(alphabet) - 1))]));
    return result;
}

// Splits pattern into its fixed prefix and the number of random characters that replace its trailing Xs.
std::pair<QString, int> splitTempPattern(const QString& pattern)
{
    qsizetype xs = 0;
    while (xs < pattern.size() && pattern.at(pattern.size() - 1 - xs) == QLatin1Char('X'))
        ++xs;
    // "abXXX" gives "ab" and 6, as three Xs are below the minimum; eight Xs stay 8, and an empty
    // pattern gives an empty prefix and 6.
    return {pattern.left(pattern.size() - xs), std::max<int>(int(xs), kMinimumRandomCharacters)};
}

// Makes a new entry in directory; create returns 0 on success or an errno value.
template <typename Create>
QString createUniqueEntry(const QString& directory, const QString& pattern, const QString& suffix, Create create)
{
    checkNamePart(pattern);
    checkNamePart(suffix);
    const QString folder = directory.isEmpty() ? zyvTempDir() : directory;
    if (!makePrivateFolder(folder))
        throw IOError(QStringLiteral("Cannot use the temporary folder"), folder);
    const auto [prefix, randomCount] = splitTempPattern(pattern);
    int lastError = 0;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        const QString path = QDir(folder).filePath(prefix + randomTempCharacters(randomCount) + suffix);
        // The name is not looked up beforehand: create has to fail with EEXIST on a taken name,
        // which leaves no gap between check and creation.
        lastError = create(QFile::encodeName(path));
        if (lastError == 0)
            return path;
        // Only a name clash is worth another try; an error such as missing permission would come
        // back with the next name.
        if (lastError != EEXIST)
            break;
    }
    throw IOError(
        QStringLiteral("Cannot create a temporary entry (%1)").arg(QString::fromLocal8Bit(std::strerror(lastError))),
        QDir(folder).filePath(pattern + suffix));
}

} // namespace

QString zyvTempDir()
{
    // The lock is held while the folder is checked and made, so threads that call this for the
    // first time together get the same folder.
    QMutexLocker locker(&tempDirMutex());
    QString& chosen = chosenTempDir();
    // With nothing chosen yet the default is taken; a chosen folder that has vanished is made
    // again, and the default replaces it only when that fails.
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir())
        chosen = chosen.isEmpty() ? defaultTempDir() : (makePrivateFolder(chosen) ? chosen : defaultTempDir());
    return chosen;
}

bool setZyvTempDir(const QString& path, const QString& subfolder)
{
    if (path.isEmpty())
        return false;
    if (subfolder.contains(QLatin1Char('/')) || subfolder == QLatin1String(".."))
        return false;
    // The path is stored as absolute, so a later change of the working directory does not move the
    // folder.
    const QString target =
        QDir::cleanPath(QFileInfo(subfolder.isEmpty() ? path : path + QLatin1Char('/') + subfolder).absoluteFilePath());
    if (!makePrivateFolder(target))
        return false;
    QMutexLocker locker(&tempDirMutex());
    chosenTempDir() = target;
    return true;
}

QString tempFile(const QString& directory, const QString& pattern, const QString& suffix)
{
    return createUniqueEntry(directory, pattern, suffix, [](const QByteArray& native) {
        // O_EXCL makes open fail with EEXIST when the name is taken, even by a link that points
        // nowhere.
        const int fd = ::open(native.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (fd < 0)
            return errno;
        ::close(fd);
        return 0;
    });
}

QString tempDir(const QString& base, const QString& pattern)
{
    return createUniqueEntry(base, pattern, QString(), [](const QByteArray& native) {
        return ::mkdir(native.constData(), S_IRWXU) == 0 ? 0 : errno;
    });
}

QString zyvCacheDir()
{
    // The path is not remembered: each call reads the environment again and remakes a folder
    // deleted in the meantime.
    QString path = qEnvironmentVariable("ZYV_CACHE_DIR");
    if (path.isEmpty())
        path = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + QStringLiteral("/zyv");
    if (!makePrivateFolder(path))
        throw IOError(QStringLiteral("Cannot create the cache folder"), path);
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

int purgeLockedSubdirectories(const QString& directory)
{
    int removed = 0;
    const QDir dir(directory);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString folder = entry.absoluteFilePath();
        if (!QFileInfo::exists(FileLock::lockfilePath(folder)))
            continue;
        FileLock lock(folder);
        try {
            if (!lock.tryLock(0))
                continue;
        } catch (const IOError&) {
            continue;
        }
        // The folder is removed while its lock is still held, so a process that takes the lock
        // before using the folder cannot move in halfway. A folder removed only in part is not
        // counted.
        if (QDir(folder).removeRecursively())
            ++removed;
        lock.unlock();
    }
    // Lock files left behind by folders that are gone already, once nobody holds them.
    const QFileInfoList lockFiles = dir.entryInfoList({QStringLiteral("*.lock")}, QDir::Files | QDir::Hidden);
    for (const QFileInfo& lockFile : lockFiles) {
        // Drops the five characters of ".lock": "/t/run1.lock" belongs to the folder "/t/run1".
        const QString folder = lockFile.absoluteFilePath().chopped(5);
        if (QFileInfo::exists(folder))
            continue;
        FileLock lock(folder);
        try {
            // Nothing here deletes the lock file itself; that is left to FileLock when the lock is
            // taken and given back.
            if (lock.tryLock(0))
                lock.unlock();
        } catch (const IOError&) { }
    }
    return removed;
}

} // namespace vxk
