// What a dataset offers the comparison: its dataset relative to the workspace's folder.
#include "datasetmgr.h"

#include "tlmaindoc.h"
#include "tlsuperdoc.h"

#include <QtCore/QFileInfo>

QString DatasetMgr::relativePathFromAbsolutePath(const QString& path, const TLDoc* document)
{
    const TLSuperDoc* super = document ? document->parent() : nullptr;
    if (!super || super->pathName().isEmpty())
        return path;
    return relativePathFromAbsolutePath(path, QFileInfo(super->pathName()).absolutePath());
}

QString DatasetMgr::diffDatasetValue() const
{
    return relativePathFromAbsolutePath(dataset(kUnpackDecoded), doc_);
}
