/*
 * Builds a format definition from a parsed catalogue JSON file or from the header of a
 * custom-format file, and gives nothing when the source is rejected. readJson() passes the root
 * object through small typed readers that report into one FormatProblems list and carry on with an
 * empty or false value, so one pass gathers many problems; a single entry in that list rejects the
 * definition at the end. readZds() stops at its first problem instead. Both append to the caller's
 * error list and keep what it already holds.
 */
#include "formatdefinitionreader.h"

#include "cataloguejsonfile.h"
#include "datatypepattern.h"

#include <uicore/textutil.h>
#include <xformdef/zqxreader.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

namespace {

// Compared exactly, so "file" is refused. A missing datasetType reads as an empty text, which is
// not in the set either, and that makes the key mandatory.
const QSet<QString> kDatasetTypes{QStringLiteral("FILE"),       QStringLiteral("DIRECTORY"), QStringLiteral("DATABASE"),
                                  QStringLiteral("ODBC"),       QStringLiteral("URL"),       QStringLiteral("NONE"),
                                  QStringLiteral("FILE_OR_URL")};

// The keys allowed at the top level. A key newly read by readJson() must be added here as well, or
// files that use it are rejected as having an unknown key.
const QSet<QString> kKnownKeys{
    QStringLiteral("name"),           QStringLiteral("longName"),    QStringLiteral("reader"),
    QStringLiteral("writer"),         QStringLiteral("datasetType"), QStringLiteral("formatType"),
    QStringLiteral("fileExtensions"), QStringLiteral("family"),      QStringLiteral("categories"),
    QStringLiteral("aliases"),        QStringLiteral("remote"),      QStringLiteral("requiredPrograms"),
    QStringLiteral("platforms"),      QStringLiteral("replacedBy"),  QStringLiteral("helpContexts"),
    QStringLiteral("info"),           QStringLiteral("nameRules"),   QStringLiteral("dataTypes"),
    QStringLiteral("geometryTypes"),  QStringLiteral("readerParameters"), QStringLiteral("writerParameters"),
    QStringLiteral("featureTypeParameters"), QStringLiteral("connectionParameters")};

// Collects the problems of one definition with their lines.
struct FormatProblems
{
    // Held by reference: the JSON file must outlive the collector.
    const CatalogueJsonFile& file;
    QString name;
    QList<CatalogueReadError> list;

    void add(int line, const QString& message) { list.append(CatalogueReadError{file.path(), name, line, {message}}); }
};

// A missing key is an empty list and no problem. An explicit null is not a list and is reported,
// unlike in text(), where null counts as missing.
QStringList stringList(const QJsonObject& object, const QString& key, FormatProblems& problems)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return {};
    const std::optional<QStringList> list = CatalogueJsonFile::textList(value);
    // One item that is not a text discards the whole list, so a partly read list never gets into
    // the definition.
    if (!list) {
        problems.add(problems.file.lineOfKey(key), QStringLiteral("'%1' must be a list of texts").arg(key));
        return {};
    }
    return *list;
}

QString text(const QJsonObject& object, const QString& key, FormatProblems& problems)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return QString();
    if (!value.isString()) {
        problems.add(problems.file.lineOfKey(key), QStringLiteral("'%1' must be a text").arg(key));
        return QString();
    }
    return value.toString();
}

// A missing key reads as false. Nothing is converted: 1, "true" and null are each reported.
bool flag(const QJsonObject& object, const QString& key, FormatProblems& problems)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined())
        return false;
    if (!value.isBool()) {
        problems.add(problems.file.lineOfKey(key), QStringLiteral("'%1' must be true or false").arg(key));
        return false;
    }
    return value.toBool();
}

