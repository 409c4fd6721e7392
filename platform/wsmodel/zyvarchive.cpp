/*
 * Lists, reads, unpacks and writes zip archives through libzip. The object holds only a path,
 * limits and the last error: each reading method opens the archive anew, read-only, and drops the
 * handle on return, so nothing stays open between calls. Reading methods report failure by an
 * empty list or false, with the reason in error_. Unpacking goes from checking names and declared
 * sizes, to inflating into a staging folder, to renaming into place, with a roll-back if a move
 * fails. Writing uses no member and reports through its own error pointer.
 */
#include "zyvarchive.h"

#include "toolkit/tempfiles.h"
#include "toolkit/throwable.h"
#include "toolkit/zyvdirectory.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <zip.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <unistd.h>

namespace {

// Closes with zip_discard rather than zip_close: these handles only read, so there is nothing to
// write back, and zip_discard cannot fail.
struct ZyvArchiveCloser
{
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZyvArchiveHandle = std::unique_ptr<zip_t, ZyvArchiveCloser>;

// Returns an empty handle when the archive cannot be opened; `error` is written only in that case.
ZyvArchiveHandle zyvArchiveOpen(const QString& path, QString& error)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) {
        // With no archive there is no handle to ask for a message, so the text is built from the
        // bare code. zip_error_fini frees the string behind zip_error_strerror, so the message is
        // copied into `error` before it.
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
    }
    return ZyvArchiveHandle(z);
}

} // namespace

// The file is not touched here; a missing or broken archive shows at the first call that opens it.
ZYVArchive::ZYVArchive(const QString& path) : path_(path) { }

QStringList ZYVArchive::entries()
{
    QStringList names;
    ZyvArchiveHandle z = zyvArchiveOpen(path_, error_);
    if (!z)
        return names;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    // Exactly maxEntries entries still pass; one more refuses the archive as a whole instead of
    // returning a shortened list.
    if (count < 0 || count > limits_.maxEntries) {
        error_ = QStringLiteral("%1: the archive holds more than %2 entries").arg(path_).arg(limits_.maxEntries);
        return names;
    }
    for (zip_int64_t i = 0; i < count; ++i)
        names.append(QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS)));
    return names;
}

// Inflates one entry into memory. `data` is emptied first and again on failure, so the caller gets
// the whole entry or nothing.
bool ZYVArchive::read(const QString& entry, qint64 maxSize, QByteArray& data)
{
    data.clear();
    ZyvArchiveHandle z = zyvArchiveOpen(path_, error_);
    if (!z)
        return false;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat(z.get(), entry.toUtf8().constData(), ZIP_FL_ENC_GUESS, &st) != 0) {
        error_ = QStringLiteral("%1: the archive has no entry %2").arg(path_, entry);
        return false;
    }
    zip_file_t* f = zip_fopen_index(z.get(), st.index, 0);
    if (!f) {
        error_ = QStringLiteral("%1: cannot read %2").arg(path_, entry);
        return false;
    }
    char chunk[1 << 15];
    bool ok = true;
    // The bound is held against the bytes really inflated, not the size the entry declares.
    // Reading goes on until zip_fread returns 0, because libzip compares the checksum only at the
    // end of the entry and reports a mismatch as a negative result.
    while (true) {
        const zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
        if (n < 0) {
            ok = false;
            error_ = QStringLiteral("%1: %2 is damaged").arg(path_, entry);
            break;
        }
        if (n == 0)
            break;
        // Tested before appending, so `data` never grows past maxSize. With maxSize 40000, a first
        // chunk of 32768 fits and at most 7232 more bytes are taken.
        if (data.size() + n > maxSize) {
            ok = false;
            error_ = QStringLiteral("%1: %2 is larger than %3 bytes").arg(path_, entry).arg(maxSize);
            break;
        }
        data.append(chunk, qsizetype(n));
    }
    zip_fclose(f);
    if (!ok)
        data.clear();
    return ok;
}

