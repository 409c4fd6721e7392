#include "zqxjdetail.h"

#include <QJsonArray>

namespace ui::xform::def::detail {

namespace {

const QLatin1String kByName("byName");
const QLatin1String kByIndex("byIndex");

bool namedObjects(const QJsonArray& array)
{
    if (array.isEmpty())
        return false;
    for (const QJsonValue& v : array) {
        if (!v.isObject() || !v.toObject().value(QLatin1String("name")).isString())
            return false;
    }
    return true;
}

QJsonObject byName(const QJsonArray& array)
{
    QJsonObject named;
    for (const QJsonValue& v : array)
        named.insert(v.toObject().value(QLatin1String("name")).toString(), v);
    return named;
}

} // namespace

QJsonValue unknownPart(const QJsonValue& source, const QJsonValue& written)
{
    if (source.isObject() && written.isObject()) {
        const QJsonObject s = source.toObject();
        const QJsonObject w = written.toObject();
        QJsonObject missing;
        for (auto it = s.begin(); it != s.end(); ++it) {
            if (!w.contains(it.key())) {
                missing.insert(it.key(), it.value());
                continue;
            }
            const QJsonValue inner = unknownPart(it.value(), w.value(it.key()));
            if (!inner.isUndefined())
                missing.insert(it.key(), QJsonObject{{QStringLiteral("@inner"), inner}});
        }
        return missing.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(missing);
    }
    if (source.isArray() && written.isArray()) {
        const QJsonArray s = source.toArray();
        const QJsonArray w = written.toArray();
        if (namedObjects(s) && namedObjects(w)) {
            const QJsonObject wn = byName(w);
            QJsonObject parts;
            for (const QJsonValue& v : s) {
                const QString name = v.toObject().value(QLatin1String("name")).toString();
                const QJsonValue inner = unknownPart(v, wn.value(name));
                if (!inner.isUndefined() && wn.contains(name))
                    parts.insert(name, inner);
            }
            return parts.isEmpty() ? QJsonValue(QJsonValue::Undefined) : QJsonValue(QJsonObject{{kByName, parts}});
        }
        QJsonArray parts;
        bool any = false;
        for (qsizetype i = 0; i < s.size() && i < w.size(); ++i) {
            const QJsonValue inner = unknownPart(s.at(i), w.at(i));
            any = any || !inner.isUndefined();
            parts.append(inner.isUndefined() ? QJsonValue() : inner);
        }
        return any ? QJsonValue(QJsonObject{{kByIndex, parts}}) : QJsonValue(QJsonValue::Undefined);
    }
    return QJsonValue(QJsonValue::Undefined);
}

QJsonValue withUnknownPart(const QJsonValue& written, const QJsonValue& unknown)
{
    if (unknown.isUndefined() || unknown.isNull() || !unknown.isObject())
        return written;
    const QJsonObject u = unknown.toObject();
    if (written.isArray()) {
        QJsonArray w = written.toArray();
        if (u.contains(kByName)) {
            const QJsonObject parts = u.value(kByName).toObject();
            for (qsizetype i = 0; i < w.size(); ++i) {
                const QString name = w.at(i).toObject().value(QLatin1String("name")).toString();
                if (w.at(i).isObject() && parts.contains(name))
                    w.replace(i, withUnknownPart(w.at(i), parts.value(name)));
            }
        } else if (u.contains(kByIndex)) {
            const QJsonArray parts = u.value(kByIndex).toArray();
            for (qsizetype i = 0; i < w.size() && i < parts.size(); ++i)
                w.replace(i, withUnknownPart(w.at(i), parts.at(i)));
        }
        return w;
    }
    if (!written.isObject())
        return written;
    QJsonObject w = written.toObject();
    for (auto it = u.begin(); it != u.end(); ++it) {
        if (!w.contains(it.key())) {
            w.insert(it.key(), it.value());
            continue;
        }
        const QJsonObject marker = it.value().toObject();
        if (marker.contains(QLatin1String("@inner")))
            w.insert(it.key(), withUnknownPart(w.value(it.key()), marker.value(QLatin1String("@inner"))));
    }
    return w;
}

QJsonObject unknownKeysOf(const QJsonObject& source, const QJsonObject& written)
{
    return unknownPart(source, written).toObject();
}

QJsonObject withUnknownKeys(const QJsonObject& written, const QJsonObject& unknownKeys)
{
    return unknownKeys.isEmpty() ? written : withUnknownPart(written, unknownKeys).toObject();
}

} // namespace ui::xform::def::detail
