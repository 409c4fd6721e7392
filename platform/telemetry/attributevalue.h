// The value of one telemetry attribute: text, integer, floating-point number, flag, JSON value, or one of
// the action-context enumerations. Attributes of a span or an event form a map from key to value.
#pragma once

#include "telemetry/telemetryvocabulary.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <type_traits>
#include <variant>

namespace zyv::internal::_v0::telemetry {

class AttributeValue
{
public:
    using Variant = std::variant<std::monostate, QString, qint64, double, bool, QJsonValue, ActionContextComponent,
                                 ActionContextInput>;

    AttributeValue() = default;
    AttributeValue(const QString& text) : value_(text) { }
    AttributeValue(const char* text) : value_(QString::fromUtf8(text)) { }
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) AttributeValue(T number) : value_(qint64(number)) { }
    AttributeValue(double number) : value_(number) { }
    AttributeValue(bool flag) : value_(flag) { }
    explicit AttributeValue(const QJsonValue& json) : value_(json) { }
    AttributeValue(const QJsonObject& json) : value_(QJsonValue(json)) { }
    AttributeValue(const QJsonArray& json) : value_(QJsonValue(json)) { }
    AttributeValue(ActionContextComponent component) : value_(component) { }
    AttributeValue(ActionContextInput input) : value_(input) { }

    const Variant& value() const { return value_; }
    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The value as it is recorded: texts, numbers and flags as themselves, the enumerations as numbers.
    QJsonValue toJson() const;

    friend bool operator==(const AttributeValue& a, const AttributeValue& b) { return a.value_ == b.value_; }

private:
    Variant value_;
};

using Attributes = QHash<QString, AttributeValue>;

// The attributes as one JSON object.
QJsonObject attributesToJson(const Attributes& attributes);

} // namespace zyv::internal::_v0::telemetry
