#include "uicore/filenames.h"

#include "toolkit/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace ui::core {

QString prettyUpFileName(const QString& path)
{
    if (path.isEmpty())
        return path;
    const QString clean = QDir::cleanPath(QDir::fromNativeSeparators(path));
    const qsizetype slash = clean.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash < 0 ? QString() : clean.left(slash + 1);
    QString name = clean.mid(slash + 1).trimmed();
    // Blanks before the suffix go too ("Roads .zqwt").
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot > 0)
        name = name.left(dot).trimmed() + name.mid(dot);
    return QDir::toNativeSeparators(folder + name);
}

QList<FileFilter> toFilterList(const QString& filters)
{
    QList<FileFilter> result;
    const QStringList parts = filters.split(QLatin1Char('|'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        result.append({parts.at(i).trimmed(), parts.at(i + 1).trimmed()});
    return result;
}

QString toQtFileFilter(const QList<FileFilter>& filters)
{
    QStringList entries;
    for (const FileFilter& filter : filters) {
        QString patterns = filter.second;
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        if (filter.first.contains(QLatin1Char('(')))
            entries.append(filter.first);
        else
            entries.append(QStringLiteral("%1 (%2)").arg(filter.first, patterns.simplified()));
    }
    return entries.join(QStringLiteral(";;"));
}

QString userAppDataDirectory()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return folder.isEmpty() ? folder : QDir::cleanPath(folder);
}

QString sanitizeFileName(const QString& name)
{
    return vxk::makeValidFileName(name, true);
}

} // namespace ui::core
