/*
 * Turns attribute values into JSON by visiting the variant, and whole attribute maps by converting
 * each entry in turn.
 */
#include "telemetry/attributevalue.h"

namespace zyv::internal::_v0::telemetry {

QJsonValue AttributeValue::toJson() const
{
    struct Visitor
    {
        // An attribute without a value becomes JSON null, so its key still appears in
        // attributesToJson().
        QJsonValue operator()(std::monostate) const { return QJsonValue(); }
        QJsonValue operator()(const QString& v) const { return v; }
        QJsonValue operator()(qint64 v) const { return v; }
        QJsonValue operator()(double v) const { return v; }
        QJsonValue operator()(bool v) const { return v; }
        QJsonValue operator()(const QJsonValue& v) const { return v; }
        // Recorded as the enumerator's number, so renumbering the enumeration changes what is
        // recorded.
        QJsonValue operator()(ActionContextComponent v) const { return int(v); }
        QJsonValue operator()(ActionContextInput v) const { return int(v); }
    };
    return std::visit(Visitor{}, value_);
}

QJsonObject attributesToJson(const Attributes& attributes)
{
    QJsonObject out;
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it)
        out.insert(it.key(), it.value().toJson());
    return out;
}

} // namespace zyv::internal::_v0::telemetry
