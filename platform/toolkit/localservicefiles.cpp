/*
 * Writes small files through AtomicFile with access for the owner only, and reads JSON files up to
 * a size limit, giving the reason for a failure as text.
 */
#include "toolkit/localservicefiles.h"

#include "toolkit/atomicfile.h"

#include <QtCore/QFile>

namespace vxk::localservice {

bool writePrivateFile(const QString& path, const QByteArray& bytes)
{
    return AtomicFile::writeFile(path, bytes, nullptr, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

bool writePortFile(const QString& path, quint16 port)
{
    return writePrivateFile(path, QByteArray::number(port) + '\n');
}

// Both pointers must be non-null. *error is written only on failure; *document is replaced once
// parsing is reached, and becomes null if the text is not JSON.
bool readJsonFile(const QString& path, qint64 maxBytes, QJsonDocument* document, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    // Tested before readAll so that an oversized file is not loaded into memory.
    if (file.size() > maxBytes) {
        *error = QStringLiteral("the file is larger than %1 MiB").arg(maxBytes / (1024 * 1024));
        return false;
    }
    QJsonParseError parse;
    *document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at offset %2").arg(parse.errorString()).arg(parse.offset);
        return false;
    }
    return true;
}

} // namespace vxk::localservice
