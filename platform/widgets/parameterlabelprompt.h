// The caption of a field in the suite's forms.
#pragma once

#include <QString>

namespace ui::ext {

// The text as a caption with its colon; a required field's caption is bold (rich text).
QString getParameterLabelPrompt(const QString& text, bool required);

} // namespace ui::ext
