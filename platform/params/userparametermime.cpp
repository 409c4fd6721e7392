/*
 * Turns user parameters into a JSON array stored as MIME data and reads such an array back.
 * toMimeData writes one object per parameter under the current format. fromMimeData prefers that
 * format, falls back to the previous one, and rebuilds the definition from JSON or, where a record
 * has none, from its GUI line. A null MIME object gives no output, an empty list or false.
 */
#include "userparametermime.h"

#include "defjson.h"
#include "formbuilder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace ui::param::model::userparametermime {

namespace {

// The clipboard formats, current and previous.
const QString kCurrentFormat = QStringLiteral("application/x-zyv-published-parameter_v3");
const QString kPreviousFormat = QStringLiteral("application/x-zyv-published-parameter_v2");

} // namespace

void toMimeData(const QList<ParameterMimeData>& parameters, QMimeData* mime)
{
    if (!mime)
        return;
    QJsonArray records;
    for (const ParameterMimeData& parameter : parameters) {
        // The kind of the definition decides, not the name. The record keeps its value key, with
        // an empty string in it.
        const bool secret = parameter.definition.holds<ui::param::def::PasswordSettings>();
        records.append(QJsonObject{
            {QStringLiteral("name"), parameter.name},
            {QStringLiteral("definition"), ui::param::def::json::parameterToJson(parameter.definition)},
            {QStringLiteral("value"), secret ? QString() : parameter.value},
            {QStringLiteral("guiLine"), parameter.guiLine},
            {QStringLiteral("group"), parameter.group},
        });
    }
    mime->setData(kCurrentFormat, QJsonDocument(records).toJson(QJsonDocument::Compact));
}

QList<ParameterMimeData> fromMimeData(const QMimeData* mime)
{
    QList<ParameterMimeData> result;
    if (!mime)
        return result;
    const bool current = mime->hasFormat(kCurrentFormat);
    if (!current && !mime->hasFormat(kPreviousFormat))
        return result;
    // Data that is no JSON array gives an empty array here, so the loop does not run and the
    // result is empty.
    const QJsonDocument document = QJsonDocument::fromJson(mime->data(current ? kCurrentFormat : kPreviousFormat));
    for (const QJsonValue& value : document.array()) {
        const QJsonObject record = value.toObject();
        ParameterMimeData data;
        data.name = record.value(QStringLiteral("name")).toString();
        data.value = record.value(QStringLiteral("value")).toString();
        data.guiLine = record.value(QStringLiteral("guiLine")).toString();
        data.group = record.value(QStringLiteral("group")).toString();
        if (data.name.isEmpty())
            continue;
        // The branch follows the record and not the format name, so a record without a definition
        // is read from its GUI line in either format.
        if (record.contains(QStringLiteral("definition"))) {
            const auto definition =
                ui::param::def::json::parameterFromJson(record.value(QStringLiteral("definition")).toObject());
            if (!definition)
                continue;
            data.definition = *definition;
        } else {
            // The previous format carries the GUI line only.
            const auto type = ui::param::def::guitype::Type::fromGuiLine(data.guiLine, true);
            if (!type.isValid())
                continue;
            data.definition = ui::param::def::guitype::FormBuilder::parameterFromType(type);
        }
        // The record's own name wins over the one that the definition or GUI line brought along.
        data.definition.setName(data.name);
        result.append(data);
    }
    return result;
}

bool mimeDataContainsParameters(const QMimeData* mime)
{
    return mime && (mime->hasFormat(kCurrentFormat) || mime->hasFormat(kPreviousFormat));
}

} // namespace ui::param::model::userparametermime
