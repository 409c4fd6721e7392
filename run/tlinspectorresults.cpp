#include "run/tlinspectorresults.h"

#include "toolkit/tempfiles.h"

#include <QDir>

TLInspectorResults::TLInspectorResults() : dirPath(generateDirPath()) { }

TLInspectorResults::~TLInspectorResults()
{
    if (removeOnDestroy && !dirPath.isEmpty())
        QDir(dirPath).removeRecursively();
}

QString TLInspectorResults::generateDirPath()
{
    // Made owner-only at once, so nobody else can take the name or look inside.
    try {
        return QDir::toNativeSeparators(vxk::tempDir(vxk::zyvTempDir(), QStringLiteral("tl-inspectors-XXXXXX")));
    } catch (...) {
        return QString();
    }
}

QString TLInspectorResults::kdqFilePath() const
{
    return dirPath + QStringLiteral("/inspector.kdq");
}
