/*
 * Turns a JSON document into features and features back into JSON text. Reading goes through Qt's
 * parser and makes each member's value text with valueText; writing borrows ZYVJsonWriter with an
 * empty path, so the result gathers in memory.
 */
#include "engine/zyvjsondataset.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvexpression.h"
#include "engine/zyvjsonwriter.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

namespace {

QString valueText(const QJsonValue& v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: return ZYVExpression::formatNumber(v.toDouble());
    case QJsonValue::String: return v.toString();
    case QJsonValue::Array: return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object: return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
    default: return QString();
    }
}

} // namespace

ZYVFeatureList ZYVJsonDataset::parse(const QByteArray& data, const QString& source, const QString& featureType)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError)
        throw ZYVEngineError(source, int(data.left(error.offset).count('\n')) + 1, error.errorString());
    QJsonArray objects;
    // A single object at the top is read as an array of one.
    if (doc.isArray())
        objects = doc.array();
    else
        objects.append(doc.object());
    ZYVFeatureList out;
    out.reserve(objects.size());
    qsizetype index = 0;
    for (const QJsonValue& v : std::as_const(objects)) {
        ++index;
        // Elements are counted from 1; the parsed array keeps no positions, so the line is given
        // as 0.
        if (!v.isObject())
            throw ZYVEngineError(source, 0, QStringLiteral("element %1 is not an object").arg(index));
        ZYVFeature f;
        f.featureType = featureType;
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            if (!it.value().isNull())
                f.set(it.key(), valueText(it.value()));
        out.append(std::move(f));
    }
    return out;
}

QByteArray ZYVJsonDataset::text(const ZYVFeatureList& features, const QStringList& attributeOrder)
{
    ZYVJsonWriter writer(QString(), attributeOrder);
    // The writer empties the list it is given, so it gets a copy and the caller's features stay.
    ZYVFeatureList all = features;
    writer.add(all);
    writer.commit();
    return writer.text();
}
