// Moves the selected ports of one kind one place up or down, or to the top or bottom of their list, as
// one step: the moved ports end as one block. Each port's previous neighbour is kept, so that undo puts
// back the exact order; redo works its neighbours out again from that order.
#pragma once

#include "portidentifier.h"

#include <uicore/qzyvapplicationoperation.h>

#include <QList>

class ZqxPortMgrWidget;

class QZYVPortMoveOperation : public QZYVApplicationOperation
{
public:
    struct MoveData
    {
        PortIdentifier identifier;
        // The port before it when the operation was built (three empty strings when it was first).
        PortIdentifier previous;
    };

    // ports: the selected ports in list order, all of one kind.
    QZYVPortMoveOperation(ZqxPortMgrWidget& ports, const QList<PortIdentifier>& identifiers, MoveType type);
    ~QZYVPortMoveOperation() override;

    MoveType type() const { return type_; }

    void doOperation() override;
    void undoOperation() override;

private:
    // Places each port from the k-th on directly after the one before it in the list of moves.
    void gatherAfter(qsizetype first);
    // Places each port before the k+1-th, from the next to last down to the first.
    void gatherBefore();

    ZqxPortMgrWidget& ports_;
    QList<MoveData> moves_;
    MoveType type_;
};
