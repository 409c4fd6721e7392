/*
 * Adds the stored ports as a chain, each placed after the one added before it. The names chosen on
 * the way are written back into the stored ports, and undo builds its identifiers from them, so
 * undo has to follow a do.
 */
#include "qzyvportpasteoperation.h"

#include "zqxportmgrwidget.h"

#include <memory>

QZYVPortPasteOperation::QZYVPortPasteOperation(ZqxPortMgrWidget& ports,
                                               const std::vector<ui::xform::def::InputPort>& inputs,
                                               const PortIdentifier& location)
    : ports_(ports),
      inputs_(inputs),
      location_(location),
      isInput_(true)
{ }

QZYVPortPasteOperation::QZYVPortPasteOperation(ZqxPortMgrWidget& ports,
                                               const std::vector<ui::xform::def::OutputPort>& outputs,
                                               const PortIdentifier& location)
    : ports_(ports),
      outputs_(outputs),
      location_(location),
      isInput_(false)
{ }

QZYVPortPasteOperation::~QZYVPortPasteOperation() = default;

template <typename Port>
void QZYVPortPasteOperation::paste(std::vector<Port>& ports, bool isInput)
{
    PortIdentifier at = location_;
    const bool atKind = isInput ? ports_.isInputPort(at) : ports_.isOutputPort(at);
    // With no port of this kind in the list there is no last one to fall back on, so the location
    // is passed on unchanged.
    if (ports_.portCount(isInput) > 0 && !atKind)
        at = ports_.lastPort(isInput);
    for (Port& port : ports) {
        // Asked for inside the loop, once the previous port is in the list, so that two pasted
        // ports of the same name end up with different ones.
        port.name = ports_.getUniquePortName(port.name);
        auto copy = std::make_unique<Port>(port);
        ports_.addPort(std::move(copy), at, isInput);
        at = PortIdentifier(port);
    }
}

void QZYVPortPasteOperation::doOperation()
{
    if (isInput_)
        paste(inputs_, true);
    else
        paste(outputs_, false);
}

void QZYVPortPasteOperation::undoOperation()
{
    for (const ui::xform::def::InputPort& port : inputs_)
        ports_.deletePort(PortIdentifier(port));
    for (const ui::xform::def::OutputPort& port : outputs_)
        ports_.deletePort(PortIdentifier(port));
}
