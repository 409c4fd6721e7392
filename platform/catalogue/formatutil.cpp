#include "formatutil.h"

#include "cataloguejsonfile.h"
#include "datatypepattern.h"
#include "formatdefinitionreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QStandardPaths>

namespace ui::param::model {

namespace {

QString currentPlatform()
{
#if defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

QStringList missingPrograms(const FormatDefinition& def)
{
    QStringList missing;
    for (const QString& program : def.requiredPrograms) {
        if (QStandardPaths::findExecutable(program).isEmpty())
            missing.append(program);
    }
    return missing;
}

} // namespace

FormatUtil& FormatUtil::instance()
{
    static FormatUtil* util = new FormatUtil; // lives as long as the process; never destroyed mid-use
    return *util;
}

FormatUtil::FormatUtil() = default;

void FormatUtil::setFolders(const QString& bundledCatalogue, const QString& userFormats)
{
    folders_.set(bundledCatalogue, userFormats);
}

QString FormatUtil::bundledCatalogueFolder() const
{
    return folders_.bundled();
}

QString FormatUtil::userFormatFolder() const
{
    return folders_.user();
}

bool FormatUtil::formatsLoaded() const
{
    QReadLocker locker(&lock_);
    return loaded_;
}

QList<CatalogueReadError> FormatUtil::readErrors() const
{
    ensureLoaded();
    QReadLocker locker(&lock_);
    return errors_;
}

void FormatUtil::clearReadErrors()
{
    QWriteLocker locker(&lock_);
    errors_.clear();
}

void FormatUtil::ensureLoaded() const
{
    if (!formatsLoaded())
        const_cast<FormatUtil*>(this)->loadFormats();
}

void FormatUtil::loadConversions(const QString& path, QList<CatalogueReadError>& errors, QStringList& genericTypes,
                                 QList<QPair<QString, QStringList>>& conversions) const
{
    CatalogueJsonFile file;
    if (!file.load(path)) {
        errors.append(file.error());
        return;
    }
    const QJsonObject root = file.document().object();
    for (const QJsonValue& v : root.value(QStringLiteral("types")).toArray()) {
        const QString type = v.toString();
        if (!type.startsWith(QLatin1String("zyv_")) || !DataTypePattern::isValid(type))
            errors.append(
                {path, QString(), file.lineOfString(type), {QStringLiteral("Malformed generic type '%1'").arg(type)}});
        else
            genericTypes.append(type);
    }
    auto known = [&](const QString& type) {
        for (const QString& g : genericTypes) {
            if (DataTypePattern::baseName(g) == DataTypePattern::baseName(type))
                return true;
        }
        return false;
    };
    for (const QJsonValue& v : root.value(QStringLiteral("conversions")).toArray()) {
        const QJsonObject o = v.toObject();
        const QString from = o.value(QStringLiteral("from")).toString();
        QStringList to;
        bool ok = known(from);
        if (!ok)
            errors.append({path,
                           QString(),
                           file.lineOfString(from),
                           {QStringLiteral("Conversion from unknown type '%1'").arg(from)}});
        for (const QJsonValue& t : o.value(QStringLiteral("to")).toArray()) {
            const QString target = t.toString();
            if (!known(target) || !DataTypePattern::isValid(target)) {
                errors.append({path,
                               QString(),
                               file.lineOfString(target, qMax(1, file.lineOfString(from))),
                               {QStringLiteral("Conversion to unknown type '%1'").arg(target)}});
                ok = false;
            }
            to.append(target);
        }
        if (ok)
            conversions.append({from, to});
    }
}

void FormatUtil::loadFormats()
{
    const QString bundled = bundledCatalogueFolder();
    const QString user = userFormatFolder();

    QList<CatalogueReadError> errors;
    QHash<QString, FormatDefinition> formats;
    QStringList genericTypes;
    QList<QPair<QString, QStringList>> conversions;

    loadConversions(bundled + QStringLiteral("/datatypes.json"), errors, genericTypes, conversions);

    auto add = [&](FormatDefinition def) {
        const auto existing = formats.constFind(def.name);
        if (existing != formats.constEnd()) {
            errors.append({def.file,
                           def.name,
                           def.line,
                           {QStringLiteral("Format '%1' is already defined in %2").arg(def.name, existing->file)}});
            return;
        }
        if (!genericTypes.isEmpty()) {
            for (const auto& m : def.dataTypes) {
                bool known = false;
                for (const QString& g : genericTypes)
                    known = known || DataTypePattern::baseName(g) == DataTypePattern::baseName(m.zyv);
                if (!known) {
                    errors.append(
                        {def.file,
                         def.name,
                         -1,
                         {QStringLiteral("Data type '%1' maps to unknown generic type '%2'").arg(m.format, m.zyv)}});
                    return;
                }
            }
        }
        formats.insert(def.name, def);
    };

    const QDir formatDir(bundled + QStringLiteral("/formats"));
    for (const QString& entry : formatDir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        CatalogueJsonFile file;
        if (!file.load(formatDir.filePath(entry))) {
            errors.append(file.error());
            continue;
        }
        if (auto def = FormatDefinitionReader::readJson(file, errors))
            add(*def);
    }
    if (!user.isEmpty()) {
        const QDir userDir(user);
        for (const QString& entry : userDir.entryList({QStringLiteral("*.zds")}, QDir::Files, QDir::Name)) {
            if (auto def = FormatDefinitionReader::readZds(userDir.filePath(entry), errors))
                add(*def);
        }
    }

    QStringList order = formats.keys();
    order.sort();
    {
        QWriteLocker locker(&lock_);
        formats_ = std::move(formats);
        order_ = std::move(order);
        errors_ = std::move(errors);
        genericTypes_ = std::move(genericTypes);
        conversions_ = std::move(conversions);
        loaded_ = true;
    }
    emit formatsUpdated();
}

const FormatDefinition* FormatUtil::find(const QString& name) const
{
    auto it = formats_.constFind(name);
    if (it == formats_.constEnd())
        it = formats_.constFind(name.toUpper());
    return it == formats_.constEnd() ? nullptr : &it.value();
}

QStringList FormatUtil::formatNames() const
{
    ensureLoaded();
    QReadLocker locker(&lock_);
    return order_;
}

bool FormatUtil::formatExists(const QString& name) const
{
    ensureLoaded();
    QReadLocker locker(&lock_);
    return find(name) != nullptr;
}

std::optional<FormatDefinition> FormatUtil::definition(const QString& name) const
{
    ensureLoaded();
    QReadLocker locker(&lock_);
    const FormatDefinition* def = find(name);
    return def ? std::optional<FormatDefinition>(*def) : std::nullopt;
}

QString FormatUtil::longName(const QString& name) const
{
    const auto def = definition(name);
    return def ? def->longName : QString();
}

bool FormatUtil::isReader(const QString& name) const
{
    const auto def = definition(name);
    return def && def->reader;
}

bool FormatUtil::isWriter(const QString& name) const
{
    const auto def = definition(name);
    return def && def->writer;
}

bool FormatUtil::isZDSFormat(const QString& name) const
{
    const auto def = definition(name);
    return def && !def->zdsFile.isEmpty();
}

bool FormatUtil::isZYVPelloxFormat(const QString& name) const
{
    const auto def = definition(name);
    return def && def->remote;
}

bool FormatUtil::formatInstalled(const QString& name) const
{
    return definition(name).has_value();
}

QSet<QString> FormatUtil::formatCategories(const QString& name) const
{
    const auto def = definition(name);
    return def ? QSet<QString>(def->categories.begin(), def->categories.end()) : QSet<QString>();
}

QSet<QString> FormatUtil::formatExtensions(const QString& name) const
{
    QSet<QString> out;
    const auto def = definition(name);
    if (!def)
        return out;
    const QStringList parts = def->fileExtensions.split(QLatin1Char('|'));
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        for (const QString& pattern : parts.at(i).split(QLatin1Char(';'))) {
            if (pattern.startsWith(QLatin1String("*.")) && pattern != QLatin1String("*.*"))
                out.insert(pattern.mid(2).toLower());
        }
    }
    return out;
}

bool FormatUtil::formatDependenciesMet(const QString& name, bool reader) const
{
    const auto def = definition(name);
    if (!def)
        return false;
    if (reader ? !def->reader : !def->writer)
        return false;
    return missingPrograms(*def).isEmpty();
}

bool FormatUtil::isPlatformSupported(const QString& name) const
{
    const auto def = definition(name);
    return def && (def->platforms.isEmpty() || def->platforms.contains(currentPlatform()));
}

QHash<FormatUtil::ErrorCode, QString> FormatUtil::errorMessages(const QString& name, bool reader) const
{
    QHash<ErrorCode, QString> out;
    const auto def = definition(name);
    if (!def)
        return out;
    const QStringList missing = missingPrograms(*def);
    if (!missing.isEmpty())
        out.insert(
            MissingDependencies,
            QCoreApplication::translate("QObject", "This format needs the program(s) %1, which could not be found.")
                .arg(missing.join(QStringLiteral(", "))));
    else if (reader ? !def->reader : !def->writer)
        out.insert(MissingDependencies,
                   reader ? QCoreApplication::translate("QObject", "This format cannot be read.")
                          : QCoreApplication::translate("QObject", "This format cannot be written."));
    if (!def->replacedBy.isEmpty())
        out.insert(
            Deprecated,
            QCoreApplication::translate("QObject", "This format is deprecated; use %1 instead.").arg(def->replacedBy));
    if (!(def->platforms.isEmpty() || def->platforms.contains(currentPlatform())))
        out.insert(PlatformNotSupported,
                   QCoreApplication::translate("QObject", "This format is not supported on this platform."));
    return out;
}

QHash<QString, QString> FormatUtil::formatInfo(const QString& name) const
{
    QHash<QString, QString> info;
    const auto def = definition(name);
    if (!def)
        return info;
    info = def->info;
    info.insert(QStringLiteral("FORMAT_NAME"), def->name);
    info.insert(QStringLiteral("FORMAT_LONG_NAME"), def->longName);
    info.insert(QStringLiteral("FILE_EXTENSIONS"), def->fileExtensions);
    info.insert(QStringLiteral("DATASET_TYPE"), def->datasetType);
    info.insert(QStringLiteral("FORMAT_TYPE"), def->formatType);
    info.insert(QStringLiteral("READER"), def->reader ? QStringLiteral("YES") : QStringLiteral("NO"));
    info.insert(QStringLiteral("WRITER"), def->writer ? QStringLiteral("YES") : QStringLiteral("NO"));
    if (!def->family.isEmpty())
        info.insert(QStringLiteral("FORMAT_FAMILY"), def->family);
    if (!def->zdsFile.isEmpty())
        info.insert(QStringLiteral("ZDS_FILE"), def->zdsFile);
    if (!def->replacedBy.isEmpty())
        info.insert(QStringLiteral("FORMAT_REPLACED_BY"), def->replacedBy);
    return info;
}

QString FormatUtil::helpContext(const QString& name, HelpContentType type)
{
    const auto def = instance().definition(name);
    if (!def)
        return QString();
    switch (type) {
    case ReaderHelp: return def->helpContexts.value(QStringLiteral("reader"));
    case WriterHelp: return def->helpContexts.value(QStringLiteral("writer"));
    case FormatHelp: return def->helpContexts.value(QStringLiteral("format"));
    case ReaderParametersHelp: return def->helpContexts.value(QStringLiteral("readerParameters"));
    case WriterParametersHelp: return def->helpContexts.value(QStringLiteral("writerParameters"));
    }
    return QString();
}

QString FormatUtil::resolveToShortName(const QString& name, bool reader)
{
    FormatUtil& util = instance();
    util.ensureLoaded();
    QReadLocker locker(&util.lock_);
    const QString wanted = name.trimmed();
    for (int pass = 0; pass < 3; ++pass) {
        for (const QString& key : util.order_) {
            const FormatDefinition& def = *util.formats_.constFind(key);
            if (reader ? !def.reader : !def.writer)
                continue;
            bool match = false;
            if (pass == 0)
                match = def.name.compare(wanted, Qt::CaseInsensitive) == 0;
            else if (pass == 1)
                match = def.longName.compare(wanted, Qt::CaseInsensitive) == 0;
            else
                match = def.aliases.contains(wanted, Qt::CaseInsensitive);
            if (match)
                return def.name;
        }
    }
    return QString();
}

QString FormatUtil::localizedDatasetType(const QString& datasetType)
{
    static const QHash<QString, const char*> names{
        {QStringLiteral("FILE"), QT_TRANSLATE_NOOP("QObject", "File")},
        {QStringLiteral("DIRECTORY"), QT_TRANSLATE_NOOP("QObject", "Directory")},
        {QStringLiteral("DATABASE"), QT_TRANSLATE_NOOP("QObject", "Database")},
        {QStringLiteral("ODBC"), QT_TRANSLATE_NOOP("QObject", "ODBC Data Source")},
        {QStringLiteral("URL"), QT_TRANSLATE_NOOP("QObject", "Web Address")},
        {QStringLiteral("FILE_OR_URL"), QT_TRANSLATE_NOOP("QObject", "File or Web Address")},
        {QStringLiteral("NONE"), QT_TRANSLATE_NOOP("QObject", "None")},
    };
    const auto it = names.constFind(datasetType.toUpper());
    return it == names.constEnd() ? datasetType : QCoreApplication::translate("QObject", it.value());
}

QStringList FormatUtil::conversionCandidates(const QString& zyvType) const
{
    ensureLoaded();
    QReadLocker locker(&lock_);
    QStringList out{zyvType};
    for (const auto& conversion : conversions_) {
        QHash<QString, QString> bindings;
        if (!DataTypePattern::match(conversion.first, zyvType, bindings))
            continue;
        for (const QString& target : conversion.second) {
            const QString candidate = DataTypePattern::substitute(target, bindings);
            if (!candidate.isEmpty() && !out.contains(candidate))
                out.append(candidate);
        }
    }
    return out;
}

bool FormatUtil::isGenericType(const QString& zyvType) const
{
    ensureLoaded();
    QReadLocker locker(&lock_);
    for (const QString& g : genericTypes_) {
        QHash<QString, QString> bindings;
        if (DataTypePattern::match(g, zyvType, bindings))
            return true;
    }
    return false;
}

QStringList FormatUtil::genericTypeNames() const
{
    ensureLoaded();
    QReadLocker locker(&lock_);
    return genericTypes_;
}

} // namespace ui::param::model

#include "moc_formatutil.cpp"
