// The result of a validation check: nothing found, a warning, or an error; the worse one wins.
#pragma once

namespace xform::validation {

enum class ValidationResult { Ok = 0, Warning = 1, Error = 2 };

// Keeps the worse of the overall result and the new one in overall.
inline void updateOverallValidationResult(ValidationResult& overall, ValidationResult result)
{
    if (int(result) > int(overall))
        overall = result;
}

} // namespace xform::validation
