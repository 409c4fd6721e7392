/*
 * Converts what ZqxReader parsed into the Transformer the editor works on. Both public read
 * functions end in zqxTransformersOf(), which passes on the reader's errors first and then
 * migrates the file if at least one version survived. Data without a field in Transformer is set
 * aside per version number instead of being dropped. Problems met on the way are appended to the
 * caller's list and do not stop the migration.
 */
#include "zqxtransformer.h"

#include "zqxreader.h"

#include <params/defparameter.h>
#include <params/formbuilder.h>
#include <uicore/textutil.h>

#include <QSet>

namespace ui::xform::def {

namespace {

QString zqxErrorText(int line, const QString& message)
{
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(message) : message;
}

// Header tags that have a field of the definition; the others stay unmigrated.
const QSet<QString>& migratedZqxTags()
{
    // A tag listed here is kept out of the unmigrated data, so migrateZqxFile() must store its
    // value in a field; otherwise the value would be lost without a trace.
    static const QSet<QString> tags{QStringLiteral("TITLE"), QStringLiteral("CATEGORY"), QStringLiteral("KEYWORDS")};
    return tags;
}

// The pieces "A", " " and " B" give "A" and "B": white space around an item is removed and blank
// items are left out.
QStringList zqxCommaList(const QString& text)
{
    QStringList items;
    for (const QString& item : ui::core::sdfStringToList(text, QLatin1Char(','))) {
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items.append(trimmed);
    }
    return items;
}

// Builds one definition for the whole file, its versions in file order. It relies on the reader
// having already removed sections with bad, duplicate or missing numbers.
ZQXTransformer migrateZqxFile(const ZqxFile& file, QList<QString>& errors, bool keepGeneratedGroupNames)
{
    ZQXTransformer result;
    Transformer& transformer = result.transformer;
    transformer.info.name = file.name();
    transformer.info.categories = zqxCommaList(file.headerValue(QStringLiteral("CATEGORY")));
    transformer.info.keywords = zqxCommaList(file.headerValue(QStringLiteral("KEYWORDS")));
    // Header tags belong to the file rather than to a version, so each version's unmigrated entry
    // gets the same list.
    QList<QPair<QString, QString>> otherTags;
    for (const auto& tag : file.header) {
        if (!migratedZqxTags().contains(tag.first))
            otherTags.append(tag);
    }

    for (const ZqxFile::Version& section : file.versions) {
        TransformerVersion version;
        version.number = section.number;
        version.changeLog = section.changeLog;
        if (section.changeLog.isEmpty())
            errors.append(zqxErrorText(section.firstLine,
                                       QStringLiteral("version %1 has no CHANGE_LOG line").arg(section.number)));
        if (!section.upgradeWarning.isEmpty())
            version.upgradeWarning = section.upgradeWarning;
        for (const QString& name : section.inputPorts) {
            // The reader lists optional ports among the inputs as well, so this one loop covers
            // both kinds in their original order.
            InputPort port(name);
            if (section.optionalInputPorts.contains(name))
                port.set_optional(true);
            version.inputPorts.push_back(port);
        }
        for (const QString& name : section.outputPorts)
            version.outputPorts.emplace_back(name);
        // A word without a matching type leaves the version's own default in place.
        if (const auto type = TransformerVersion::dataProcessingTypeFromWord(section.dataProcessingType))
            version.dataProcessingType = TransformerVersion::DataProcessing(*type);

        ui::param::def::guitype::FormBuilder builder;
        builder.add(section.definitionLines);
        version.form = builder.buildForm(keepGeneratedGroupNames);
        for (const auto& problem : builder.errors())
            errors.append(zqxErrorText(section.firstLine,
                                       QStringLiteral("version %1, parameter line %2 '%3': %4")
                                           .arg(section.number)
                                           .arg(problem.line)
                                           .arg(problem.text, problem.reason)));

        // Version numbers are unique after reading, so no entry overwrites another.
        result.unmigrated[section.number] = UnmigratedVersionData{section.body, otherTags};
        transformer.versions.append(version);
    }
    return result;
}

std::vector<ZQXTransformer> zqxTransformersOf(const ZqxFile& file, QList<QString>& errors, bool keepGeneratedGroupNames)
{
    // Copied before the early return, so a caller that gets no definition still learns why.
    for (const ZqxFile::Error& error : file.errors)
        errors.append(zqxErrorText(error.line, error.message));
    // A file that could not be read, or whose first line is not the magic line, holds no version.
    if (file.versions.isEmpty())
        return {};
    std::vector<ZQXTransformer> result;
    result.push_back(migrateZqxFile(file, errors, keepGeneratedGroupNames));
    return result;
}

} // namespace

OldZqxContext::OldZqxContext(const QString& path) : path_(path) { }

unsigned OldZqxContext::getSupportedValueTypes() const
{
    return ui::param::def::Parameter::Literal | ui::param::def::Parameter::UserParameter;
}

// The answer does not depend on the parameter, so its name is ignored.
unsigned OldZqxContext::getSupportedValueTypes(const QString&) const
{
    return getSupportedValueTypes();
}

std::vector<ZQXTransformer> readZQXTransformersFromFile(const QString& path, const OldZqxContext&,
                                                        QList<QString>& errors, bool keepGeneratedGroupNames)
{
    return zqxTransformersOf(ZqxReader().read(path), errors, keepGeneratedGroupNames);
}

// Goes through the same parse() as the file variant, so the size limit and the magic line are
// checked here too.
std::vector<ZQXTransformer> readZQXTransformers(const QByteArray& contents, QList<QString>& errors,
                                                bool keepGeneratedGroupNames)
{
    return zqxTransformersOf(ZqxReader().parse(contents), errors, keepGeneratedGroupNames);
}

} // namespace ui::xform::def
