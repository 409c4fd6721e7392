/*
 * Refuses an empty path, and otherwise passes on the result of the atomic write.
 */
#include "widgets/savecontentstofile.h"

#include "toolkit/atomicfile.h"

namespace qzyvutil {

bool saveContentsToFile(const QByteArray& contents, const QString& path)
{
    if (path.isEmpty())
        return false;
    return vxk::AtomicFile::writeFile(path, contents);
}

} // namespace qzyvutil
