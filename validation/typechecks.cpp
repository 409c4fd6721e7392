/*
 * Checks the settings that belong to one kind of parameter, such as a number's limits or a table's
 * columns. validateParameterSpecificType picks the rule by the type key of the settings: kinds
 * that must look up other parameters or check dynamic properties get the version as well, and the
 * rest go through a hash of functions. A rule writes its findings as it goes and returns the worst
 * result. Tables do the most work, since their index lists share one checker and their columns are
 * sent back through validateParameter as parameters in their own right.
 */
#include "validation/typechecks.h"

#include "validation/dynamicpropertychecks.h"
#include "validation/parameterchecks.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <functional>

namespace xform::validation::detail {

using namespace ui::param::def;
using ui::xform::def::TransformerVersion;

namespace {

using KindRule = ValidationResult (*)(const Parameter&, const MessageDetails&);

// Stands for kinds without a rule of their own, both as an entry in the hash and as the fallback
// for a key the hash lacks.
ValidationResult checksNothing(const Parameter&, const MessageDetails&)
{
    return ValidationResult::Ok;
}

// The kinds whose rule needs only the parameter, by type key.
const QHash<QString, KindRule>& kindRules()
{
    // A rule listed here cannot see the version. A kind that needs it has to be dispatched by name
    // in validateParameterSpecificType, before the hash is consulted.
    static const QHash<QString, KindRule> rules{
        {QStringLiteral("checkbox"), checksNothing},
        {QStringLiteral("color"), validateParameterTypeColor},
        {QStringLiteral("datetime"), checksNothing},
        {QStringLiteral("dropdown"), validateParameterTypeDropdown},
        {QStringLiteral("dynamicForm"), checksNothing},
        {QStringLiteral("file"), validateParameterTypeFile},
        {QStringLiteral("font"), checksNothing},
        {QStringLiteral("geometry"), checksNothing},
        {QStringLiteral("icon"), checksNothing},
        {QStringLiteral("listbox"), validateParameterTypeListbox},
        {QStringLiteral("message"), checksNothing},
        {QStringLiteral("multi"), checksNothing},
        {QStringLiteral("number"), validateParameterTypeNumber},
        {QStringLiteral("password"), checksNothing},
        {QStringLiteral("radio"), validateParameterTypeRadio},
        {QStringLiteral("range"), checksNothing},
    };
    return rules;
}

// Folds one finding into the running result, which can get worse but not better, so a later Ok
// does not clear an earlier error.
void add(ValidationResult& result, ValidationResult found)
{
    updateOverallValidationResult(result, found);
}

} // namespace

// maxIndex is the last valid index, not the count. For an empty list callers pass -1, and then
// each index is out of bounds, 0 included, because 0 > -1.
bool isIndexOutOfBounds(int index, int maxIndex)
{
    return index < 0 || index > maxIndex;
}

ValidationResult validateParameterSpecificType(const Parameter& parameter, const TransformerVersion& version,
                                               const MessageDetails& details)
{
    const QString key = getSettingsTypeName(parameter.settings());
    if (key == QLatin1String("tree"))
        return validateParameterTypeTree(parameter, version, details);
    if (key == QLatin1String("table"))
        return validateParameterTypeTable(parameter, version, details);
    if (key == QLatin1String("text"))
        return validateParameterTypeText(parameter, version, details);
    if (key == QLatin1String("group"))
        return validateParameterTypeGroup(parameter, version, details);
    // The default matters: without it, a key missing from the hash would give a null function
    // pointer, and the call on the next line would be undefined. With it, an unlisted kind passes.
    const KindRule rule = kindRules().value(key, checksNothing);
    return rule(parameter, details);
}

ValidationResult validateParameterTypeColor(const Parameter& parameter, const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    // The settings are fetched by type and tested for null, so a parameter that holds another kind
    // of settings passes without a finding.
    if (const auto* color = parameter.settingsAs<ColorSettings>())
        checkForDeprecatedKey(color->valueFormatOptional(), QStringLiteral("valueFormat"), details, result);
    return result;
}

ValidationResult validateParameterTypeFile(const Parameter& parameter, const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    if (const auto* file = parameter.settingsAs<FileSettings>())
        checkForDeprecatedKey(file->separateOptional(), QStringLiteral("separate"), details, result);
    return result;
}

ValidationResult validateParameterTypeDropdown(const Parameter& parameter, const MessageDetails& details)
{
    return validateChoiceSettingsHasValue(parameter.choiceSettings(), QStringLiteral("dropdown"), details);
}

ValidationResult validateParameterTypeRadio(const Parameter& parameter, const MessageDetails& details)
{
    return validateChoiceSettingsHasValue(parameter.choiceSettings(), QStringLiteral("radio"), details);
}

ValidationResult validateParameterTypeListbox(const Parameter& parameter, const MessageDetails& details)
{
    // The choice settings belong to the parameter and not to the listbox settings, so they are
    // checked before the cast, and their result survives the early return.
    ValidationResult result = validateChoiceSettingsHasValue(parameter.choiceSettings(), QStringLiteral("listbox"), details);
    const auto* listbox = parameter.settingsAs<ListboxSettings>();
    if (!listbox)
        return result;
    // The presence of the key counts, not its value: allowOrdering set to false together with
    // single selection is an error too.
    if (listbox->has_allowOrdering() && listbox->singleSelection())
        add(result, writeError(QStringLiteral("allowOrdering key specified when singleSelection is true"), details));
    // A delimiter that is given must have exactly one character, so both "" and "||" are refused,
    // while leaving the key out is accepted.
    if (listbox->has_delimiter() && listbox->delimiter().size() != 1)
        add(result, writeError(QStringLiteral("delimiter is not a single char"), details));
    return result;
}

ValidationResult validateParameterTypeNumber(const Parameter& parameter, const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    const auto* number = parameter.settingsAs<NumberSettings>();
    if (!number)
        return result;
    // The optionals are tested for presence, not for their value. An exclusive flag has no limit
    // to act on unless the matching minimum or maximum is there; the maximum below follows the
    // same rule.
    if (number->minimumExclusiveOptional() && !number->minimumOptional())
        add(result, writeError(QStringLiteral("minimumExclusive was specified but a minimum value was not provided"),
                               details));
    if (number->maximumExclusiveOptional() && !number->maximumOptional())
        add(result, writeError(QStringLiteral("maximumExclusive was specified but a maximum value was not provided"),
                               details));
    if (!number->showSlider() && number->sliderTickIncrementOptional())
        add(result, writeError(QStringLiteral("sliderTickIncrement should not be present when showSlider is false"),
                               details));
    // The presence test has to come first, as dereferencing an empty optional is undefined. The
    // comparison is exact, so 0.001 passes and -0.0 is refused like 0.
    if (number->multipleOfOptional() && *number->multipleOfOptional() == 0.0)
        add(result, writeError(QStringLiteral("0 is not a valid value for multipleOf"), details));
    return result;
}

ValidationResult validateParameterTypeGroup(const Parameter& parameter, const TransformerVersion& version,
                                            const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    const auto* group = parameter.settingsAs<GroupSettings>();
    if (!group)
        return result;
    // An empty group is just a warning, and the one with this reserved name may be empty without
    // any.
    if (group->members.empty() && parameter.name() != QLatin1String("TRANSFORMER_GROUP"))
        add(result, writeWarning(QStringLiteral("No children parameters found for group parameter. Expected at least one"),
                                 details));
    if (group->style() == GroupStyle::Plain) {
        if (group->has_collapse())
            add(result, writeError(QStringLiteral("'collapse' key specified for a plain style group"), details));
        if (group->expand)
            add(result, writeError(QStringLiteral("'expand' key specified for a plain style group"), details));
    }
    // Runs for a plain group as well, so an 'expand' key there can give the error above and also
    // findings about its own content.
    if (group->expand)
        add(result, validateDynamicProperties(*group->expand, version, appendJsonKeyPath(details, QStringLiteral("expand")),
                                              false));
    // The delimiter marks a group as a migrated multi-parameter, and the default parameter is
    // accepted with it alone. The two branches therefore decide whether defaultParameter is
    // validated or refused.
    if (group->has_delimiter()) {
        // The style is compared by number: 0, 1 and 3 may have a delimiter, and another value such
        // as 2 gives the error. Reordering the GroupStyle enumerators would silently change which
        // styles are allowed.
        const int style = int(group->style());
        if (style != 0 && style != 1 && style != 3)
            add(result, writeError(QStringLiteral("'delimiter' key specified for a group type that has its own value"),
                                   details));
        // ASCII ends at 127, so '|' (124) passes and 'é' (233) is refused.
        if (group->delimiter().unicode() >= 128)
            add(result, writeError(QStringLiteral("'delimiter' should be an ascii value"), details));
        if (group->defaultParameter)
            add(result, validateDynamicProperties(*group->defaultParameter, version,
                                                  appendJsonKeyPath(details, QStringLiteral("defaultParameter")), true));
    } else if (group->defaultParameter) {
        // The property itself is not validated in this branch; the missing delimiter is the one
        // finding about it.
        add(result, writeError(QStringLiteral("'defaultParameter' key specified in a non-migrated multi-parameter "
                                              "(missing delimiter). A delimiter is required to identify migrated "
                                              "multi-parameters."),
                               details));
    }
    return result;
}

ValidationResult validateParameterTypeText(const Parameter& parameter, const TransformerVersion& version,
                                           const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    const auto* text = parameter.settingsAs<TextSettings>();
    if (!text)
        return result;
    // Again the presence of showEditButton counts, while showInlineEditor is judged by its value.
    if (text->has_showEditButton() && text->showInlineEditor())
        add(result, writeError(QStringLiteral("showEditButton key should not be specified when showInlineEditor is true"),
                               details));
    // The editor settings are a variant, so at most one of the regex and XQuery branches can apply
    // to a text parameter.
    if (const auto* regex = std::get_if<RegexSettings>(&text->editorSettings)) {
        const MessageDetails regexDetails = appendJsonKeyPath(details, QStringLiteral("regexSettings"));
        checkForDeprecatedKey(regex->useRegex, QStringLiteral("useRegex"), regexDetails, result);
        // The setting is either a parameter reference or a constant. std::get<0> throws when the
        // constant is held, so isParameterReference must be asked first. A constant has no name to
        // look up.
        if (regex->caseSensitive && isParameterReference(*regex->caseSensitive))
            add(result, foundParameterName(std::get<0>(*regex->caseSensitive), version, regexDetails, {}, false, false));
        // testString is searched for in the form itself and not through foundParameterName, so a
        // name found solely in the alias table is not accepted here.
        if (regex->has_testString() && !version.form.findParameterDefinition(regex->testString()))
            add(result, writeError(QStringLiteral("testString was provided but parameter could not be found in the form"),
                                   regexDetails));
    } else if (const auto* xquery = std::get_if<XQuerySettings>(&text->editorSettings)) {
        // Geometry functions have an effect just alongside get or process functions. With neither
        // enabled the setting is harmless but idle, hence a warning and no error.
        if (xquery->geometryFunctions() && !xquery->getFunctions() && !xquery->processFunctions())
            add(result, writeWarning(QStringLiteral("Enabling geometryFunction requires at least one of getFunction or "
                                                    "processFunction to be true to have any effect."),
                                     details));
    }
    return result;
}

ValidationResult validateParameterTypeTree(const Parameter& parameter, const TransformerVersion& version,
                                           const MessageDetails& details)
{
    ValidationResult result = validateChoiceSettingsHasValue(parameter.choiceSettings(), QStringLiteral("tree"), details);
    const auto* tree = parameter.settingsAs<TreeSettings>();
    if (!tree)
        return result;
    if (tree->nodesToExpand) {
        // This key path is used for the lookup of references. The check of the choices further
        // down reports at the level of the parameter.
        const MessageDetails nodeDetails = appendJsonKeyPath(details, QStringLiteral("nodesToExpand"));
        QStringList nodes;
        for (const ParameterOrConstant<QString>& node : *tree->nodesToExpand) {
            if (isParameterReference(node)) {
                nodes.append(std::get<0>(node));
                add(result, foundParameterName(std::get<0>(node), version, nodeDetails, {}, false, false));
            } else {
                nodes.append(std::get<1>(node));
            }
        }
        // A parameter without choice settings is compared with default-constructed ones, so the
        // optional is not dereferenced empty. Their absence was already handled by the first check
        // of this function.
        add(result, validateParameterChoices(nodes, parameter.choiceSettings().value_or(ChoiceSettings()), details));
    }
    // A constant filter is accepted as it is; just a reference has to name a known parameter.
    if (tree->defaultFilter && isParameterReference(*tree->defaultFilter))
        add(result, foundParameterName(std::get<0>(*tree->defaultFilter), version,
                                       appendJsonKeyPath(details, QStringLiteral("defaultFilter")), {}, false, false));
    // With single selection the key itself is the error, and its length is then not examined. A
    // listbox differs: its delimiter length is checked whatever the selection mode.
    if (tree->has_delimiter()) {
        if (tree->singleSelection())
            add(result, writeError(QStringLiteral("delimiter key specified when singleSelection is true"), details));
        else if (tree->delimiter().size() != 1)
            add(result, writeError(QStringLiteral("delimiter is not a single char"), details));
    }
    // maxDepth gives the deprecation warning whenever it is set. If it refers to a parameter, that
    // name must still exist, so one key can yield both a warning and an error.
    checkForDeprecatedKey(tree->maxDepthValue, QStringLiteral("maxDepth"), details, result);
    if (tree->maxDepthValue && isParameterReference(*tree->maxDepthValue))
        add(result, foundParameterName(std::get<0>(*tree->maxDepthValue), version,
                                       appendJsonKeyPath(details, QStringLiteral("maxDepth")), {}, false, false));
    return result;
}

ValidationResult validateParameterTypeTable(const Parameter& parameter, const TransformerVersion& version,
                                            const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    const auto* table = parameter.settingsAs<TableSettings>();
    if (!table)
        return result;
    // The size is converted to int before the subtraction, so an empty table gives -1; an unsigned
    // 0 - 1 would wrap to a huge number. Three columns give 2.
    const int maxIndex = int(table->columns.size()) - 1;
    // The function goes on after this error. With a maximum of -1, every index given in the checks
    // below is then reported as well.
    if (table->columns.empty())
        add(result, writeError(QStringLiteral("Expected at least one column for a table parameter"), details));
    if (table->has_collapseFromColumn() && isIndexOutOfBounds(table->collapseFromColumn(), maxIndex))
        add(result, writeError(QStringLiteral("collapseFromColumn value is not a valid column index, valid value range "
                                              "is 0 -> %1")
                                   .arg(maxIndex),
                               details));
    if (table->has_columnToStretch() && isIndexOutOfBounds(table->columnToStretch(), maxIndex))
        add(result, writeError(QStringLiteral("columnToStretch value is not a valid column index, valid value range is "
                                              "0 -> %1")
                                   .arg(maxIndex),
                               details));
    // The display order must be a full permutation: with three columns, 2, 0, 1 passes, while 2, 0
    // lacks index 1 and 2, 0, 1, 1 has a duplicate, both errors.
    if (table->columnDisplayOrder)
        add(result, validateTableColumnList(*table->columnDisplayOrder, table->columns, true, false,
                                            ColumnsIncludedConstraint::AllColumns,
                                            appendJsonKeyPath(details, QStringLiteral("columnDisplayOrder"))));
    if (table->columnsToHide) {
        // Copied and sorted so that messages come in ascending index order, whatever order the
        // source container iterates in.
        QList<int> hidden(table->columnsToHide->begin(), table->columnsToHide->end());
        std::sort(hidden.begin(), hidden.end());
        add(result, validateTableColumnList(hidden, table->columns, false, false, ColumnsIncludedConstraint::NotAllColumns,
                                            appendJsonKeyPath(details, QStringLiteral("columnsToHide"))));
    }
    // These indices must point at number columns, but may name as few or as many of them as they
    // like, and a repeated one is just a warning.
    if (table->autoNums)
        add(result, validateTableColumnList(*table->autoNums, table->columns, false, true,
                                            ColumnsIncludedConstraint::AnyColumns,
                                            appendJsonKeyPath(details, QStringLiteral("autoNums"))));
    add(result, validateTableImportSettings(*table, version, details));
    add(result, checkTableForDeprecatedKeys(*table, details));
    // Columns go through the same validateParameter as the parameters of the form, so their
    // general and kind-specific findings are merged into the table's result.
    ui::param::def::walkParameters(table->columns, [&](const Parameter& column) { add(result, validateParameter(column, version, details)); });
    return result;
}

// Checks one list of column indices in two passes: first each index alone, then the list as a
// whole against the constraint. With three columns, indices 0, 2, 2, 5 and AllColumns, it reports
// 2 as duplicate, 5 as out of range and 1 as missing.
ValidationResult validateTableColumnList(const QList<int>& indices, const std::vector<ParamHolder>& columns,
                                         bool duplicatesAreErrors, bool numberColumnsOnly,
                                         ColumnsIncludedConstraint constraint, const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    const int maxIndex = int(columns.size()) - 1;
    // Holds the distinct valid indices. Because neither duplicates nor out-of-range values get in,
    // its size can be compared directly with the number of columns.
    QSet<int> listed;
    for (const int index : indices) {
        if (isIndexOutOfBounds(index, maxIndex)) {
            add(result, writeError(QStringLiteral("invalid column index '%1', valid value range is 0 -> %2")
                                       .arg(index)
                                       .arg(maxIndex),
                                   details));
            // Skipping the rest is required: columns.at() would throw for this index, and adding
            // it to the set would distort the counts used by the constraint.
            continue;
        }
        // Comes before the duplicate test and does not skip it, so a repeated index of a column
        // that is not a number gets this error each time and the duplicate finding too.
        if (numberColumnsOnly && !columns.at(std::size_t(index))->holds<NumberSettings>())
            add(result, writeError(QStringLiteral("invalid column at index '%1', expected column to be of type number]")
                                       .arg(index),
                                   details));
        if (listed.contains(index)) {
            const QString message = QStringLiteral("contains duplicate column index '%1']").arg(index);
            add(result, duplicatesAreErrors ? writeError(message, details) : writeWarning(message, details));
        } else {
            listed.insert(index);
        }
    }
    switch (constraint) {
    case ColumnsIncludedConstraint::AllColumns:
        if (listed.size() < qsizetype(columns.size())) {
            QStringList missing;
            // Counting up from 0 gives the missing indices in ascending order, which walking the
            // unordered set would not.
            for (int index = 0; index <= maxIndex; ++index)
                if (!listed.contains(index))
                    missing.append(QString::number(index));
            add(result, writeError(QStringLiteral("does not contain all valid column indices, missing indices: %2")
                                       .replace(QLatin1String("%2"), missing.join(QStringLiteral(", "))),
                                   details));
        }
        break;
    case ColumnsIncludedConstraint::NotAllColumns:
        // Without the empty() test a table with no columns would fail here, since 0 == 0 looks
        // like a list of all columns.
        if (!columns.empty() && listed.size() == qsizetype(columns.size()))
            add(result, writeError(QStringLiteral("should not contain all column indices"), details));
        break;
    case ColumnsIncludedConstraint::AtLeastOneColumn:
        // Looks at the list as given and not at the valid indices, so a list holding just an
        // out-of-range index gets the range error but not this one.
        if (indices.isEmpty())
            add(result, writeError(QStringLiteral("Expected at least one column specified"), details));
        break;
    case ColumnsIncludedConstraint::AnyColumns:
        break;
    }
    return result;
}

// Each key that is set gives its own warning, so this function does not raise an error, and a
// table with none of these keys returns Ok.
ValidationResult checkTableForDeprecatedKeys(const TableSettings& table, const MessageDetails& details)
{
    ValidationResult result = ValidationResult::Ok;
    checkForDeprecatedKey(table.excludeFromDialogValidationOptional(), QStringLiteral("excludeFromDialogValidation"),
                          details, result);
    checkForDeprecatedKey(table.explicitSupportedValuesOptional(), QStringLiteral("explicitSupportedValues"), details,
                          result);
    checkForDeprecatedKey(table.rowDelimiterOptional(), QStringLiteral("rowDelimiter"), details, result);
    checkForDeprecatedKey(table.columnDelimiterOptional(), QStringLiteral("columnDelimiter"), details, result);
    checkForDeprecatedKey(table.alternativeColumnDelimiterOptional(), QStringLiteral("alternativeColumnDelimiter"),
                          details, result);
    checkForDeprecatedKey(table.rowKeywordOptional(), QStringLiteral("rowKeyword"), details, result);
    return result;
}

ValidationResult validateTableImportSettings(const TableSettings& table, const TransformerVersion& version,
                                             const MessageDetails& details)
{
    if (!table.importSettings)
        return ValidationResult::Ok;
    const MessageDetails importDetails = appendJsonKeyPath(details, QStringLiteral("importSettings"));
    // Repeated import columns are warnings and columns of any kind are allowed, but the list must
    // not be empty.
    ValidationResult result =
        validateTableColumnList(table.importSettings->columns, table.columns, false, false,
                                ColumnsIncludedConstraint::AtLeastOneColumn,
                                appendJsonKeyPath(importDetails, QStringLiteral("columns")));
    if (!table.importSettings->has_defaultAttrParamName())
        return result;
    const QString name = table.importSettings->defaultAttrParamName();
    // Returns before the form is searched, so an empty name gives this one error and not a second
    // about a parameter that does not match.
    if (name.isEmpty()) {
        add(result, writeError(QStringLiteral("defaultAttrParamName key specified but the name was empty"), importDetails));
        return result;
    }
    const Parameter* found = version.form.findParameterDefinition(name);
    // A name that is not in the form, a parameter without choice settings and one with another
    // kind of choice set all come out false and share one message. The short-circuit order keeps
    // the null pointer and the empty optional from being dereferenced.
    const bool attributeKind = found && found->choiceSettings()
        && (std::holds_alternative<ChoiceSettings::AttributeSettings>(found->choiceSettings()->choiceSetSettings)
            || std::holds_alternative<ChoiceSettings::AttributeTypeSettings>(found->choiceSettings()->choiceSetSettings));
    if (!attributeKind)
        add(result, writeError(QStringLiteral("defaultAttrParamName '%1' does not match any attribute name parameters in "
                                              "the form")
                                   .arg(name),
                               importDetails));
    return result;
}

} // namespace xform::validation::detail
