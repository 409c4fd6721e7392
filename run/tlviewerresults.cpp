#include "run/tlviewerresults.h"

#include "toolkit/tempfiles.h"

#include <QDir>

TLViewerResults::TLViewerResults() : dirPath(generateDirPath()) { }

TLViewerResults::~TLViewerResults()
{
    if (removeOnDestroy && !dirPath.isEmpty())
        QDir(dirPath).removeRecursively();
}

QString TLViewerResults::generateDirPath()
{
    // Made owner-only at once, so nobody else can take the name or look inside.
    try {
        return QDir::toNativeSeparators(vxk::tempDir(vxk::zyvTempDir(), QStringLiteral("tl-inspectors-XXXXXX")));
    } catch (...) {
        return QString();
    }
}

QString TLViewerResults::kdqFilePath() const
{
    return dirPath + QStringLiteral("/inspector.kdq");
}
