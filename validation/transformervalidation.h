// The one entry of the validation of a transformer definition, and the checks of the definition as a
// whole and of each version as a whole. Findings are written as report lines (reportoutput.h).
#pragma once

#include "validation/messagedetails.h"
#include "validation/validationresult.h"

#include "xformdef/transformer.h"

#include <QList>

namespace xform::validation {

// Checks the whole definition in a fixed order and returns the worst result. showWarnings false
// writes no warning lines (they still count). Exceptions of a check reach the caller.
ValidationResult validateTransformer(const ui::xform::def::Transformer& transformer, const QString& fileName,
                                     bool showWarnings);

namespace detail {

ValidationResult validateName(const ui::xform::def::TransformerInfo& info, const MessageDetails& details);
ValidationResult validateCategories(const ui::xform::def::TransformerInfo& info, const MessageDetails& details);
ValidationResult validateVersions(const QList<ui::xform::def::TransformerVersion>& versions, bool deprecated,
                                  const MessageDetails& details);
// nextVersion: the version before this one in the list (the newer one), or null.
ValidationResult validateVersion(const ui::xform::def::TransformerVersion& version,
                                 const ui::xform::def::TransformerVersion* nextVersion, bool deprecated,
                                 const MessageDetails& details);
ValidationResult validateForm(const ui::param::def::Form& form, const ui::xform::def::TransformerVersion& version,
                              const MessageDetails& details);
ValidationResult validateDataProcessingType(const ui::xform::def::TransformerVersion& version,
                                            const MessageDetails& details);
ValidationResult validateSingleDataProcessingTypeDependency(const ui::param::def::Dependency& dependency,
                                                            const ui::param::def::Form& form,
                                                            const MessageDetails& details);

} // namespace detail

} // namespace xform::validation
