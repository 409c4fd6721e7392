/*
 * Copies each listed port together with its predecessor when constructed, so the records describe
 * the list before anything is removed. Doing walks the records from the end and undoing walks them
 * from the start, so each order is the reverse of the other.
 */
#include "qzyvportdeleteoperation.h"

#include "zqxportmgrwidget.h"

#include <memory>

QZYVPortDeleteOperation::QZYVPortDeleteOperation(ZqxPortMgrWidget& ports, const QList<PortIdentifier>& identifiers)
    : ports_(ports)
{
    for (const PortIdentifier& identifier : identifiers) {
        if (identifier.isInput()) {
            if (const ui::xform::def::InputPort* port = ports.getInputPort(identifier))
                records_.append({identifier, ports.getPrevPort(identifier), *port});
        } else if (const ui::xform::def::OutputPort* port = ports.getOutputPort(identifier)) {
            records_.append({identifier, ports.getPrevPort(identifier), *port});
        }
    }
}

QZYVPortDeleteOperation::~QZYVPortDeleteOperation() = default;

void QZYVPortDeleteOperation::doOperation()
{
    for (qsizetype i = records_.size() - 1; i >= 0; --i)
        ports_.deletePort(records_.at(i).identifier);
}

// With ports A, B, C and the last two deleted, the records say B after A and C after B. Each call
// hands over a fresh copy, which leaves the record intact for another undo after a redo.
void QZYVPortDeleteOperation::undoOperation()
{
    // Forwards: a port whose previous port was deleted too finds it restored already.
    for (const DeletePortData& record : std::as_const(records_)) {
        if (const auto* input = std::get_if<ui::xform::def::InputPort>(&record.port))
            ports_.addPort(std::make_unique<ui::xform::def::InputPort>(*input), record.previous, true);
        else
            ports_.addPort(std::make_unique<ui::xform::def::OutputPort>(std::get<ui::xform::def::OutputPort>(record.port)),
                           record.previous, false);
    }
}
