// Stopping the process on a programming error.
#pragma once

#include <QtCore/QString>

namespace vxk {

// Writes "kind: text" to the standard error stream and ends the process abnormally.
[[noreturn]] void abort(const QString& kind, const QString& text);

} // namespace vxk

// Stops the process with kind "Assertion" and the text "Expression: <expr>" when expr is false; kept in
// release builds.
#define VXK_ASSERT(expr)                                                                                               \
    ((expr) ? void(0) : ::vxk::abort(QStringLiteral("Assertion"), QStringLiteral("Expression: " #expr)))
