#include "widgets/parameterlabelprompt.h"

#include "uicore/displaytext.h"

namespace ui::ext {

QString getParameterLabelPrompt(const QString& text, bool required)
{
    const QString prompt = ui::core::makePrompt(text);
    return required ? QStringLiteral("<b>%1</b>").arg(prompt.toHtmlEscaped()) : prompt;
}

} // namespace ui::ext
