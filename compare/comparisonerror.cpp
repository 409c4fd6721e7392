#include "comparisonerror.h"

namespace ui::wksp::diff {

ComparisonError::ComparisonError(const QString& document, const QString& object, const QString& reason)
    : vxk::Exception(document.isEmpty() ? QStringLiteral("Cannot compare %1: %2").arg(object, reason)
                                        : QStringLiteral("Cannot compare %1 of %2: %3").arg(object, document, reason)),
      document_(document),
      object_(object),
      reason_(reason)
{ }

} // namespace ui::wksp::diff
