#include "zyvarchive.h"

#include "toolkit/zyvdirectory.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>

#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct ZyvArchiveCloser
{
    void operator()(zip_t* z) const
    {
        if (z)
            zip_discard(z);
    }
};
using ZyvArchiveHandle = std::unique_ptr<zip_t, ZyvArchiveCloser>;

ZyvArchiveHandle zyvArchiveOpen(const QString& path, QString& error)
{
    int code = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_error_strerror(&e)));
        zip_error_fini(&e);
    }
    return ZyvArchiveHandle(z);
}

} // namespace

ZYVArchive::ZYVArchive(const QString& path) : path_(path) { }

QStringList ZYVArchive::entries()
{
    QStringList names;
    ZyvArchiveHandle z = zyvArchiveOpen(path_, error_);
    if (!z)
        return names;
    const zip_int64_t count = zip_get_num_entries(z.get(), 0);
    if (count < 0 || count > limits_.maxEntries) {
        error_ = QStringLiteral("%1: the archive holds more than %2 entries").arg(path_).arg(limits_.maxEntries);
        return names;
    }
    for (zip_int64_t i = 0; i < count; ++i)
        names.append(QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS)));
    return names;
}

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
    while (true) {
        const zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
        if (n < 0) {
            ok = false;
            error_ = QStringLiteral("%1: %2 is damaged").arg(path_, entry);
            break;
        }
        if (n == 0)
            break;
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

QStringList ZYVArchive::extractAll(const vxk::ZYVDirectory& directory)
{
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
        const QString name = QString::fromUtf8(zip_get_name(z.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS));
        const QString target = directory.filePathInside(name);
        if (name.isEmpty() || target.isEmpty() || name.contains(QLatin1Char('\\'))) {
            error_ = QStringLiteral("%1: the entry \"%2\" would be written outside the folder").arg(path_, name);
            return written;
        }
        zip_stat_t st;
        zip_stat_init(&st);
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
    if (!directory.create()) {
        error_ = QStringLiteral("%1: cannot create the folder").arg(directory.path());
        return written;
    }
    qint64 total = 0;
    auto abandon = [&](const QString& error) {
        error_ = error;
        for (const QString& f : std::as_const(written))
            QFile::remove(f);
        written.clear();
        return written;
    };
    for (const auto& [index, target] : targets) {
        const QString name = QString::fromUtf8(zip_get_name(z.get(), index, ZIP_FL_ENC_GUESS));
        if (name.endsWith(QLatin1Char('/'))) {
            QDir().mkpath(target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        zip_file_t* f = zip_fopen_index(z.get(), index, 0);
        if (!f)
            return abandon(QStringLiteral("%1: cannot read the entry \"%2\"").arg(path_, name));
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            zip_fclose(f);
            return abandon(QStringLiteral("%1: cannot write %2").arg(path_, target));
        }
        written.append(target);
        char chunk[1 << 15];
        qint64 entryBytes = 0;
        while (true) {
            const zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
            if (n < 0) {
                zip_fclose(f);
                return abandon(QStringLiteral("%1: the entry \"%2\" is damaged").arg(path_, name));
            }
            if (n == 0)
                break;
            entryBytes += n;
            total += n;
            if (entryBytes > limits_.maxEntrySize || total > limits_.maxTotalSize) {
                zip_fclose(f);
                return abandon(QStringLiteral("%1: the archive's contents are larger than it says").arg(path_));
            }
            if (out.write(chunk, n) != n) {
                zip_fclose(f);
                return abandon(QStringLiteral("%1: cannot write %2").arg(path_, target));
            }
        }
        zip_fclose(f);
    }
    return written;
}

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
            source = zip_source_file(z, QFile::encodeName(e.file).constData(), 0, -1);
        } else {
            void* copy = std::malloc(size_t(std::max<qsizetype>(e.data.size(), 1)));
            if (copy)
                std::memcpy(copy, e.data.constData(), size_t(e.data.size()));
            source = copy ? zip_source_buffer(z, copy, zip_uint64_t(e.data.size()), 1) : nullptr;
            if (!source)
                std::free(copy);
        }
        if (!source || zip_file_add(z, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            if (source)
                zip_source_free(source);
            const QString message = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            QFile::remove(temporary);
            return failWith(QStringLiteral("%1: cannot add %2: %3").arg(path, e.name, message));
        }
    }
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
