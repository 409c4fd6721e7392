#include "uicore/filepathmapping.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace ui::core {

namespace {

constexpr qint64 kMaxMappingFile = qint64(16) << 20;

} // namespace

bool readFromJson(const QString& path, QList<FilePathMapping>& mappings, QString* error)
{
    auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    if (file.size() > kMaxMappingFile)
        return fail(QStringLiteral("the file is larger than 16 MiB"));
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(parse.errorString());
    if (!doc.isArray())
        return fail(QStringLiteral("not a list of name pairs"));
    QList<FilePathMapping> read;
    for (const QJsonValue& entry : doc.array()) {
        const QJsonArray pair = entry.toArray();
        if (!entry.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            return fail(QStringLiteral("an entry is not a pair of names"));
        read.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    mappings = read;
    return true;
}

} // namespace ui::core
