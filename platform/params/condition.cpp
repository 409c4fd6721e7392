#include "condition.h"

#include <QJsonArray>
#include <QJsonObject>

namespace ui::param::def {

namespace {

constexpr vxk::Encoding::Type kUtf16 = vxk::Encoding::Utf16;

const QLatin1String kEqualsKey("$equals");
const QLatin1String kLessThanKey("$lessThan");
const QLatin1String kGreaterThanKey("$greaterThan");
const QLatin1String kMatchesRegexKey("$matchesRegex");
const QLatin1String kIsEnabledKey("$isEnabled");
const QLatin1String kIsRuntimeValueKey("$isRuntimeValue");
const QLatin1String kAllOfKey("$allOf");
const QLatin1String kAnyOfKey("$anyOf");
const QLatin1String kNotKey("$not");
const QLatin1String kMaybeKey("$maybe");

QString conditionJsonText(const QJsonValue& value)
{
    if (value.isString())
        return value.toString();
    return value.toVariant().toString();
}

Expression maybeExpression()
{
    return Expression(condexpr::Maybe{});
}

// An expression left without content: the reading of a $not whose operand is empty or no object.
Expression expressionWithoutContent()
{
    struct Unreadable
    {
        operator condexpr::Equals<kUtf16>() const { throw std::invalid_argument("no condition"); }
    };
    Expression expression = maybeExpression();
    try {
        expression.emplace<condexpr::Equals<kUtf16>>(Unreadable{});
    } catch (const std::invalid_argument&) { }
    return expression;
}

std::vector<Expression> listFromJson(const QJsonValue& json)
{
    std::vector<Expression> list;
    for (const QJsonValue& element : json.toArray())
        list.push_back(conditionFromJson(element));
    return list;
}

QJsonObject comparisonToJson(const condexpr::Comparison<kUtf16>& comparison)
{
    return QJsonObject{{QStringLiteral("parameter"), fromConditionText(comparison.reference.name)},
                       {QStringLiteral("value"), fromConditionText(comparison.value)}};
}

QJsonArray listToJson(std::span<const Expression> list)
{
    QJsonArray array;
    for (const Expression& element : list)
        array.append(conditionToJson(element));
    return array;
}

} // namespace

vxk::UString toConditionText(const QString& text)
{
    return vxk::UString(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())));
}

condexpr::ComparableURegex<kUtf16> makeConditionRegex(const QString& pattern)
{
    const vxk::UString source = toConditionText(pattern);
    return condexpr::ComparableURegex<kUtf16>(source, vxk::URegex(source, vxk::URegex::NoOption));
}

Expression conditionFromJson(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    if (object.size() != 1)
        return maybeExpression();
    const QString key = object.begin().key();
    const QJsonValue body = object.begin().value();
    if (key == kEqualsKey || key == kLessThanKey || key == kGreaterThanKey) {
        const QJsonObject leaf = body.toObject();
        const vxk::UString name = toConditionText(leaf.value(QStringLiteral("parameter")).toString());
        const vxk::UString value = toConditionText(conditionJsonText(leaf.value(QStringLiteral("value"))));
        if (key == kEqualsKey)
            return ExpressionBuilder::equalsExpression(name, value);
        if (key == kLessThanKey)
            return ExpressionBuilder::lessThanExpression(name, value);
        return ExpressionBuilder::greaterThanExpression(name, value);
    }
    if (key == kMatchesRegexKey) {
        const QJsonObject leaf = body.toObject();
        return ExpressionBuilder::matchesRegexExpression(
            toConditionText(leaf.value(QStringLiteral("parameter")).toString()),
            makeConditionRegex(leaf.value(QStringLiteral("regex")).toString()));
    }
    if (key == kIsEnabledKey)
        return ExpressionBuilder::isEnabledExpression(toConditionText(body.toString()));
    if (key == kIsRuntimeValueKey)
        return ExpressionBuilder::isRuntimeValueExpression(toConditionText(body.toString()));
    if (key == kAllOfKey)
        return ExpressionBuilder::allOfExpression(listFromJson(body));
    if (key == kAnyOfKey)
        return ExpressionBuilder::anyOfExpression(listFromJson(body));
    if (key == kNotKey)
        return ExpressionBuilder::notExpression(
            body.isObject() && !body.toObject().isEmpty() ? conditionFromJson(body) : expressionWithoutContent());
    return maybeExpression();
}

QJsonValue conditionToJson(const Expression& condition)
{
    if (!condition.hasContent())
        return QJsonObject();
    return std::visit(
        [](const auto& kind) -> QJsonValue {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<K, condexpr::Equals<kUtf16>>)
                return QJsonObject{{kEqualsKey, comparisonToJson(kind)}};
            else if constexpr (std::is_same_v<K, condexpr::LessThan<kUtf16>>)
                return QJsonObject{{kLessThanKey, comparisonToJson(kind)}};
            else if constexpr (std::is_same_v<K, condexpr::GreaterThan<kUtf16>>)
                return QJsonObject{{kGreaterThanKey, comparisonToJson(kind)}};
            else if constexpr (std::is_same_v<K, condexpr::MatchesRegex<kUtf16>>)
                return QJsonObject{{kMatchesRegexKey,
                                    QJsonObject{{QStringLiteral("parameter"), fromConditionText(kind.reference.name)},
                                                {QStringLiteral("regex"), fromConditionText(kind.regex.pattern)}}}};
            else if constexpr (std::is_same_v<K, condexpr::IsEnabled<kUtf16>>)
                return QJsonObject{{kIsEnabledKey, fromConditionText(kind.reference.name)}};
            else if constexpr (std::is_same_v<K, condexpr::IsRuntimeValue<kUtf16>>)
                return QJsonObject{{kIsRuntimeValueKey, fromConditionText(kind.reference.name)}};
            else if constexpr (std::is_same_v<K, condexpr::AllOf<kUtf16>>)
                return QJsonObject{{kAllOfKey, listToJson(condexpr::subExpressions(kind))}};
            else if constexpr (std::is_same_v<K, condexpr::AnyOf<kUtf16>>)
                return QJsonObject{{kAnyOfKey, listToJson(condexpr::subExpressions(kind))}};
            else if constexpr (std::is_same_v<K, condexpr::Not<kUtf16>>)
                return QJsonObject{
                    {kNotKey,
                     kind.expression ? conditionToJson(kind.expression->expression) : QJsonValue(QJsonObject())}};
            else
                return QJsonObject{{kMaybeKey, true}};
        },
        condition.base());
}

Expression makeEqualsExpression(const QString& name, const QString& value)
{
    return ExpressionBuilder::equalsExpression(toConditionText(name), toConditionText(value));
}

QList<Dependency> uniqueDependencies(const QList<Dependency>& dependencies)
{
    QList<Dependency> result;
    for (const Dependency& dependency : dependencies)
        if (!result.contains(dependency))
            result.append(dependency);
    return result;
}

QList<Dependency> conditionDependencies(const Expression& condition)
{
    const std::vector<Dependency> listed = ui::condexpr::dependencies(condition);
    return QList<Dependency>(listed.begin(), listed.end());
}

} // namespace ui::param::def
