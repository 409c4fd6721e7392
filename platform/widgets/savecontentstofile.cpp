#include "widgets/savecontentstofile.h"

#include <QFileInfo>
#include <QSaveFile>

namespace qzyvutil {

bool saveContentsToFile(const QByteArray& contents, const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo target(path);
    if (target.isSymLink() || (target.exists() && !target.isFile()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace qzyvutil
