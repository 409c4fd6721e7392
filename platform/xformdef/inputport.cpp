/*
 * Builds the parameter name and the Yes/No choices that belong to an optional input port.
 */
#include "inputport.h"

namespace ui::xform::def {

QString InputPort::getOptionalInputParamName(const QString& portName)
{
    // The port name goes in unchanged, so "Mask" gives "___XF_OPTIONAL_INPUT_Mask" and renaming
    // the port renames its parameter.
    return QStringLiteral("___XF_OPTIONAL_INPUT_%1").arg(portName);
}

ui::param::def::ChoiceSettings InputPort::getOptionalInputPortParamChoiceSettings()
{
    ui::param::def::ChoiceSettings settings;
    settings.choices = QList<ui::param::def::ChoiceElement>{ui::param::def::makeChoiceElement(QStringLiteral("Yes")),
                                                            ui::param::def::makeChoiceElement(QStringLiteral("No"))};
    return settings;
}

} // namespace ui::xform::def
