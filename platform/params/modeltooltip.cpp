/*
 * Turns a parameter's current value into display text: valueText() chooses between nothing, the
 * mask and the real value, and html() and isSingleLine() work from its result, so they cannot
 * reveal a password either.
 */
#include "modeltooltip.h"

#include "modelparameter.h"
#include "parametersettings.h"

namespace ui::param::model {

const QString ToolTip::kPasswordMask = QStringLiteral("********");

ToolTip::ToolTip(const Parameter* parameter) : parameter_(parameter)
{
    // Decided once, at construction; a null parameter counts as not secret.
    secret_ = parameter && parameter->definition().holds<ui::param::def::PasswordSettings>();
}

ToolTip::~ToolTip() = default;

std::unique_ptr<ToolTip> ToolTip::createTooltipGenerator(const Parameter* parameter)
{
    return std::unique_ptr<ToolTip>(new ToolTip(parameter));
}

QString ToolTip::valueText() const
{
    if (!parameter_)
        return QString();
    if (secret_)
        return kPasswordMask;
    return parameter_->displayValue();
}

QString ToolTip::html(const QString& before, const QString& after) const
{
    // Escaping comes first, or the break tags inserted next would be escaped too.
    QString body = valueText().toHtmlEscaped();
    body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return before.toHtmlEscaped() + body + after.toHtmlEscaped();
}

bool ToolTip::isSingleLine() const
{
    return !valueText().contains(QLatin1Char('\n'));
}

} // namespace ui::param::model