// Streams the named entries in the order given: `begin` once per entry, then `bytes` for its
// chunks. An entry can still fail after some of its chunks were handed over, so the caller must
// treat what it received as final only when this returns true. An empty entry gets `begin` and no
// `bytes`.
bool ZYVArchive::readEach(const QStringList& names, qint64 maxEntrySize, qint64 maxTotalSize,
                          const std::function<void(const QString& name)>& begin,
                          const std::function<void(const char* data, qint64 size)>& bytes)
{
    ZyvArchiveHandle z = zyvArchiveOpen(path_, error_);
    if (!z)
        return false;
    // First what the entries say they hold: nothing is inflated beyond the bounds.
    QList<zip_stat_t> stats;
    qint64 declared = 0;
    for (const QString& name : names) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat(z.get(), name.toUtf8().constData(), ZIP_FL_ENC_GUESS, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
            error_ = QStringLiteral("%1: the archive has no entry %2").arg(path_, name);
            return false;
        }
        // Compared as unsigned, before the conversion to qint64 below, so that a huge declared
        // size cannot turn negative and slip under the bound.
        if (st.size > zip_uint64_t(maxEntrySize)) {
            error_ = QStringLiteral("%1: %2 is larger than %3 bytes").arg(path_, name).arg(maxEntrySize);
            return false;
        }
        declared += qint64(st.size);
        if (declared > maxTotalSize) {
            error_ = QStringLiteral("%1: its contents are larger than %2 MiB").arg(path_).arg(maxTotalSize >> 20);
            return false;
        }
        // Kept in step with `names`: stats[i] belongs to names[i]. Opening by the stored index
        // later reaches the very entry whose size was checked.
        stats.append(st);
    }
    char chunk[1 << 15];
    for (qsizetype i = 0; i < names.size(); ++i) {
        zip_file_t* f = zip_fopen_index(z.get(), stats[i].index, 0);
        if (!f) {
            error_ = QStringLiteral("%1: cannot read %2").arg(path_, names[i]);
            return false;
        }
        begin(names[i]);
        const qint64 expected = qint64(stats[i].size);
        qint64 seen = 0;
        QString failure;
        while (failure.isEmpty()) {
            const zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
            if (n < 0)
                failure = QStringLiteral("%1: %2 is damaged").arg(path_, names[i]);
            if (n <= 0)
                break;
            seen += n;
            // The declared sizes were what passed the bounds, so an entry that inflates to more is
            // stopped here, before the surplus chunk reaches the caller.
            if (seen > expected)
                failure = QStringLiteral("%1: %2 holds more than it says").arg(path_, names[i]);
            else
                bytes(chunk, n);
        }
        zip_fclose(f);
        // Catches the opposite case, an entry that ends early without a read error: 100 bytes
        // declared and 90 read is damage.
        if (failure.isEmpty() && seen != expected)
            failure = QStringLiteral("%1: %2 is damaged").arg(path_, names[i]);
        if (!failure.isEmpty()) {
            error_ = failure;
            return false;
        }
    }
    return true;
}

