/*
 * Checks a transformer definition from the top down and folds the results into one, keeping the
 * worst. validateTransformer looks at the name, the categories and then the version list;
 * validateVersions hands each version, with its neighbour in the list, to validateVersion, which
 * runs a table of steps over form, upgrade properties, ports and data-processing type. The place
 * of a finding travels down in the message details: the root holds file name and warning flag, and
 * lower levels derive copies with a version number or key path. The order of the calls decides the
 * order of the report.
 */
#include "validation/transformervalidation.h"

#include "validation/dynamicpropertychecks.h"
#include "validation/parameterchecks.h"
#include "validation/portchecks.h"
#include "validation/upgradechecks.h"
#include "validation/reportoutput.h"

#include "params/categories.h"

#include <QSet>

#include <functional>

namespace xform::validation {

using ui::xform::def::TransformerInfo;
using ui::xform::def::TransformerVersion;

namespace {

// A transformer whose name is in this set passes validateName whatever its file is called.
const QSet<QString>& exemptNames()
{
    static const QSet<QString> names{QStringLiteral("ZizovoVozuZireruvi"), QStringLiteral("VivArudid")};
    return names;
}

const QSet<QString>& validCategoryNames()
{
    // Built once, on the first call, and kept until the process ends, so categories that change
    // later are not picked up here. The list goes into a named local because begin() and end()
    // must come from the same object.
    static const QSet<QString> names = [] {
        const QStringList values = ui::param::model::Categories::instance().values();
        return QSet<QString>(values.begin(), values.end());
    }();
    return names;
}

// The steps of one version after its change log, in their fixed order. Each runs whatever the others
// found.
struct VersionStep
{
    const char* name;
    // Takes the version, the neighbour before it in the list or null, whether the transformer is
    // deprecated, and the details for messages. A step ignores the arguments it has no use for.
    std::function<ValidationResult(const TransformerVersion&, const TransformerVersion*, bool,
                                   const detail::MessageDetails&)>
        run;
};

const std::vector<VersionStep>& versionSteps()
{
    static const std::vector<VersionStep> steps{
        {"form",
         [](const TransformerVersion& version, const TransformerVersion*, bool, const detail::MessageDetails& details) {
             return detail::validateForm(version.form, version, details);
         }},
        {"upgrade properties",
         [](const TransformerVersion& version, const TransformerVersion* nextVersion, bool deprecated,
            const detail::MessageDetails& details) {
             return detail::validateUpgradeProperties(version, nextVersion, deprecated, details);
         }},
        {"input ports",
         [](const TransformerVersion& version, const TransformerVersion*, bool, const detail::MessageDetails& details) {
             return detail::validateInputPorts(version, details);
         }},
        {"output ports",
         [](const TransformerVersion& version, const TransformerVersion*, bool, const detail::MessageDetails& details) {
             return detail::validateOutputPorts(version, details);
         }},
        {"data-processing type",
         [](const TransformerVersion& version, const TransformerVersion*, bool, const detail::MessageDetails& details) {
             return detail::validateDataProcessingType(version, details);
         }},
    };
    return steps;
}

// A log made up of empty strings counts as empty too: {"", ""} gives true, while {"", " "} gives
// false, because spaces are not trimmed.
bool changeLogIsEmpty(const QStringList& changeLog)
{
    for (const QString& line : changeLog)
        if (!line.isEmpty())
            return false;
    return true;
}

const QString kDataProcessingTypeKey = QStringLiteral("dataProcessingType");

} // namespace

ValidationResult validateTransformer(const ui::xform::def::Transformer& transformer, const QString& fileName,
                                     bool showWarnings)
{
    detail::MessageDetails root;
    root.fileName = fileName;
    root.showWarnings = showWarnings;
    ValidationResult result = ValidationResult::Ok;
    // A failed check does not stop the next one, so a wrong name does not hide findings in the
    // categories or versions.
    updateOverallValidationResult(result, detail::validateName(transformer.info, root));
    updateOverallValidationResult(result, detail::validateCategories(transformer.info, root));
    updateOverallValidationResult(
        result, detail::validateVersions(transformer.versions, transformer.info.isDeprecated(), root));
    return result;
}

namespace detail {

ValidationResult validateName(const TransformerInfo& info, const MessageDetails& details)
{
    if (info.name.isEmpty())
        return writeError(QStringLiteral("Transformer name is missing"), details);
    // The folder part is cut at '/' alone, and the base name ends at the first dot:
    // "dir/pkg.Foo.json" gives the component "pkg.Foo.json" and the base name "pkg".
    const QString component = details.fileName.section(QLatin1Char('/'), -1);
    // The base name is empty for a file such as ".json". The package rule below excludes that
    // case, since a name ending in a dot has an empty last part and would match.
    const QString baseName = component.section(QLatin1Char('.'), 0, 0);
    if (info.name == baseName || exemptNames().contains(info.name))
        return ValidationResult::Ok;
    // A package-qualified name matches a file named after its last part, or after the whole name.
    if (!baseName.isEmpty() && info.name.contains(QLatin1Char('.'))
        && info.name.section(QLatin1Char('.'), -1) == baseName)
        return ValidationResult::Ok;
    // Covers the whole-name case: in "pkg.Foo.json" the last dot is at 7 and left(7) gives
    // "pkg.Foo", which the base name "pkg" cannot match. Without a dot, the base name was already
    // the whole component.
    const int extension = component.lastIndexOf(QLatin1Char('.'));
    if (extension > 0 && info.name == component.left(extension))
        return ValidationResult::Ok;
    return writeError(QStringLiteral("Filename '%1' does not match transformer name '%2'").arg(baseName, info.name),
                      details);
}

ValidationResult validateCategories(const TransformerInfo& info, const MessageDetails& details)
{
    if (info.categories.isEmpty())
        return writeError(QStringLiteral("Transformer must have at least one category"), details);
    // Stops at the first unknown category, so of two bad ones just the first is reported.
    for (const QString& category : info.categories)
        if (!validCategoryNames().contains(category))
            return writeError(QStringLiteral("Category '%1' is invalid").arg(category), details);
    return ValidationResult::Ok;
}

// Expects the newest version first, as in 3, 2, 1, which is why the element before a version
// serves as its next version.
ValidationResult validateVersions(const QList<TransformerVersion>& versions, bool deprecated,
                                  const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    QSet<qint32> seen;
    // Points into the caller's list, which must not change during the loop. It is null for the
    // first version, which has no newer neighbour.
    const TransformerVersion* previous = nullptr;
    for (const TransformerVersion& version : versions) {
        const MessageDetails versionDetails = setVersion(details, version.number);
        if (seen.contains(version.number))
            updateOverallValidationResult(
                result,
                writeError(QStringLiteral("Duplicate version number '%1' found").arg(version.number), versionDetails));
        else
            seen.insert(version.number);
        // For 3, 1, 2 the warning comes at 2, since 2 > 1, and names 1 as out of order. Equal
        // neighbours are left to the duplicate check.
        if (previous && version.number > previous->number)
            updateOverallValidationResult(
                result,
                writeWarning(QStringLiteral("Version number '%1' is out of order, should not be before '%2'")
                                 .arg(QString::number(previous->number), QString::number(version.number)),
                             details));
        // A duplicate or misplaced version is still checked in full, against whatever stands
        // before it.
        updateOverallValidationResult(result, validateVersion(version, previous, deprecated, versionDetails));
        previous = &version;
    }
    return result;
}

ValidationResult validateVersion(const TransformerVersion& version, const TransformerVersion* nextVersion,
                                 bool deprecated, const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    if (changeLogIsEmpty(version.changeLog))
        updateOverallValidationResult(result, writeWarning(QStringLiteral("The change log is empty"), details));
    for (const VersionStep& step : versionSteps())
        updateOverallValidationResult(result, step.run(version, nextVersion, deprecated, details));
    return result;
}

ValidationResult validateForm(const ui::param::def::Form& form, const TransformerVersion& version,
                              const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    QSet<QString> seen;
    ui::param::def::walkParameters(form.parameters(), [&](const ui::param::def::Parameter& parameter) {
        updateOverallValidationResult(result, validateParameter(parameter, version, details));
        // The first occurrence is the one remembered, so a name used three times gives two errors.
        // Repeated parameters have already been validated like the others by this point.
        if (seen.contains(parameter.name()))
            updateOverallValidationResult(
                result,
                writeError(QStringLiteral("Duplicate parameter name found: '%1'").arg(parameter.name()), details));
        else
            seen.insert(parameter.name());
    });
    return result;
}

ValidationResult validateDataProcessingType(const TransformerVersion& version, const MessageDetails& details)
{
    if (!version.dataProcessingType)
        return ValidationResult::Ok;
    const MessageDetails typeDetails = appendJsonKeyPath(details, kDataProcessingTypeKey);
    // get_if returns null when the variant holds another alternative than the dynamic one, and
    // such a value needs no further check here.
    const auto* property = std::get_if<TransformerVersion::DynamicDataProcessingType>(&*version.dataProcessingType);
    if (!property)
        return ValidationResult::Ok;
    ValidationResult result = validateDynamicProperties(*property, version, typeDetails, false);
    // With no dependency neither branch applies. With two or more, the count is reported and the
    // choices of those parameters are not looked at.
    const QList<ui::param::def::Dependency> dependencies = property->dependencies();
    if (dependencies.size() > 1)
        updateOverallValidationResult(
            result,
            writeError(QStringLiteral("\"dataProcessingType\" Dynamic Property should only depend on a single "
                                      "parameter for compatibility with the Modrake."),
                       typeDetails));
    else if (dependencies.size() == 1)
        updateOverallValidationResult(
            result, validateSingleDataProcessingTypeDependency(dependencies.first(), version.form, typeDetails));
    // Each offending clause gives its own error. The condition's index is compared with the number
    // of the Equals enumerator, so the two orders must stay in step. An Equals without content is
    // refused as well.
    for (const auto& clause : property->clauses())
        if (clause.condition.index() != std::size_t(ui::condexpr::ExpressionKind::Equals)
            || !clause.condition.hasContent())
            updateOverallValidationResult(
                result,
                writeError(QStringLiteral("\"dataProcessingType\" Dynamic Property should only contain Equals "
                                          "expressions for compatibility with the Modrake."),
                           typeDetails));
    return result;
}

ValidationResult validateSingleDataProcessingTypeDependency(const ui::param::def::Dependency& dependency,
                                                            const ui::param::def::Form& form,
                                                            const MessageDetails& details)
{
    // The dependency holds its name as condition text, so it is converted before the form is
    // searched.
    const ui::param::def::Parameter* parameter =
        form.findParameterDefinition(ui::param::def::fromConditionText(dependency.name));
    // An unknown parameter passes here, because this function judges just the choices of one that
    // exists.
    if (!parameter)
        return ValidationResult::Ok;
    // Each test guards the dereference in the next, so their order matters. A missing choice list
    // and an empty one both end in the error.
    if (parameter->choiceSettings() && parameter->choiceSettings()->choices
        && !parameter->choiceSettings()->choices->isEmpty())
        return ValidationResult::Ok;
    return writeError(
        QStringLiteral(
            "\"dataProcessingType\" Dynamic Property must reference parameter with choices for compatibility with "
            "the Modrake."),
        details);
}

} // namespace detail

} // namespace xform::validation
