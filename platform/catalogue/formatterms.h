// A format's own words for its feature types, from its catalogue entry ("info" keys
// FEATURE_TYPE_TERM and DEFAULT_FEATURE_TYPE_NAME). Formats without their own word answer empty.
#pragma once

#include <QString>

namespace ui::core {

// The format's term for a feature type ("Table", "Layer", ...); `plural` asks for the plural form
// (the term with an "s", unless the entry names FEATURE_TYPE_TERM_PLURAL). Empty when the format
// has no term of its own.
QString formatFeatureTypeName(const QString& format, bool plural);
// The name a writer's first feature type gets when the user defines its schema: the format's
// DEFAULT_FEATURE_TYPE_NAME, else "output".
QString formatFeatureTypeDefaultName(const QString& format);

} // namespace ui::core
