// Checks of one version's upgrade properties: replaced-by, port mappings and parameter mappings with their
// value mappings against the next version, and whether the choices of its choice parameters survive into
// the next version (or are covered by mappings).
#pragma once

#include "validation/sharedchecks.h"

#include "xformdef/transformerversion.h"

namespace xform::validation::detail {

ValidationResult validateUpgradeProperties(const ui::xform::def::TransformerVersion& version,
                                           const ui::xform::def::TransformerVersion* nextVersion, bool deprecated,
                                           const MessageDetails& details);
ValidationResult validateUpgradePropertiesReplacedBy(const ui::xform::def::UpgradeProperties::ReplacedBy& replacedBy,
                                                     bool nextVersionExists, bool deprecated,
                                                     const MessageDetails& details);
ValidationResult validateUpgradePropertiesPortMapping(const ui::xform::def::TransformerVersion& version,
                                                      const ui::xform::def::TransformerVersion* target,
                                                      const MessageDetails& details);
ValidationResult validateUpgradePropertiesParameterChoicesConsistency(const ui::xform::def::TransformerVersion& version,
                                                                      const ui::xform::def::TransformerVersion* nextVersion,
                                                                      const MessageDetails& details);
ValidationResult validateUpgradePropertiesParameterMapping(const ui::xform::def::TransformerVersion& version,
                                                           const ui::xform::def::TransformerVersion* target,
                                                           const MessageDetails& details);
ValidationResult validateParameterMappingStaticValue(const ui::xform::def::UpgradeProperties::ParameterMapping& mapping,
                                                     const ui::xform::def::TransformerVersion& version,
                                                     const ui::xform::def::TransformerVersion& target,
                                                     const MessageDetails& details);
ValidationResult validateParameterMappingChoicesConsistency(
    const ui::xform::def::UpgradeProperties::ParameterMapping& mapping, const ui::xform::def::TransformerVersion& version,
    const ui::xform::def::TransformerVersion* target, const MessageDetails& details);

} // namespace xform::validation::detail

namespace xform::validation::detail {

// A parameter looked up by a name or by the names the version's parameter-alias table gives it.
struct ParameterLookupResult
{
    QString name; // the name it was found under (the asked one when none)
    const ui::param::def::Parameter* paramDef = nullptr;
    QStringList candidates; // the asked name first, then every alias name collected
    QSet<QString> choiceValues;
    QSet<QString> choiceDisplays;
    QSet<QString> aliasChoices;
};

ParameterLookupResult findParameterWithAliases(const QString& name, const ui::xform::def::TransformerVersion& version,
                                               bool collectChoices);

} // namespace xform::validation::detail
