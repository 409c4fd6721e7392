// What a dataset offers the comparison: its dataset relative to the workspace's folder.
#include "datasetmgr.h"

#include "tlmaindoc.h"
#include "tlsuperdoc.h"

#include "uicore/textutil.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

QString DatasetMgr::relativePathFromAbsolutePath(const QString& path, const TLDoc* document)
{
    const TLSuperDoc* super = document ? document->parent() : nullptr;
    // Without a saved workspace file there is no folder to be relative to.
    if (!super || super->pathName().isEmpty())
        return path;
    return relativePathFromAbsolutePath(path, QFileInfo(super->pathName()).absolutePath());
}

QString DatasetMgr::diffDatasetValue() const
{
    // The references are unpacked first, since a path still hidden behind one could not be made
    // relative.
    return relativePathFromAbsolutePath(dataset(kUnpackDecoded), doc_);
}

QString DatasetMgr::rebasedDataset(const QString& dataset, const QString& from, const QString& to)
{
    const QString text = dataset.trimmed();
    if (text.isEmpty() || from.isEmpty() || to.isEmpty() || text.contains(QLatin1String("$("))
        || QDir::cleanPath(from) == QDir::cleanPath(to))
        return dataset;
    const QStringList files = ui::core::sdfStringToList(text, ',');
    QStringList rebased;
    bool changed = false;
    for (const QString& file : files) {
        // An address (scheme://…) or a path that needs no folder is the same from anywhere.
        if (file.isEmpty() || QDir::isAbsolutePath(file) || file.contains(QLatin1String("://"))) {
            rebased.append(file);
            continue;
        }
        // Going from "/w/a" to "/w", "d.csv" is first "/w/a/d.csv" and then "a/d.csv". Going to
        // "/w/b" it would be "../a/d.csv", so the absolute path is used. On Windows a file on
        // another drive has no relative form and stays absolute too.
        const QString absolute = QDir::cleanPath(QDir(from).absoluteFilePath(file));
        const QString relative = QDir(to).relativeFilePath(absolute);
        rebased.append(relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative) ? absolute
                                                                                                    : relative);
        changed = changed || rebased.constLast() != file;
    }
    // Returning the given text keeps its quoting and spacing when no file was renamed.
    if (!changed)
        return dataset;
    // A single file written without quotes goes back as a bare path; a list or a quoted entry is
    // rejoined as comma text.
    return files.size() == 1 && !text.startsWith(QLatin1Char('"')) ? rebased.constFirst()
                                                                    : ui::core::commaText(rebased);
}
