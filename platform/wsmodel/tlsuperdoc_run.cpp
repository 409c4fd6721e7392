// The super document's side of a run: the run's command id and breakpoint, the transformers it runs
// without parallel processing, the run's leftovers to remove.
#include "tlsuperdoc.h"

#include "tlsubdoc.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>

void TLSuperDoc::addTransformerWithDisabledParallelProcessing(const QString& name)
{
    if (!noParallel_.contains(name))
        noParallel_.append(name);
}

bool TLSuperDoc::isZyvMfDirMoved(const QString& translationFile) const
{
    if (path_.isEmpty() || translationFile.isEmpty())
        return false;
    return QFileInfo(QFileInfo(translationFile).absolutePath()).canonicalFilePath()
           != QFileInfo(QFileInfo(path_).absolutePath()).canonicalFilePath();
}

void TLSuperDoc::addTempFileToRemove(const QString& path)
{
    if (!path.isEmpty() && !tempFilesToRemove_.contains(path))
        tempFilesToRemove_.append(path);
}

void TLSuperDoc::removeTempFiles()
{
    for (const QString& path : std::as_const(tempFilesToRemove_))
        QFile::remove(path);
    tempFilesToRemove_.clear();
}

void TLSuperDoc::deleteRemovedDocs()
{
    removedDocs_.clear();
}

bool TLSuperDoc::removeUnreferencedSubDocument(TLSubDoc* subDoc)
{
    if (!subDoc || !subDocuments().contains(subDoc) || !subDoc->instances().isEmpty())
        return false;
    removeSubDocument(subDoc);
    return true;
}
