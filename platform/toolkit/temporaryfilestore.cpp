#include "temporaryfilestore.h"

#include "tempfiles.h"
#include "throwable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <sys/stat.h>

namespace vxk {

TemporaryFileStore::TemporaryFileStore(const QString& name, bool removeOnDestruction, bool removeBaseDirectory)
    : m_removeOnDestruction(removeOnDestruction)
    , m_removeBaseDirectory(removeBaseDirectory)
{
    if (name.contains(QLatin1Char('/')) || name == QLatin1String("..") || name == QLatin1String("."))
        throw InvalidArgument(QStringLiteral("A temporary store name may not be a path: \"%1\"").arg(name));
    const QString root = zyvTempDir();
    if (name.isEmpty()) {
        m_base = root;
        return;
    }
    m_base = QDir(root).filePath(name);
    m_ownBase = true;
    const QByteArray native = QFile::encodeName(m_base);
    if (::mkdir(native.constData(), S_IRWXU) != 0 && !QFileInfo(m_base).isDir())
        throw IOError(QStringLiteral("Cannot create the temporary store"), m_base);
}

TemporaryFileStore::~TemporaryFileStore()
{
    if (!m_removeOnDestruction)
        return;
    removeAll();
    if (m_removeBaseDirectory && m_ownBase)
        QDir().rmdir(m_base); // only when empty: other stores of the same name may still use it
}

QString TemporaryFileStore::makeTempFile(const QString& pattern, const QString& suffix)
{
    const QString path = tempFile(m_base, pattern, suffix);
    m_entries.append(path);
    return path;
}

QString TemporaryFileStore::makeTempDir(const QString& prefix)
{
    const QString path = tempDir(m_base, prefix + QStringLiteral("XXXXXX"));
    m_entries.append(path);
    return path;
}

void TemporaryFileStore::removeAll()
{
    for (const QString& path : std::as_const(m_entries)) {
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
    m_entries.clear();
}

} // namespace vxk
