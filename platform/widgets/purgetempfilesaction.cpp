#include "widgets/purgetempfilesaction.h"

#include "toolkit/tempfiles.h"

#include <QDir>

PurgeTempFilesAction::PurgeTempFilesAction(QObject* parent)
    : QZYVCommandBasedAction(QIcon(), tr("&Purge Temporary Files"), parent)
{
    setStatusTip(tr("Remove temporary files left behind by earlier translations"));
    setToolTip(statusTip());
    connect(this, &QAction::triggered, this, &PurgeTempFilesAction::execute);
}

PurgeTempFilesAction::~PurgeTempFilesAction() = default;

int PurgeTempFilesAction::purge(const QString& directory)
{
    int removed = vxk::purgeLockedSubdirectories(directory);
    const QDir dir(directory);
    for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
        removed += vxk::purgeLockedSubdirectories(dir.filePath(sub));
    return removed;
}

void PurgeTempFilesAction::execute()
{
    purge(vxk::zyvTempDir());
    Q_EMIT executed();
}

#include "moc_purgetempfilesaction.cpp"
