/*
 * Renames the parameters that a definition's reader-value choices refer to, and gives the form
 * default values for macros that hold no reference. replaceMacroName() edits a definition in
 * place, going down through table columns, and reports whether anything changed.
 * updateReaderValuesParameter() runs it on a copy for two sources of names, and stores the copy
 * only after a replacement. Parameters that are neither tables nor reader-value choices are left
 * alone.
 */
#include "document/readervaluemacros.h"

#include "wsmodel/tlparameterowner.h"

#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/dynamicproperty.h"
#include "params/modelform.h"
#include "params/modelparameter.h"
#include "params/paramholder.h"
#include "params/parametersettings.h"
#include "wsmodel/globalparametermgr.h"

#include <optional>
#include <variant>

namespace {

using ReaderValues = ui::param::def::ChoiceSettings::ReaderValueSettings;

// A value naming a parameter (not a constant) that names oldName takes newName.
bool replaceNamedValue(ui::param::def::ParameterOrConstant<QString>& value, const QString& oldName,
                       const QString& newName)
{
    // A constant whose text happens to equal oldName must stay, so the kind is tested before the
    // name is read.
    if (!ui::param::def::isParameterReference(value) || std::get<0>(value) != oldName)
        return false;
    value = ui::param::def::makeParameterReference<QString>(newName);
    return true;
}

bool replaceOptionalNamedValue(std::optional<ui::param::def::ParameterOrConstant<QString>>& value,
                               const QString& oldName, const QString& newName)
{
    // An unset value stays unset and counts as not replaced.
    return value && replaceNamedValue(*value, oldName, newName);
}

bool isTableOrReaderValues(const ui::param::def::Parameter& definition)
{
    // A table qualifies without a look at its columns; replaceMacroName() finds out whether one of
    // them holds a matching reference.
    if (definition.settingsAs<ui::param::def::TableSettings>())
        return true;
    const auto& choices = definition.choiceSettings();
    return choices && std::holds_alternative<ReaderValues>(choices->choiceSetSettings);
}

} // namespace

QHash<QString, QString> ownerMacroValues(const TLParameterOwner& owner, const QString& name, int encoding)
{
    return owner.getMacroValues(name, encoding);
}

bool replaceMacroName(ui::param::def::Parameter& definition, const QString& oldName, const QString& newName)
{
    // Without this, a reference renamed to itself would be reported as a change and cause a
    // needless update of the definition.
    if (oldName == newName)
        return false;
    if (auto* table = definition.settingsAs<ui::param::def::TableSettings>()) {
        bool replaced = false;
        // The call stands to the left of || so that it runs for every column; the other way round,
        // the first replacement would short-circuit the rest.
        for (ui::param::def::ParamHolder& column : table->columns)
            replaced = replaceMacroName(column.parameter(), oldName, newName) || replaced;
        return replaced;
    }
    // The test uses the const accessor; the mutable one is asked for only once the settings are
    // known to exist.
    if (!std::as_const(definition).choiceSettings())
        return false;
    auto& choices = definition.choiceSettings();
    ReaderValues* readerValues = std::get_if<ReaderValues>(&choices->choiceSetSettings);
    if (!readerValues)
        return false;
    // Every value is tried, since several may name the same parameter. Renaming SRC to KEY changes
    // a dataset that refers to SRC, but not a format that is the constant SRC.
    bool replaced = false;
    replaced = replaceOptionalNamedValue(readerValues->format, oldName, newName) || replaced;
    replaced = replaceOptionalNamedValue(readerValues->dataset, oldName, newName) || replaced;
    replaced = replaceOptionalNamedValue(readerValues->formatPrompt, oldName, newName) || replaced;
    if (readerValues->configuration_)
        for (ui::param::def::ChoiceConfigurationItem& item : *readerValues->configuration_)
            replaced = replaceNamedValue(item.value, oldName, newName) || replaced;
    return replaced;
}

void updateReaderValuesParameter(const GlobalParameterMgr& manager, ui::param::model::Form& form,
                                 ui::param::model::Parameter& parameter, const QHash<QString, QString>& nameToKey,
                                 const QHash<QString, QString>& macroValues,
                                 const QHash<QString, QString>& runMacroValues)
{
    if (!isTableOrReaderValues(parameter.definition()))
        return;
    // Both passes below work on this one copy, so the parameter is updated at most once.
    ui::param::def::Parameter copy = parameter.definition();
    bool replaced = false;
    for (auto it = nameToKey.cbegin(); it != nameToKey.cend(); ++it)
        replaced = replaceMacroName(copy, it.key(), it.value()) || replaced;
    // This pass sees the names as the first one left them. If the macro M has a value that refers
    // to the parameter P, references to M become references to P.
    for (auto it = macroValues.cbegin(); it != macroValues.cend(); ++it) {
        QString referenced;
        if (manager.getIsParameterReference(it.value(), &referenced)) {
            if (it.key() != referenced)
                replaced = replaceMacroName(copy, it.key(), referenced) || replaced;
        } else {
            // The default comes from runMacroValues, not from the value just tested, and a macro
            // missing there gets a null string. This reaches the form even when the definition
            // does not change.
            form.setDefaultMacroValue(it.key(), runMacroValues.value(it.key()), false);
        }
    }
    if (replaced)
        parameter.updateDefinition(copy);
}
