// Adds one new port to the version being edited: an input port, or an output port with the attributes it
// adds (the rejected-features port). Its name is made unique among the version's ports when the operation
// is built; undo takes the port out again.
#pragma once

#include "portidentifier.h"

#include <uicore/qzyvapplicationoperation.h>
#include <xformdef/outputport.h>

#include <vector>

class ZqxPortMgrWidget;

class QZYVPortAddOperation : public QZYVApplicationOperation
{
public:
    // location: the port after which the new one goes (the first of its list when that is no port of its
    // kind).
    QZYVPortAddOperation(ZqxPortMgrWidget& ports, const QString& name, const PortIdentifier& location, bool isInput,
                         const std::vector<ui::xform::def::OutputPort::Attribute>& attributes);
    ~QZYVPortAddOperation() override;

    const QString& name() const { return name_; }

    void doOperation() override;
    void undoOperation() override;

private:
    ZqxPortMgrWidget& ports_;
    PortIdentifier location_;
    bool isInput_;
    QString name_;
    std::vector<ui::xform::def::OutputPort::Attribute> attributes_;
};