// Returns the files put in place, or an empty list with error_ set on failure. Folders are not
// listed.
QStringList ZYVArchive::extractAll(const vxk::ZYVDirectory& given)
{
    // Absolute, so that every target can be told apart from the folder by its text.
    const vxk::ZYVDirectory directory(QFileInfo(given.path()).absoluteFilePath());
    QStringList written;
    ZyvArchiveHandle z = zyvArchiveOpen(path_, error_);
    if (!z)
        return written;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0 || count > limits_.maxEntries) {
        error_ = QStringLiteral("%1: the archive holds more than %2 entries").arg(path_).arg(limits_.maxEntries);
        return written;
    }
    // Every name is checked before anything is written.
    QList<QPair<zip_uint64_t, QString>> targets;
    qint64 declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        // zip_get_name may return null, which becomes an empty string here and is refused below
        // with the other unusable names.
        const QString name = QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        const QString target = directory.filePathInside(name);
        if (name.isEmpty() || target.isEmpty() || name.contains(QLatin1Char('\\'))) {
            error_ = QStringLiteral("%1: the entry \"%2\" would be written outside the folder").arg(path_, name);
            return written;
        }
        // A link entry would lead wherever its text points: refused, as an entry naming an outside path is.
        zip_uint8_t system = 0;
        // For entries made on Unix the upper 16 bits hold the file mode. 0xA1FF0000 shifted by 16
        // is 0xA1FF, octal 0120777; masked with S_IFMT it leaves 0120000, a symbolic link.
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(z.get(), zip_uint64_t(i), 0, &system, &attributes) == 0
            && system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK) {
            error_ = QStringLiteral("%1: the entry \"%2\" is a symbolic link").arg(path_, name);
            return written;
        }
        zip_stat_t st;
        zip_stat_init(&st);
        // An entry that declares no size passes this stage uncounted; the byte counts kept while
        // inflating bound it instead.
        if (zip_stat_index(z.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE)) {
            if (qint64(st.size) > limits_.maxEntrySize) {
                error_ = QStringLiteral("%1: the entry \"%2\" is too large").arg(path_, name);
                return written;
            }
            declared += qint64(st.size);
        }
        targets.append({zip_uint64_t(i), target});
    }
    if (declared > limits_.maxTotalSize) {
        error_ = QStringLiteral("%1: the archive's contents are too large").arg(path_);
        return written;
    }
    // Made only after every check on names and sizes, so a refused archive leaves no new folder
    // behind. It must exist before the staging folder can be made in it.
    if (!directory.create()) {
        error_ = QStringLiteral("%1: cannot create the folder").arg(directory.path());
        return written;
    }
    const QString root = directory.path();
    // Files already in the folder are replaced only when the caller said so.
    QStringList existing;
    // exists() follows links and is false for a dangling one, hence the separate isSymLink() test.
    // A link to a folder counts as existing, a real folder does not.
    for (const auto& [index, target] : targets)
        if (QFileInfo(target).exists() || QFileInfo(target).isSymLink())
            if (!QFileInfo(target).isDir() || QFileInfo(target).isSymLink())
                existing.append(target);
    if (!existing.isEmpty() && !replaceExisting_) {
        error_ = QStringLiteral("%1: the folder already holds %2").arg(path_, existing.join(QLatin1String(", ")));
        return written;
    }
    // First everything goes to a private folder inside the target, so that a damaged entry leaves
    // the folder as it was.
    QString staging;
    try {
        staging = vxk::tempDir(root, QStringLiteral(".zyvextract-XXXXXX"));
    } catch (const vxk::Throwable& e) {
        error_ = e.message();
        return written;
    }
    // Removes the staging folder on each return from here on, along with the replaced files kept
    // under it. A roll-back runs while the return value is being computed, before this destructor,
    // so the backups are still there to be restored.
    struct StagingGuard
    {
        QString path;
        ~StagingGuard() { QDir(path).removeRecursively(); }
    } guard{staging};
    const vxk::ZYVDirectory stage(staging);
    // Sums the inflated bytes over all entries, as the declared total may be missing or untrue.
    qint64 total = 0;
    QList<QPair<QString, QString>> files; // staged file, final target
    for (const auto& [index, target] : targets) {
        const QString name = QString::fromUtf8(zip_get_name(z.get(), index, ZIP_FL_ENC_GUESS));
        // Folder entries carry no bytes; they are made at the end, after the files are in place.
        if (name.endsWith(QLatin1Char('/')))
            continue;
        const QString staged = stage.filePathInside(name);
        if (staged.isEmpty() || !QDir().mkpath(QFileInfo(staged).absolutePath())) {
            error_ = QStringLiteral("%1: cannot write %2").arg(path_, target);
            return written;
        }
        zip_file_t* f = zip_fopen_index(z.get(), index, 0);
        if (!f) {
            error_ = QStringLiteral("%1: cannot read the entry \"%2\"").arg(path_, name);
            return written;
        }
        QFile out(staged);
        // The staging folder starts out empty, so NewOnly makes a second entry with the same name
        // fail instead of overwriting the first.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            zip_fclose(f);
            error_ = QStringLiteral("%1: cannot write %2").arg(path_, target);
            return written;
        }
        char chunk[1 << 15];
        qint64 entryBytes = 0;
        QString failure;
        while (failure.isEmpty()) {
            const zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
            if (n < 0)
                failure = QStringLiteral("%1: the entry \"%2\" is damaged").arg(path_, name);
            if (n <= 0)
                break;
            entryBytes += n;
            total += n;
            if (entryBytes > limits_.maxEntrySize || total > limits_.maxTotalSize)
                failure = QStringLiteral("%1: the archive's contents are larger than it says").arg(path_);
            else if (out.write(chunk, n) != n)
                failure = QStringLiteral("%1: cannot write %2").arg(path_, target);
        }
        zip_fclose(f);
        if (!failure.isEmpty()) {
            error_ = failure;
            return written;
        }
        files.append({staged, target});
    }
    // Then into place. No folder on the way may be a symbolic link (it could lead out of the
    // folder); a link at the target itself is replaced, not written through. On failure the files
    // moved so far go, the ones they replaced come back, and the folders made for them go too.
    const auto insideWithoutLinks = [&root](const QString& target) {
        QString at = root;
        const QStringList parts = target.mid(root.size() + 1).split(QLatin1Char('/'));
        // Leaves out the last part, the file itself. With root /tmp/out and target
        // /tmp/out/a/b.txt only /tmp/out/a is looked at. For folder entries the caller adds "/x"
        // as a dummy last part, so that the folder itself is checked too.
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            at += QLatin1Char('/') + parts[i];
            if (QFileInfo(at).isSymLink() || (QFileInfo::exists(at) && !QFileInfo(at).isDir()))
                return false;
        }
        return target.startsWith(root + QLatin1Char('/'));
    };
    // One finished move, with what is needed to undo it.
    struct Move
    {
        QString target;
        QString backup; // where the replaced file waits, or empty
    };
    QList<Move> moved;
    QStringList madeFolders;
    // Under the staging folder and so inside the target folder, since rename cannot cross file
    // systems.
    const QString backups = staging + QStringLiteral("/.replaced");
    const auto rollBack = [&](const QString& error) {
        // Undone newest first. The file is unlinked before its backup, if it had one, is renamed
        // back.
        for (auto it = moved.crbegin(); it != moved.crend(); ++it) {
            ::unlink(QFile::encodeName(it->target).constData());
            if (!it->backup.isEmpty())
                ::rename(QFile::encodeName(it->backup).constData(), QFile::encodeName(it->target).constData());
        }
        // rmdir removes only empty folders, so the inner ones must go first: made as a, then a/b,
        // they are removed as a/b, then a.
        for (auto it = madeFolders.crbegin(); it != madeFolders.crend(); ++it)
            QDir().rmdir(*it);
        error_ = error;
        return QStringList();
    };
    for (qsizetype i = 0; i < files.size(); ++i) {
        const auto& [staged, target] = files[i];
        if (!insideWithoutLinks(target))
            return rollBack(QStringLiteral("%1: %2 would be written through a symbolic link").arg(path_, target));
        // Folders the entry needs, made one by one so that each can go again.
        QString at = root;
        QStringList folders = target.mid(root.size() + 1).split(QLatin1Char('/'));
        // The last part is the file name, which must not become a folder: a/b/c.txt leaves a and
        // b.
        folders.removeLast();
        for (const QString& part : std::as_const(folders)) {
            at += QLatin1Char('/') + part;
            if (!QFileInfo::exists(at)) {
                if (!QDir().mkdir(at))
                    return rollBack(QStringLiteral("%1: cannot create the folder %2").arg(path_, at));
                madeFolders.append(at);
            }
        }
        Move move{target, QString()};
        const QFileInfo current(target);
        if (current.exists() || current.isSymLink()) {
            if (!QDir().mkpath(backups))
                return rollBack(QStringLiteral("%1: cannot keep %2").arg(path_, target));
            // Named by position in `files`, so that files of the same name from different folders
            // do not collide: the third file's backup is "2".
            move.backup = backups + QLatin1Char('/') + QString::number(i);
            // rename acts on a link itself, not on what it points to, so a link at the target is
            // set aside and its destination stays untouched.
            if (::rename(QFile::encodeName(target).constData(), QFile::encodeName(move.backup).constData()) != 0)
                return rollBack(QStringLiteral("%1: cannot replace %2").arg(path_, target));
        }
        if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(target).constData()) != 0) {
            // This move is not in `moved` yet, so rollBack would not know of its backup; it is put
            // back here first.
            if (!move.backup.isEmpty())
                ::rename(QFile::encodeName(move.backup).constData(), QFile::encodeName(target).constData());
            return rollBack(QStringLiteral("%1: cannot write %2").arg(path_, target));
        }
        moved.append(move);
        written.append(target);
    }
    // Folder entries of the archive that hold no file.
    for (const auto& [index, target] : targets)
        if (QString::fromUtf8(zip_get_name(z.get(), index, ZIP_FL_ENC_GUESS)).endsWith(QLatin1Char('/'))
            && insideWithoutLinks(target + QStringLiteral("/x")))
            QDir().mkpath(target);
    return written;
}