// A missing rule becomes an empty object here and gives the defaults: no length limit, no replaced
// characters, any case, a leading digit allowed.
FormatDefinition::NameRule nameRule(const QJsonObject& object, const QString& key, FormatProblems& problems)
{
    FormatDefinition::NameRule rule;
    const QJsonObject o = object.value(key).toObject();
    // A value that is not a whole number reads as 0, which means no limit. The bounds themselves
    // pass: 0 and 4096 are accepted, -1 and 4097 are reported.
    rule.maxLength = o.value(QStringLiteral("maxLength")).toInt(0);
    if (rule.maxLength < 0 || rule.maxLength > 4096)
        problems.add(problems.file.lineOfKey(QStringLiteral("maxLength")), QStringLiteral("'maxLength' out of range"));
    rule.invalidCharacters = o.value(QStringLiteral("invalidCharacters")).toString();
    rule.mustNotStartWithDigit = o.value(QStringLiteral("mustNotStartWithDigit")).toBool(false);
    // Compared exactly, so "Upper" reaches the last branch and is reported. That branch searches
    // for the value rather than the key, as it is the value that is wrong.
    const QString letterCase = o.value(QStringLiteral("case")).toString(QStringLiteral("any"));
    if (letterCase == QLatin1String("upper"))
        rule.letterCase = FormatDefinition::NameRule::Case::Upper;
    else if (letterCase == QLatin1String("lower"))
        rule.letterCase = FormatDefinition::NameRule::Case::Lower;
    else if (letterCase != QLatin1String("any"))
        problems.add(problems.file.lineOfString(letterCase), QStringLiteral("Unknown name case '%1'").arg(letterCase));
    return rule;
}

// A value that is not a list gives no rows and no problem; readJson() decides whether an empty
// table is acceptable. Accepted rows keep the order of the file.
QList<FormatDefinition::TypeMapping> mappings(const QJsonValue& value, const QString& what, bool checkGeneric,
                                              FormatProblems& problems)
{
    QList<FormatDefinition::TypeMapping> out;
    for (const QJsonValue& item : value.toArray()) {
        const QJsonObject o = item.toObject();
        FormatDefinition::TypeMapping m{o.value(QStringLiteral("format")).toString(),
                                        o.value(QStringLiteral("zyv")).toString()};
        // Parsed JSON keeps no positions, so the row's line is found by searching for its format
        // text.
        const int line = problems.file.lineOfString(m.format);
        // The checks are chained so that a row gives one problem at most. "varchar(width)" =
        // "zyv_varchar(width)" is kept, while the same row without the zyv_ prefix is well formed
        // but refused as not generic.
        if (!DataTypePattern::isValid(m.format) || !DataTypePattern::isValid(m.zyv))
            problems.add(line, QStringLiteral("Malformed %1 mapping '%2' = '%3'").arg(what, m.format, m.zyv));
        else if (checkGeneric && !m.zyv.startsWith(QLatin1String("zyv_")))
            problems.add(line, QStringLiteral("Generic %1 '%2' must start with zyv_").arg(what, m.zyv));
        else
            out.append(m);
    }
    return out;
}

} // namespace

