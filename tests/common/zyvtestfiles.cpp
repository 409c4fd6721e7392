#include "zyvtestfiles.h"

#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QJsonDocument>

namespace zyvtest {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

QList<QJsonObject> readJsonLines(const QString& path)
{
    QList<QJsonObject> result;
    for (const QByteArray& line : readAll(path).split('\n')) {
        if (!line.trimmed().isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

QString copySample(const QString& folder, bool withData)
{
    const QString examples = sourceDir() + QStringLiteral("/examples/");
    const QString workspace = QDir(folder).filePath(QStringLiteral("sample.zqw"));
    if (!QFile::copy(examples + QStringLiteral("sample.zqw"), workspace))
        return QString();
    QFile::setPermissions(workspace, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!withData)
        return workspace;
    const QDir data(QDir(folder).filePath(QStringLiteral("data")));
    if (!QDir().mkpath(data.path()))
        return QString();
    for (const QString& name : QDir(examples + QStringLiteral("data")).entryList(QDir::Files))
        if (!QFile::copy(examples + QStringLiteral("data/") + name, data.filePath(name)))
            return QString();
    return workspace;
}

} // namespace zyvtest
