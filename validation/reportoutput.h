// The report lines of a validation run: one UTF-8 line per finding on the standard output stream,
// "<location> : <error|warning> XFORMVAL : <text>", which the editor's Validate command captures and
// sorts into its log. Nothing else records a finding.
#pragma once

#include "validation/messagedetails.h"
#include "validation/validationresult.h"

#include <QString>

#include <optional>

namespace xform::validation {

// Writes one report line to std::cout, then a newline and a flush. The location is empty without a
// file, the file alone without a line, else "file(line)"; an error's text is prefixed
// "Transformer Validation Failed: ".
void writeCustomBuildStepOutput(const std::optional<QString>& file, const QString& message, bool isError,
                                const std::optional<qint32>& line);

// The key path joined with ": " and followed by ": ", the message, then " [Parameter '<name>',
// Version <n>]" or " [Version <n>]" when a version is set.
QString createOutputMessage(const QString& message, const detail::MessageDetails& details);

// Writes an error line for the details' file; returns Error.
ValidationResult writeError(const QString& message, const detail::MessageDetails& details);
// Writes a warning line when the details show warnings; returns Warning either way.
ValidationResult writeWarning(const QString& message, const detail::MessageDetails& details);

} // namespace xform::validation
