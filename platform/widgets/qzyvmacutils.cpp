/*
 * Resolves symbolic links; a dangling link has an empty canonical path, so the given path is
 * returned.
 */
#include "widgets/qzyvmacutils.h"

#include <QFileInfo>

void QZYVMacUtils::initializeWindowOptions() { }

QString QZYVMacUtils::dereferenceFilename(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return path;
    const QString target = info.canonicalFilePath();
    return target.isEmpty() ? path : target;
}
