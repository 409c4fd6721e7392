/*
 * Keeps a list of the paths made through one store and removes them together. Each make call
 * passes the store's base folder to tempFile or tempDir and records the path only once that call
 * has succeeded. removeAll works through the list and empties it; the destructor calls it unless
 * removal was switched off.
 */
#include "temporaryfilestore.h"

#include "tempfiles.h"
#include "throwable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

namespace vxk {

TemporaryFileStore::TemporaryFileStore(const QString& name, bool removeOnDestruction, bool removeBaseDirectory)
    : removeOnDestruction_(removeOnDestruction),
      removeBaseDirectory_(removeBaseDirectory)
{
    if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        throw InvalidArgument(QStringLiteral("A temporary store name may not be a path: \"%1\"").arg(name));
    const QString root = zyvTempDir();
    // Without a name the store works in the shared root, and ownBase_ stays false so that the
    // destructor does not try to remove that root.
    if (name.isEmpty()) {
        base_ = root;
        return;
    }
    base_ = QDir(root).filePath(name);
    ownBase_ = true;
    const QByteArray native = QFile::encodeName(base_);
    // A folder that is there already is taken over, so several stores may share one name.
    if (::mkdir(native.constData(), S_IRWXU) != 0 && !QFileInfo(base_).isDir())
        throw IOError(QStringLiteral("Cannot create the temporary store"), base_);
}

TemporaryFileStore::~TemporaryFileStore()
{
    if (!removeOnDestruction_)
        return;
    removeAll();
    if (removeBaseDirectory_ && ownBase_)
        QDir().rmdir(base_); // only when empty: other stores of the same name may still use it
}

QString TemporaryFileStore::makeTempFile(const QString& pattern, const QString& suffix)
{
    const QString path = tempFile(base_, pattern, suffix);
    entries_.append(path);
    return path;
}

QString TemporaryFileStore::makeTempDir(const QString& prefix)
{
    const QString path = tempDir(base_, prefix + QStringLiteral("XXXXXX"));
    entries_.append(path);
    return path;
}

void TemporaryFileStore::removeAll()
{
    for (const QString& path : std::as_const(entries_)) {
        const QFileInfo info(path);
        // A link is deleted itself and its target stays. A path that has gone in the meantime is
        // simply passed over.
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    entries_.clear();
}

} // namespace vxk