// Needs a file that has already been loaded or parsed. A document whose root is not an object
// reads as an empty one and is rejected for its missing name and other required keys.
std::optional<FormatDefinition> FormatDefinitionReader::readJson(const CatalogueJsonFile& file,
                                                                 QList<CatalogueReadError>& errors)
{
    const QJsonObject root = file.document().object();
    // The name is read before everything else so that each later problem can carry it.
    FormatProblems problems{file, root.value(QStringLiteral("name")).toString(), {}};
    FormatDefinition def;
    def.file = file.path();
    def.name = problems.name;
    def.line = file.lineOfKey(QStringLiteral("name"));

    static const QRegularExpression namePattern(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (def.name.isEmpty())
        problems.add(1, QStringLiteral("The format has no 'name'"));
    else if (!namePattern.match(def.name).hasMatch())
        problems.add(def.line,
                     QStringLiteral("Format name '%1' must be upper-case letters, digits and '_'").arg(def.name));

    // Catches misspelt keys, which would otherwise read as missing and quietly take their
    // defaults.
    for (auto it = root.constBegin(); it != root.constEnd(); ++it) {
        if (!kKnownKeys.contains(it.key()))
            problems.add(file.lineOfKey(it.key()), QStringLiteral("Unknown key '%1'").arg(it.key()));
    }

    def.longName = text(root, QStringLiteral("longName"), problems);
    // A longName of the wrong type also arrives here empty, after text() has reported it, and so
    // gives two problems.
    if (def.longName.isEmpty())
        problems.add(def.line, QStringLiteral("The format has no 'longName'"));
    def.reader = flag(root, QStringLiteral("reader"), problems);
    def.writer = flag(root, QStringLiteral("writer"), problems);
    // Both flags default to false, so a definition that leaves out both is rejected.
    if (!def.reader && !def.writer)
        problems.add(def.line, QStringLiteral("The format neither reads nor writes"));
    def.datasetType = text(root, QStringLiteral("datasetType"), problems);
    if (!kDatasetTypes.contains(def.datasetType))
        problems.add(file.lineOfKey(QStringLiteral("datasetType")),
                     QStringLiteral("Unknown dataset type '%1'").arg(def.datasetType));
    def.formatType = text(root, QStringLiteral("formatType"), problems);
    def.fileExtensions = text(root, QStringLiteral("fileExtensions"), problems);
    // The empty text is let through first because splitting it would give one part. "CSV
    // files|*.csv" gives two parts and passes; with a trailing '|' it gives three and is reported.
    if (!def.fileExtensions.isEmpty() && def.fileExtensions.split(QLatin1Char('|')).size() % 2 != 0)
        problems.add(file.lineOfKey(QStringLiteral("fileExtensions")),
                     QStringLiteral("'fileExtensions' must hold description|patterns pairs"));
    def.family = text(root, QStringLiteral("family"), problems);
    def.categories = stringList(root, QStringLiteral("categories"), problems);
    def.readerParameters = stringList(root, QStringLiteral("readerParameters"), problems);
    def.writerParameters = stringList(root, QStringLiteral("writerParameters"), problems);
    def.featureTypeParameters = stringList(root, QStringLiteral("featureTypeParameters"), problems);
    def.connectionParameters = stringList(root, QStringLiteral("connectionParameters"), problems);
    def.aliases = stringList(root, QStringLiteral("aliases"), problems);
    def.remote = flag(root, QStringLiteral("remote"), problems);
    def.requiredPrograms = stringList(root, QStringLiteral("requiredPrograms"), problems);
    def.platforms = stringList(root, QStringLiteral("platforms"), problems);
    def.replacedBy = text(root, QStringLiteral("replacedBy"), problems);

    const QJsonObject help = root.value(QStringLiteral("helpContexts")).toObject();
    static const QSet<QString> helpKeys{QStringLiteral("reader"), QStringLiteral("writer"), QStringLiteral("format"),
                                        QStringLiteral("readerParameters"), QStringLiteral("writerParameters")};
    for (auto it = help.constBegin(); it != help.constEnd(); ++it) {
        if (!helpKeys.contains(it.key()))
            problems.add(file.lineOfKey(it.key()), QStringLiteral("Unknown help context '%1'").arg(it.key()));
        else
            def.helpContexts.insert(it.key(), it.value().toString());
    }
    const QJsonObject info = root.value(QStringLiteral("info")).toObject();
    for (auto it = info.constBegin(); it != info.constEnd(); ++it) {
        // Comparing the key with its own upper-case form lets digits and '_' through: "KEY_2"
        // passes, "Key_2" does not.
        if (it.key() != it.key().toUpper() || !it.value().isString())
            problems.add(file.lineOfKey(it.key()),
                         QStringLiteral("Info entry '%1' must be an upper-case key with a text").arg(it.key()));
        else
            def.info.insert(it.key(), it.value().toString());
    }

    const QJsonObject rules = root.value(QStringLiteral("nameRules")).toObject();
    def.attributeNames = nameRule(rules, QStringLiteral("attribute"), problems);
    def.featureTypeNames = nameRule(rules, QStringLiteral("featureType"), problems);

    // In effect this object is mandatory: without it there is neither a default nor a mapping, and
    // both are reported below.
    const QJsonObject types = root.value(QStringLiteral("dataTypes")).toObject();
    def.genericDataTypes = types.value(QStringLiteral("generic")).toBool(false);
    def.defaultDataType = types.value(QStringLiteral("default")).toString();
    def.dataTypes = mappings(types.value(QStringLiteral("mappings")), QStringLiteral("data type"), true, problems);
    if (def.defaultDataType.isEmpty())
        problems.add(file.lineOfKey(QStringLiteral("dataTypes")), QStringLiteral("'dataTypes' has no 'default'"));
    // A format that spells its types as the generic names may leave the mappings out, but it still
    // needs a default.
    if (!def.genericDataTypes && def.dataTypes.isEmpty())
        problems.add(file.lineOfKey(QStringLiteral("dataTypes")), QStringLiteral("'dataTypes' has no mappings"));
    // Unlike the data types, this table may be empty.
    def.geometryTypes =
        mappings(root.value(QStringLiteral("geometryTypes")), QStringLiteral("geometry type"), true, problems);

    // The definition is given out whole or not at all: the problems move to the caller's list and
    // the fields read so far are dropped.
    if (!problems.list.isEmpty()) {
        errors.append(problems.list);
        return std::nullopt;
    }
    return def;
}

std::optional<FormatDefinition> FormatDefinitionReader::readZds(const QString& path, QList<CatalogueReadError>& errors)
{
    const QFileInfo fileInfo(path);
    FormatDefinition def;
    def.file = path;
    def.zdsFile = path;
    // baseName() ends at the first dot, so "my.format.zds" gives "MY".
    def.name = fileInfo.baseName().toUpper();
    // Checked before opening so that an oversized file is never read; exactly 16777216 bytes still
    // passes. A file that does not exist has size 0 here and is reported by the failing open()
    // below.
    if (fileInfo.size() > CatalogueJsonFile::kMaxFileSize) {
        errors.append({path,
                       def.name,
                       -1,
                       {QStringLiteral("File is larger than %1 bytes").arg(CatalogueJsonFile::kMaxFileSize)}});
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        errors.append({path, def.name, -1, {QStringLiteral("Cannot read file: %1").arg(file.errorString())}});
        return std::nullopt;
    }
    // The value runs to the last quote of the line, so quotes inside it are kept: CATEGORY="a "b""
    // gives a "b". Names in lower case do not match.
    static const QRegularExpression headerLine(QStringLiteral("^#!\\s*([A-Z0-9_]+)=\"(.*)\"\\s*$"));
    QHash<QString, QString> header;
    bool sawFormatLine = false;
    bool workspaceForm = false;
    int lineNo = 0;
    while (!file.atEnd()) {
        ++lineNo;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // The editor saves a custom format as a workspace whose header names the format.
        if (lineNo == 1 && line == QLatin1String("ZQW0001")) {
            workspaceForm = true;
            continue;
        }
        // In the workspace form the header is the unbroken run of "#!" lines after the first line.
        // The first other line, even a blank one, ends the reading, so the workspace's contents
        // are not scanned. In the plain form such lines are skipped and reading goes on to the
        // end.
        if (workspaceForm && !line.startsWith(QLatin1String("#!")))
            break;
        if (line.startsWith(QLatin1String("#!"))) {
            const auto match = headerLine.match(line);
            // One malformed header line rejects the whole file, whatever was read before it.
            if (!match.hasMatch()) {
                errors.append(
                    {path, def.name, lineNo, {QStringLiteral("Malformed header line; expected #! NAME=\"value\"")}});
                return std::nullopt;
            }
            // A repeated tag keeps its last value.
            header.insert(match.captured(1), ui::xform::def::ZqxReader::decodeHeaderValue(match.captured(2)));
        } else if (line.startsWith(QLatin1String("# FORMAT 1 "))) {
            // The line is already trimmed, so the blank after the 1 means that more text has to
            // follow it.
            sawFormatLine = true;
        }
    }
    // Reading a workspace stops at the end of its header, so the FORMAT_NAME tag takes the place
    // of the format line. The definition's name still comes from the file name.
    if (workspaceForm && header.contains(QStringLiteral("FORMAT_NAME")))
        sawFormatLine = true;
    if (!sawFormatLine) {
        errors.append({path, def.name, 1, {QStringLiteral("Not a custom format definition: no '# FORMAT 1' line")}});
        return std::nullopt;
    }
    // The fallbacks here and below apply to missing tags only; a tag present with an empty value
    // stays empty.
    def.longName = header.value(QStringLiteral("FORMAT_LONG_NAME"), def.name);
    def.datasetType = header.value(QStringLiteral("DATASET_TYPE"), QStringLiteral("FILE"));
    def.formatType = header.value(QStringLiteral("FORMAT_TYPE"));
    def.fileExtensions = header.value(QStringLiteral("FILE_EXTENSIONS"));
    def.categories = ui::core::sdfStringToList(header.value(QStringLiteral("CATEGORY")), ',');
    // With neither tag present the values used are "yes" for reading and "no" for writing.
    def.reader = ui::core::stringToBoolean(header.value(QStringLiteral("READER"), QStringLiteral("yes")));
    def.writer = ui::core::stringToBoolean(header.value(QStringLiteral("WRITER"), QStringLiteral("no")));
    // The whole header is kept, including the tags already taken into fields above.
    def.info = header;
    // No mapping table is read from this kind of file, so its types are taken as the generic
    // names, the one case in which readJson() too accepts a definition without mappings.
    def.genericDataTypes = true;
    def.defaultDataType = QStringLiteral("zyv_buffer");
    def.line = 1;
    return def;
}
