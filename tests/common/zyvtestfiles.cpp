#include "zyvtestfiles.h"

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

} // namespace zyvtest
