#include "condition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>

namespace ui::param::def {

namespace {

const char* const kKeys[] = {"$equals", "$lessThan", "$greaterThan", "$matchesRegex", "$isEnabled",
                             "$isRuntimeValue", "$allOf", "$anyOf", "$not", "$maybe"};

ConditionEvaluator& installedEvaluator()
{
    static ConditionEvaluator evaluator;
    return evaluator;
}

QJsonObject leaf(const QJsonValue& json)
{
    const QJsonObject object = json.toObject();
    return object.isEmpty() ? QJsonObject() : object.begin().value().toObject();
}

ConditionResult compareNumbersOrText(const QString& left, const QString& right, bool less)
{
    bool leftNumber = false;
    bool rightNumber = false;
    const double l = left.toDouble(&leftNumber);
    const double r = right.toDouble(&rightNumber);
    if (leftNumber && rightNumber)
        return (less ? l < r : l > r) ? ConditionResult::True : ConditionResult::False;
    const int order = left.compare(right);
    return (less ? order < 0 : order > 0) ? ConditionResult::True : ConditionResult::False;
}

} // namespace

Condition Condition::fromJson(const QJsonValue& json)
{
    Condition condition(json);
    return condition.kind() == Kind::None ? Condition() : condition;
}

Condition Condition::fromString(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return Condition();
    return fromJson(document.object());
}

QString Condition::toString() const
{
    if (!m_json.isObject())
        return QString();
    return QString::fromUtf8(QJsonDocument(m_json.toObject()).toJson(QJsonDocument::Compact));
}

Condition::Kind Condition::kind() const
{
    const QJsonObject object = m_json.toObject();
    if (object.size() != 1)
        return Kind::None;
    const QString key = object.begin().key();
    for (int i = 0; i < int(std::size(kKeys)); ++i)
        if (key == QLatin1String(kKeys[i]))
            return Kind(i);
    return Kind::None;
}

QString Condition::parameterName() const
{
    switch (kind()) {
    case Kind::Equals:
    case Kind::LessThan:
    case Kind::GreaterThan:
    case Kind::MatchesRegex:
        return leaf(m_json).value(QStringLiteral("parameter")).toString();
    case Kind::IsEnabled:
    case Kind::IsRuntimeValue:
        return m_json.toObject().begin().value().toString();
    default:
        return QString();
    }
}

QString Condition::comparedValue() const
{
    switch (kind()) {
    case Kind::Equals:
    case Kind::LessThan:
    case Kind::GreaterThan:
        return leaf(m_json).value(QStringLiteral("value")).toVariant().toString();
    case Kind::MatchesRegex:
        return leaf(m_json).value(QStringLiteral("regex")).toString();
    default:
        return QString();
    }
}

QList<Condition> Condition::operands() const
{
    QList<Condition> result;
    const Kind k = kind();
    if (k == Kind::AllOf || k == Kind::AnyOf) {
        for (const QJsonValue& value : m_json.toObject().begin().value().toArray())
            result.append(Condition(value));
    } else if (k == Kind::Not) {
        const QJsonValue inner = m_json.toObject().begin().value();
        if (inner.isObject() && !inner.toObject().isEmpty())
            result.append(Condition(inner));
    }
    return result;
}

Condition makeEqualsExpression(const QString& name, const QString& value)
{
    return Condition::fromJson(QJsonObject{
        {QStringLiteral("$equals"), QJsonObject{{QStringLiteral("parameter"), name}, {QStringLiteral("value"), value}}}});
}

static Condition makeComposite(const char* key, const QList<Condition>& operands)
{
    QJsonArray array;
    for (const Condition& operand : operands)
        array.append(operand.toJson());
    return Condition::fromJson(QJsonObject{{QLatin1String(key), array}});
}

Condition makeAllOfExpression(const QList<Condition>& operands) { return makeComposite("$allOf", operands); }
Condition makeAnyOfExpression(const QList<Condition>& operands) { return makeComposite("$anyOf", operands); }

Condition makeNotExpression(const Condition& operand)
{
    return Condition::fromJson(QJsonObject{{QStringLiteral("$not"), operand.toJson()}});
}

Condition makeIsEnabledExpression(const QString& name)
{
    return Condition::fromJson(QJsonObject{{QStringLiteral("$isEnabled"), name}});
}

static void collectDependencies(const Condition& condition, QList<Dependency>& out)
{
    switch (condition.kind()) {
    case Condition::Kind::Equals:
    case Condition::Kind::LessThan:
    case Condition::Kind::GreaterThan:
    case Condition::Kind::MatchesRegex:
    case Condition::Kind::IsRuntimeValue:
        out.append({condition.parameterName(), Dependency::Property::Value});
        break;
    case Condition::Kind::IsEnabled:
        out.append({condition.parameterName(), Dependency::Property::Enabled});
        break;
    case Condition::Kind::AllOf:
    case Condition::Kind::AnyOf:
    case Condition::Kind::Not:
        for (const Condition& operand : condition.operands())
            collectDependencies(operand, out);
        break;
    default:
        break;
    }
}

QList<Dependency> conditionDependencies(const Condition& condition)
{
    QList<Dependency> all;
    collectDependencies(condition, all);
    std::stable_sort(all.begin(), all.end(), [](const Dependency& a, const Dependency& b) {
        return a.name != b.name ? a.name < b.name : int(a.property) < int(b.property);
    });
    return uniqueDependencies(all);
}

QList<Dependency> uniqueDependencies(const QList<Dependency>& dependencies)
{
    QList<Dependency> result;
    for (const Dependency& dependency : dependencies)
        if (!result.contains(dependency))
            result.append(dependency);
    return result;
}

void setConditionEvaluator(ConditionEvaluator evaluator) { installedEvaluator() = std::move(evaluator); }

ConditionResult evaluateCondition(const Condition& condition, const ConditionEnvironment& environment)
{
    if (installedEvaluator())
        return installedEvaluator()(condition, environment);
    return builtInEvaluate(condition, environment);
}

ConditionResult builtInEvaluate(const Condition& condition, const ConditionEnvironment& environment)
{
    using Kind = Condition::Kind;
    const Kind kind = condition.kind();
    const QString name = condition.parameterName();
    switch (kind) {
    case Kind::Equals:
    case Kind::LessThan:
    case Kind::GreaterThan:
    case Kind::MatchesRegex: {
        if (!environment.hasParameter(name))
            return ConditionResult::Unknown;
        if (environment.parameterIsRuntimeValue(name))
            return ConditionResult::Unknown;
        const QString value = environment.parameterValue(name);
        if (kind == Kind::Equals)
            return value == condition.comparedValue() ? ConditionResult::True : ConditionResult::False;
        if (kind == Kind::MatchesRegex) {
            const QRegularExpression regex(condition.comparedValue());
            if (!regex.isValid())
                return ConditionResult::Unknown;
            return regex.match(value).hasMatch() ? ConditionResult::True : ConditionResult::False;
        }
        return compareNumbersOrText(value, condition.comparedValue(), kind == Kind::LessThan);
    }
    case Kind::IsEnabled:
        if (!environment.hasParameter(name))
            return ConditionResult::Unknown;
        return environment.parameterEnabled(name) ? ConditionResult::True : ConditionResult::False;
    case Kind::IsRuntimeValue:
        if (!environment.hasParameter(name))
            return ConditionResult::Unknown;
        return environment.parameterIsRuntimeValue(name) ? ConditionResult::True : ConditionResult::False;
    case Kind::AllOf: {
        ConditionResult result = ConditionResult::True;
        for (const Condition& operand : condition.operands()) {
            const ConditionResult r = builtInEvaluate(operand, environment);
            if (r == ConditionResult::False)
                return ConditionResult::False;
            if (r == ConditionResult::Unknown)
                result = ConditionResult::Unknown;
        }
        return result;
    }
    case Kind::AnyOf: {
        ConditionResult result = ConditionResult::False;
        for (const Condition& operand : condition.operands()) {
            const ConditionResult r = builtInEvaluate(operand, environment);
            if (r == ConditionResult::True)
                return ConditionResult::True;
            if (r == ConditionResult::Unknown)
                result = ConditionResult::Unknown;
        }
        return result;
    }
    case Kind::Not: {
        const QList<Condition> operands = condition.operands();
        if (operands.isEmpty())
            return ConditionResult::Unknown;
        const ConditionResult r = builtInEvaluate(operands.first(), environment);
        return r == ConditionResult::Unknown ? r : (r == ConditionResult::True ? ConditionResult::False : ConditionResult::True);
    }
    case Kind::Maybe:
    case Kind::None:
        break;
    }
    return ConditionResult::Unknown;
}

} // namespace ui::param::def
