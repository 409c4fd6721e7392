// Deletes a list of ports of the version being edited, keeping a copy of each with the port that stood
// before it, so that undo puts every one back in its old place (a run of adjacent deleted ports
// included).
#pragma once

#include "portidentifier.h"

#include <uicore/qzyvapplicationoperation.h>
#include <xformdef/inputport.h>
#include <xformdef/outputport.h>

#include <QList>

#include <variant>

class ZqxPortMgrWidget;

class QZYVPortDeleteOperation : public QZYVApplicationOperation
{
public:
    struct DeletePortData
    {
        PortIdentifier identifier;
        // The port before it when the operation was built (three empty strings when it was first).
        PortIdentifier previous;
        std::variant<ui::xform::def::InputPort, ui::xform::def::OutputPort> port;
    };

    // ports: in list order; identifiers that name no port are left out.
    QZYVPortDeleteOperation(ZqxPortMgrWidget& ports, const QList<PortIdentifier>& identifiers);
    ~QZYVPortDeleteOperation() override;

    const QList<DeletePortData>& records() const { return records_; }

    void doOperation() override;
    void undoOperation() override;

private:
    ZqxPortMgrWidget& ports_;
    QList<DeletePortData> records_;
};
