/*
 * Turns a path value into a clean absolute path in two stages: first by comparing the text of the
 * cleaned path with the folder, then by comparing canonical paths, in which symbolic links are
 * followed. An absolute path the user wrote skips both stages.
 */
#include "engine/zyvpathpolicy.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

ZYVPathPolicy::ZYVPathPolicy(QString workspaceFolder)
    : folder_(QDir::cleanPath(QFileInfo(workspaceFolder).absoluteFilePath()))
{ }

bool ZYVPathPolicy::inside(const QString& cleanPath) const
{
    // The slash added to the folder keeps siblings out: with /data/ws as the folder, /data/ws2/a
    // does not match. The root already ends in one.
    return cleanPath == folder_ || cleanPath.startsWith(folder_ == QLatin1String("/") ? folder_ : folder_ + QLatin1Char('/'));
}

std::optional<QString> ZYVPathPolicy::resolve(const QString& value, bool fromAttributes, QString* reason) const
{
    const QString text = value.trimmed();
    if (text.isEmpty()) {
        *reason = QStringLiteral("no path is given");
        return std::nullopt;
    }
    if (text.contains(QChar(0))) {
        *reason = QStringLiteral("the path '%1' is not a path").arg(text);
        return std::nullopt;
    }
    const bool absolute = QDir::isAbsolutePath(text);
    const QString path = QDir::cleanPath(absolute ? text : folder_ + QLatin1Char('/') + text);
    if (absolute && !fromAttributes)
        return path;
    if (!inside(path)) {
        *reason = QStringLiteral("the path '%1' leads out of the workspace's folder").arg(text);
        return std::nullopt;
    }
    // Nor through a symbolic link: what exists of the path must stay inside too.
    QString existing = path;
    // A file yet to be written has no canonical path, so this climbs to the nearest ancestor that
    // exists and stops at the folder at the latest.
    while (!QFileInfo::exists(existing) && existing != folder_)
        existing = QFileInfo(existing).absolutePath();
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder_).canonicalFilePath();
    if (!canonical.isEmpty() && !canonicalFolder.isEmpty()
        && canonical != canonicalFolder && !canonical.startsWith(canonicalFolder + QLatin1Char('/'))) {
        *reason = QStringLiteral("the path '%1' leads out of the workspace's folder").arg(text);
        return std::nullopt;
    }
    return path;
}
