// Checks that several rule families share: referenced parameters and ports exist, the parameters a
// conditional property depends on, include/exclude and encoding choices, choice settings required,
// attribute-type names and the deprecated-key warnings.
#pragma once

#include "validation/reportoutput.h"

#include "params/choicesettings.h"
#include "params/condition.h"
#include "xformdef/transformerversion.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>
#include <vector>

namespace xform::validation {

QString generateParamNotFoundErrMsg(const QString& name, qint32 versionNumber, bool inNextVersion);

// Whether name is one of extraNames, a parameter of the version's form (with namesFlag those that hold
// a value, else every name), or the first word of an entry of the version's parameter-alias table.
// Otherwise one error.
ValidationResult foundParameterName(const QString& name, const ui::xform::def::TransformerVersion& version,
                                    const detail::MessageDetails& details, const QSet<QString>& extraNames,
                                    bool namesFlag, bool inNextVersion);

// Every name must be known, an input port's name or template name, or an output port's name; one
// error per missing name. A null list is not searched.
ValidationResult checkIfPortsExist(const QStringList& names, const QStringList& knownNames,
                                   const std::vector<ui::xform::def::InputPort>* inputPorts,
                                   const std::vector<ui::xform::def::OutputPort>* outputPorts,
                                   const detail::MessageDetails& details);

// The parameter names that the version's optional input ports bring.
QSet<QString> optionalInputPortParamNames(const std::vector<ui::xform::def::InputPort>& inputPorts);

// Every dependency must name a parameter of the version (or one an optional input port brings).
ValidationResult validateDynamicPropertiesDependencies(const QList<ui::param::def::Dependency>& dependencies,
                                                       const ui::xform::def::TransformerVersion& version,
                                                       const detail::MessageDetails& details, bool namesFlag);

// Every include/exclude choice must be the value of one of the elements.
ValidationResult validateChoiceList(const QStringList& choices,
                                    const QList<ui::param::def::ChoiceElement>& choiceElements,
                                    const detail::MessageDetails& details);

// Every encoding entry must be known to the encodings database ("*" entries as patterns);
// "zyv-system", "zyv-binary" and "UTF-8" always pass.
ValidationResult validateParameterChoiceSettingsEncodingSettings(const QStringList& encodings,
                                                                 const detail::MessageDetails& details);

// Include/exclude choices against the choice set the settings describe.
ValidationResult validateParameterChoices(const QStringList& choices,
                                          const ui::param::def::ChoiceSettings& choiceSettings,
                                          const detail::MessageDetails& details);

QString attrTypeToString(ui::xform::def::OutputPort::AttrType attrType);

ValidationResult validateChoiceSettingsHasValue(const std::optional<ui::param::def::ChoiceSettings>& choiceSettings,
                                                const QString& typeName, const detail::MessageDetails& details);

// A set optional value is a deprecated key: one warning, and result becomes at least Warning.
template <typename T>
void checkForDeprecatedKey(const std::optional<T>& value, const QString& key, const detail::MessageDetails& details,
                           ValidationResult& result)
{
    if (!value)
        return;
    updateOverallValidationResult(result,
                                  writeWarning(QStringLiteral("Deprecated '%1' key specified.").arg(key), details));
}

} // namespace xform::validation
