/*
 * Copies a port's identifying values, and compares with a port through a temporary identifier, so
 * a port that has been renamed no longer equals an identifier taken before.
 */
#include "portidentifier.h"

#include <xformdef/baseport.h>

PortIdentifier::PortIdentifier(const QString& templateName, const QString& name, const QString& displayName,
                               bool isInput)
    : templateName_(templateName),
      name_(name),
      displayName_(displayName),
      isInput_(isInput)
{ }

PortIdentifier::PortIdentifier(const ui::xform::def::BasePort& port)
    : PortIdentifier(port.getTemplateName(false), port.name, port.displayName(), port.isInput())
{ }

bool operator==(const PortIdentifier& identifier, const ui::xform::def::BasePort& port)
{
    return identifier == PortIdentifier(port);
}
