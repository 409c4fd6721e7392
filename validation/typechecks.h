// The rule of each parameter kind: keys that contradict each other, deprecated keys, and indices and
// references that must point at something. The table rule's shared parts (column lists, import settings,
// deprecated keys) are here too.
#pragma once

#include "validation/sharedchecks.h"

#include "params/defparameter.h"
#include "xformdef/transformerversion.h"

namespace xform::validation::detail {

// What a list of column indices must cover.
enum class ColumnsIncludedConstraint { AllColumns = 0, NotAllColumns = 1, AtLeastOneColumn = 2, AnyColumns = 3 };

// The version is passed along because some kinds need it: of the ten rules below, those for group,
// text, tree and table take it, while the other six see the parameter and the message details
// alone.
ValidationResult validateParameterSpecificType(const ui::param::def::Parameter& parameter,
                                               const ui::xform::def::TransformerVersion& version,
                                               const MessageDetails& details);

ValidationResult validateParameterTypeColor(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ValidationResult validateParameterTypeFile(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ValidationResult validateParameterTypeDropdown(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ValidationResult validateParameterTypeRadio(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ValidationResult validateParameterTypeListbox(const ui::param::def::Parameter& parameter, const MessageDetails& details);
ValidationResult validateParameterTypeNumber(const ui::param::def::Parameter& parameter, const MessageDetails& details);
// Needs the version as well as the parameter, unlike the number rule above. A caller must pass the
// version that holds the parameter, since references are resolved against it.
ValidationResult validateParameterTypeGroup(const ui::param::def::Parameter& parameter,
                                            const ui::xform::def::TransformerVersion& version,
                                            const MessageDetails& details);
ValidationResult validateParameterTypeText(const ui::param::def::Parameter& parameter,
                                           const ui::xform::def::TransformerVersion& version,
                                           const MessageDetails& details);
ValidationResult validateParameterTypeTree(const ui::param::def::Parameter& parameter,
                                           const ui::xform::def::TransformerVersion& version,
                                           const MessageDetails& details);
ValidationResult validateParameterTypeTable(const ui::param::def::Parameter& parameter,
                                            const ui::xform::def::TransformerVersion& version,
                                            const MessageDetails& details);

// The indices come as a list, not a set, so repeats and their order reach the check;
// duplicatesAreErrors governs the repeats. One constraint applies per call. A bounds test with
// isIndexOutOfBounds needs the last valid index, not the column count: with three columns maxIndex
// is 2, so 2 passes and 3 fails, and with no columns it is -1, which rejects every index.
ValidationResult validateTableColumnList(const QList<int>& indices,
                                         const std::vector<ui::param::def::ParamHolder>& columns,
                                         bool duplicatesAreErrors, bool numberColumnsOnly,
                                         ColumnsIncludedConstraint constraint, const MessageDetails& details);
// Takes the table settings rather than the whole parameter, so a message can place itself only
// through the details the caller hands in.
ValidationResult checkTableForDeprecatedKeys(const ui::param::def::TableSettings& table, const MessageDetails& details);
// Unlike the deprecated key check, this one also receives the version, so the settings can be
// judged against the rest of the transformer.
ValidationResult validateTableImportSettings(const ui::param::def::TableSettings& table,
                                             const ui::xform::def::TransformerVersion& version,
                                             const MessageDetails& details);
// True when the index is below 0 or above maxIndex.
bool isIndexOutOfBounds(int index, int maxIndex);

} // namespace xform::validation::detail
