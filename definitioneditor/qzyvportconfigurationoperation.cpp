/*
 * Holds an edited port as two whole values, the previous one and the changed one, and applies the
 * edit by replacing one with the other. preDoOperation must run before doOperation, since it fills
 * the changed value from the editor; undo and redo then use the stored values and do not read the
 * editor again. Both values are of the same kind, because the changed one starts as a copy of the
 * previous one.
 */
#include "qzyvportconfigurationoperation.h"

#include "portidentifier.h"
#include "zqxinputportconfigurationwidget.h"
#include "zqxoutputportconfigurationwidget.h"
#include "zqxportmgrwidget.h"

QZYVPortConfigurationOperation::QZYVPortConfigurationOperation(ZqxPortMgrWidget& ports,
                                                               const ui::xform::def::InputPort& previous,
                                                               ZqxInputPortConfigurationWidget& inputWidget,
                                                               ZqxOutputPortConfigurationWidget& outputWidget)
    : ports_(ports),
      inputWidget_(inputWidget),
      outputWidget_(outputWidget),
      previous_(previous)
{ }

QZYVPortConfigurationOperation::QZYVPortConfigurationOperation(ZqxPortMgrWidget& ports,
                                                               const ui::xform::def::OutputPort& previous,
                                                               ZqxInputPortConfigurationWidget& inputWidget,
                                                               ZqxOutputPortConfigurationWidget& outputWidget)
    : ports_(ports),
      inputWidget_(inputWidget),
      outputWidget_(outputWidget),
      previous_(previous)
{ }

QZYVPortConfigurationOperation::~QZYVPortConfigurationOperation() = default;

const ui::xform::def::BasePort& QZYVPortConfigurationOperation::getBasePrev() const
{
    return std::visit([](const auto& port) -> const ui::xform::def::BasePort& { return port; }, previous_);
}

const ui::xform::def::BasePort& QZYVPortConfigurationOperation::getBaseChanged() const
{
    // Until preDoOperation has run, this is the variant's default, an empty input port, even when
    // an output port is edited.
    return std::visit([](const auto& port) -> const ui::xform::def::BasePort& { return port; }, changed_);
}

void QZYVPortConfigurationOperation::setPrev(const ui::xform::def::InputPort& port)
{
    // A port of the other kind is ignored, so isInput keeps its answer for the life of the
    // operation.
    if (isInput())
        previous_ = port;
}

void QZYVPortConfigurationOperation::setPrev(const ui::xform::def::OutputPort& port)
{
    if (!isInput())
        previous_ = port;
}

QZYVPortConfigurationOperation::AnyPort QZYVPortConfigurationOperation::readFromEditor() const
{
    // A copy of the previous port, so that what the editor cannot show is kept.
    AnyPort port = previous_;
    if (auto* input = std::get_if<ui::xform::def::InputPort>(&port))
        inputWidget_.getPortConfig(*input);
    else
        outputWidget_.getPortConfig(std::get<ui::xform::def::OutputPort>(port));
    return port;
}

bool QZYVPortConfigurationOperation::isChanged() const
{
    // Compares whole ports, so an edit that was typed and then reverted counts as no change.
    return readFromEditor() != previous_;
}

void QZYVPortConfigurationOperation::preDoOperation()
{
    changed_ = readFromEditor();
}

void QZYVPortConfigurationOperation::apply(const AnyPort& from, const AnyPort& to)
{
    const ui::xform::def::BasePort& fromPort = std::visit([](const auto& p) -> const ui::xform::def::BasePort& { return p; }, from);
    const ui::xform::def::BasePort& toPort = std::visit([](const auto& p) -> const ui::xform::def::BasePort& { return p; }, to);
    if (const auto* output = std::get_if<ui::xform::def::OutputPort>(&to)) {
        // The manager still lists the port under its old name, so that name selects the port to
        // replace.
        ports_.setOutputPort(fromPort.name, *output);
    } else {
        ports_.setInputPort(fromPort.name, std::get<ui::xform::def::InputPort>(to));
        // Renaming "A" to "B" passes ("A", "B") on do and ("B", "A") on undo, so the references
        // follow in both directions.
        if (fromPort.name != toPort.name)
            ports_.updatePreservesInputsName(fromPort.name, toPort.name);
    }
    // Uses the new port's identifier, since after the swap the old one may match no port.
    ports_.setFrameToCurrent(PortIdentifier(toPort));
}

void QZYVPortConfigurationOperation::doOperation()
{
    apply(previous_, changed_);
}

void QZYVPortConfigurationOperation::undoOperation()
{
    apply(changed_, previous_);
}
