// Pastes ports of one kind from the port clipboard into the version being edited: after the given port
// when it is of their kind, else after the last port of their kind; each pasted port gets a name no port
// of the version bears. Undo removes exactly the pasted ports.
#pragma once

#include "portidentifier.h"

#include <uicore/qzyvapplicationoperation.h>
#include <xformdef/inputport.h>
#include <xformdef/outputport.h>

#include <vector>

class ZqxPortMgrWidget;

class QZYVPortPasteOperation : public QZYVApplicationOperation
{
public:
    QZYVPortPasteOperation(ZqxPortMgrWidget& ports, const std::vector<ui::xform::def::InputPort>& inputs,
                           const PortIdentifier& location);
    QZYVPortPasteOperation(ZqxPortMgrWidget& ports, const std::vector<ui::xform::def::OutputPort>& outputs,
                           const PortIdentifier& location);
    ~QZYVPortPasteOperation() override;

    // The pasted ports with the names the last do gave them.
    const std::vector<ui::xform::def::InputPort>& inputs() const { return inputs_; }
    const std::vector<ui::xform::def::OutputPort>& outputs() const { return outputs_; }

    void doOperation() override;
    void undoOperation() override;

private:
    template <typename Port>
    void paste(std::vector<Port>& ports, bool isInput);

    ZqxPortMgrWidget& ports_;
    std::vector<ui::xform::def::InputPort> inputs_;
    std::vector<ui::xform::def::OutputPort> outputs_;
    PortIdentifier location_;
    bool isInput_;
};
