/*
 * Turns a list of ports into clipboard JSON and back; reading gives an empty list rather than an
 * error for foreign, oversized or unparsable content.
 */
#include "zqxportmimedata.h"

#include <xformdef/zqxjreader.h>
#include <xformdef/zqxjwriter.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

namespace zqxeditor {

namespace {

const QString kInputPortsKey = QStringLiteral("inputPorts");
const QString kOutputPortsKey = QStringLiteral("outputPorts");

} // namespace

void toMimeData(const PortMimeData& ports, QMimeData& data)
{
    QJsonObject object;
    if (const auto* outputs = std::get_if<std::vector<ui::xform::def::OutputPort>>(&ports))
        ui::xform::def::toStream(kOutputPortsKey, *outputs, object);
    else
        ui::xform::def::toStream(kInputPortsKey, std::get<std::vector<ui::xform::def::InputPort>>(ports), object);
    const QByteArray json = QJsonDocument(object).toJson(QJsonDocument::Compact);
    data.setText(QString::fromUtf8(json));
    data.setData(QString::fromLatin1(kPortMimeData), json);
}

PortMimeData fromMimeData(const QMimeData& data)
{
    if (!mimeDataContainsPorts(data))
        return PortMimeData();
    const QByteArray bytes = data.data(QString::fromLatin1(kPortMimeData));
    // Content that has the format but is refused below gives the empty output alternative, while a
    // missing format gives the empty input one, so the kind of an empty result says nothing.
    const PortMimeData none(std::in_place_index<1>);
    if (bytes.size() > kMaxPortMimeBytes)
        return none;
    QJsonParseError error;
    const QJsonObject object = QJsonDocument::fromJson(bytes, &error).object();
    if (error.error != QJsonParseError::NoError)
        return none;
    // Both arrays count together, so 6000 input and 4001 output ports are refused; a missing
    // member counts as 0.
    if (object.value(kInputPortsKey).toArray().size() + object.value(kOutputPortsKey).toArray().size()
        > kMaxPortMimePorts)
        return none;
    // The readers need a list for their errors; it is dropped on return, so the caller does not
    // learn of them.
    QList<QString> errors;
    std::vector<ui::xform::def::InputPort> inputs = ui::xform::def::toInputPorts(object, errors);
    if (!inputs.empty())
        return inputs;
    return ui::xform::def::toOutputPorts(object, errors);
}

bool mimeDataContainsPorts(const QMimeData& data)
{
    return data.hasFormat(QString::fromLatin1(kPortMimeData));
}

} // namespace zqxeditor