// Builds the archive from entries that name a file on disk or, when `file` is empty, carry their
// bytes in `data`. Until the last rename, an archive already at `path` stays as it was.
bool ZYVArchive::create(const QString& path, const QList<Entry>& entries, QString* error)
{
    auto failWith = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // Written under a temporary name beside the target, then renamed over it.
    const QString temporary = path + QStringLiteral(".part");
    QFile::remove(temporary);
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!z)
        return failWith(QStringLiteral("%1: cannot create the archive").arg(path));
    for (const Entry& e : entries) {
        zip_source_t* source = nullptr;
        if (!e.file.isEmpty()) {
            // libzip reads the file only when the archive is closed, so it must stay in place
            // until zip_close.
            source = zip_source_file(z, QFile::encodeName(e.file).constData(), 0, -1);
        } else {
            // The last argument of zip_source_buffer hands the copy to libzip, which releases it
            // with free(), hence malloc. At least one byte is asked for, because malloc(0) may
            // return null and an empty entry would look like a lack of memory.
            void* copy = std::malloc(size_t(std::max<qsizetype>(e.data.size(), 1)));
            if (copy)
                std::memcpy(copy, e.data.constData(), size_t(e.data.size()));
            source = copy ? zip_source_buffer(z, copy, zip_uint64_t(e.data.size()), 1) : nullptr;
            if (!source)
                std::free(copy);
        }
        // A source belongs to the archive only once zip_file_add succeeds; after a failure it must
        // be freed here. With ZIP_FL_OVERWRITE a repeated name replaces the earlier entry, so the
        // last one wins.
        if (!source || zip_file_add(z, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (source)
                zip_source_free(source);
            // The text belongs to `z`, so it is copied before zip_discard frees the archive.
            const QString message = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            QFile::remove(temporary);
            return failWith(QStringLiteral("%1: cannot add %2: %3").arg(path, e.name, message));
        }
    }
    // The entries are compressed and written here, so most disk and source errors show up only
    // now. A failed zip_close leaves `z` open, which is why it is discarded below; after success
    // it must not be touched again.
    if (zip_close(z) != 0) {
        const QString message = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        QFile::remove(temporary);
        return failWith(QStringLiteral("%1: %2").arg(path, message));
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(temporary);
        return failWith(QStringLiteral("%1: cannot replace the file").arg(path));
    }
    return true;
}
