/*
 * Builds a fresh port for each do and hands its ownership to the port manager, so redo after undo
 * adds an equal port under the name fixed at construction. Undo finds the port by identifier, not
 * by pointer.
 */
#include "qzyvportaddoperation.h"

#include "zqxportmgrwidget.h"

#include <xformdef/inputport.h>

#include <memory>

QZYVPortAddOperation::QZYVPortAddOperation(ZqxPortMgrWidget& ports, const QString& name, const PortIdentifier& location,
                                           bool isInput,
                                           const std::vector<ui::xform::def::OutputPort::Attribute>& attributes)
    : ports_(ports),
      location_(location),
      isInput_(isInput),
      name_(ports.getUniquePortName(name)),
      attributes_(attributes)
{ }

QZYVPortAddOperation::~QZYVPortAddOperation() = default;

void QZYVPortAddOperation::doOperation()
{
    // Attributes are used for output ports only; an input port ignores them.
    if (isInput_) {
        ports_.addPort(std::make_unique<ui::xform::def::InputPort>(name_), location_, true);
        return;
    }
    // Attributes are set before the move, after which this pointer is empty.
    auto port = std::make_unique<ui::xform::def::OutputPort>(name_);
    if (!attributes_.empty())
        port->attributesAdded = attributes_;
    ports_.addPort(std::move(port), location_, false);
}

void QZYVPortAddOperation::undoOperation()
{
    // The new port has only its name set: its identifier is that of a bare port of that name.
    if (isInput_)
        ports_.deletePort(PortIdentifier(ui::xform::def::InputPort(name_)));
    else
        ports_.deletePort(PortIdentifier(ui::xform::def::OutputPort(name_)));
}
