/*
 * Converts parameter-or-constant values to text and back, with "$(NAME)" standing for a parameter
 * reference.
 */
#include "dynamicproperty.h"

namespace ui::param::def {

QString parameterOrStringToString(const ParameterOrConstant<QString>& value)
{
    if (value.index() == 0)
        return QStringLiteral("$(") + std::get<0>(value) + QLatin1Char(')');
    return std::get<1>(value);
}

QString parameterOrVariantToString(const ParameterOrConstant<QVariant>& value)
{
    if (value.index() == 0)
        return QStringLiteral("$(") + std::get<0>(value) + QLatin1Char(')');
    return std::get<1>(value).toString();
}

ParameterOrConstant<QString> stringToParameterOrString(const QString& text)
{
    // The name must not be empty and the only ')' must come last: "$(A)" yields mid(2, 1), "A",
    // while "$()" and "$(A)+$(B)" stay constants.
    if (text.startsWith(QLatin1String("$(")) && text.endsWith(QLatin1Char(')')) && text.size() > 3
        && text.indexOf(QLatin1Char(')')) == text.size() - 1)
        return makeParameterReference<QString>(text.mid(2, text.size() - 3));
    return makeConstant<QString>(text);
}

} // namespace ui::param::def
