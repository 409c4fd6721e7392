/*
 * Looks up a parameter's default by reading JSON definitions on demand. defaultValue() gets a
 * type's versions from versionsOf(), which answers from types_ or has read() parse files until one
 * yields versions for that type. Unreadable files and unknown types give empty results rather than
 * errors.
 */
#include "engine/zyvcataloguedefaults.h"

#include "catalogue/resourcedirectories.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

namespace {

constexpr qint64 kMaxDefinitionSize = 4 << 20;

QJsonObject readDefinition(const QString& file)
{
    QFile f(file);
    // Oversized, unopenable or malformed files all end up as an empty object, which read() then
    // rejects by its name.
    if (f.size() > kMaxDefinitionSize || !f.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(f.readAll()).object();
}

} // namespace

ZYVCatalogueDefaults::ZYVCatalogueDefaults(QString folder)
    : folder_(folder.isEmpty() ? QDir(ZYV_bundledCatalogueDirectory()).filePath(QStringLiteral("transformers"))
                               : std::move(folder))
{ }

std::optional<QString> ZYVCatalogueDefaults::defaultValue(const QString& type, int version, const QString& parameter)
{
    const Versions& versions = versionsOf(type);
    if (versions.isEmpty())
        return std::nullopt;
    // upperBound() finds the first version above the one asked for, so one step back gives the
    // newest at or below it. With versions 1, 3 and 5, asking for 4 lands on 5 and steps back to
    // 3; asking for 0 takes 5.
    auto it = version < 1 ? std::prev(versions.cend()) : versions.upperBound(version);
    if (version >= 1) {
        if (it == versions.cbegin())
            return std::nullopt;
        --it;
    }
    const auto found = it.value().constFind(parameter);
    if (found == it.value().cend())
        return std::nullopt;
    return found.value();
}

const ZYVCatalogueDefaults::Versions& ZYVCatalogueDefaults::versionsOf(const QString& type)
{
    auto it = types_.constFind(type);
    if (it != types_.cend())
        return it.value();
    // Definitions are named after their transformer; a few are not (a transformer renamed, an alias).
    Versions versions = read(QDir(folder_).filePath(type + QStringLiteral(".json")), type);
    if (versions.isEmpty()) {
        const QStringList files = QDir(folder_).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            versions = read(QDir(folder_).filePath(file), type);
            if (!versions.isEmpty())
                break;
        }
    }
    // An empty result is stored too, so an unknown type costs one scan of the folder. The
    // reference points into types_ and should be used before another type is inserted.
    return types_.insert(type, versions).value();
}

ZYVCatalogueDefaults::Versions ZYVCatalogueDefaults::read(const QString& file, const QString& type)
{
    const QJsonObject root = readDefinition(file);
    if (root.value(QLatin1String("info")).toObject().value(QLatin1String("name")).toString() != type)
        return {};
    Versions versions;
    for (const QJsonValue& v : root.value(QLatin1String("versions")).toArray()) {
        const QJsonObject version = v.toObject();
        // An entry without a version number counts as version 1. Entries with the same number
        // share one table, where later lines replace earlier ones.
        QHash<QString, QString>& defaults = versions[version.value(QLatin1String("version")).toInt(1)];
        for (const QJsonValue& line : version.value(QLatin1String("parameters")).toArray()) {
            // "DEFAULT_VALUE <name> <value>": the value is the rest of the line, possibly empty.
            const QString text = line.toString();
            if (!text.startsWith(QLatin1String("DEFAULT_VALUE ")))
                continue;
            // 14 is the length of "DEFAULT_VALUE " with its blank. "DEFAULT_VALUE Mode a b" gives
            // the name "Mode" and the value "a b".
            const QString rest = text.mid(14);
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            defaults.insert(blank < 0 ? rest : rest.left(blank), blank < 0 ? QString() : rest.mid(blank + 1));
        }
    }
    return versions;
}
