// The macros a parameter's choices are read with: the parameters its reader-value choices name.
#include "tlparameterowner.h"

#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/paramholder.h"
#include "params/parametersettings.h"

#include <variant>

namespace {

using ReaderValues = ui::param::def::ChoiceSettings::ReaderValueSettings;

// The parameters a reader-value choice (or a table's columns' choices) names, each once.
void tlparameterownerReaderValueNames(const ui::param::def::Parameter& definition, QStringList& names)
{
    // A table contributes the names found in its columns, by recursion, and returns before its own
    // choices are looked at.
    if (const auto* table = definition.settingsAs<ui::param::def::TableSettings>()) {
        for (const ui::param::def::ParamHolder& column : table->columns)
            tlparameterownerReaderValueNames(*column, names);
        return;
    }
    const auto& choices = definition.choiceSettings();
    const ReaderValues* readerValues = choices ? std::get_if<ReaderValues>(&choices->choiceSetSettings) : nullptr;
    if (!readerValues)
        return;
    // Constants are passed over, since they need no macro. The contains test keeps the first
    // occurrence: if format and dataset both refer to parameter A, names receives A once.
    auto add = [&names](const ui::param::def::ParameterOrConstant<QString>& value) {
        if (ui::param::def::isParameterReference(value) && !names.contains(std::get<0>(value)))
            names.append(std::get<0>(value));
    };
    // Each of the three settings may be unset, so the single dereference tests for a value and the
    // double one reads it.
    for (const auto* value : {&readerValues->format, &readerValues->dataset, &readerValues->formatPrompt})
        if (*value)
            add(**value);
    if (readerValues->configuration_)
        for (const ui::param::def::ChoiceConfigurationItem& item : *readerValues->configuration_)
            add(item.value);
}

} // namespace

// An unknown parameter, or one without reader-value choices, gives an empty hash. Values are
// unpacked at the level the caller asks for.
QHash<QString, QString> TLParameterOwner::getMacroValues(const QString& name, UnpackLevel level) const
{
    QHash<QString, QString> values;
    const ui::param::def::Parameter* definition = getParameterDefinition(name);
    if (!definition)
        return values;
    QStringList names;
    tlparameterownerReaderValueNames(*definition, names);
    // A name this owner has no parameter for is left out, so callers can tell a missing macro from
    // one whose value is empty.
    for (const QString& macro : std::as_const(names))
        if (hasParameter(macro))
            values.insert(macro, getParameterValue(macro, level));
    return values;
}
