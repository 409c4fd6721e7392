/*
 * Locates the data folder and the engine by trying candidates in order of preference, both
 * searches starting from the running program's folder.
 */
#include "zyvhome.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace vxk {

extern const char zyvSourceDataDir[];

namespace {

QString withTrailingSeparator(const QString& path)
{
    QString result = QDir::cleanPath(path);
    if (!result.endsWith(QLatin1Char('/')))
        result += QLatin1Char('/');
    return result;
}

QString runningProgramFolder()
{
    // applicationDirPath() needs an application object. Before one exists, the /proc link is
    // resolved and its last section dropped: "/opt/bin/tool" gives "/opt/bin".
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
}

} // namespace

QString zyvHome()
{
    const QString fromEnvironment = qEnvironmentVariable("ZYV_HOME");
    // A relative setting is resolved against the current working directory; the folder is not
    // checked for existence.
    if (!fromEnvironment.isEmpty())
        return withTrailingSeparator(QFileInfo(fromEnvironment).absoluteFilePath());
    const QString programFolder = runningProgramFolder();
    if (!programFolder.isEmpty()) {
        const QString installed = programFolder + QStringLiteral("/../share/zyv");
        if (QFileInfo(installed).isDir())
            return withTrailingSeparator(installed);
    }
    return withTrailingSeparator(QString::fromUtf8(zyvSourceDataDir));
}

QString zyvEngineExecutable()
{
    const QString beside = runningProgramFolder() + QStringLiteral("/zyv");
    if (QFileInfo(beside).isExecutable())
        return beside;
    // No slash is added because zyvHome() already ends with one.
    return zyvHome() + QStringLiteral("zyv");
}

} // namespace vxk
