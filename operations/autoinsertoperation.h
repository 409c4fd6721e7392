// Wires a node that is already in the document into the connections around it: into the links it
// was dropped on, between the ports or nodes selected with it, or onto the links of a port. The new
// links (with the style, source-port position and attribute connections of the links they replace)
// and the removal of the replaced links are extra steps, so the whole wiring undoes as one. Which of
// the node's ports take part follows the "Input Port Selection" and "Output Port Selection" settings;
// ports that would close a cycle through the node are left out. A node of another kind, or nothing
// left to connect, makes a no-op.
#pragma once

#include "operations/quickconnectoperation.h"

#include <QList>

class TLFeatPort;
class QZYVAction;

class AutoInsertOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    AutoInsertOperation(TLDoc* doc, unsigned long long node, QList<unsigned long long> targets);

    // Of a node's ports on one side, those the settings choose: a list of at most one port is kept;
    // otherwise 0 the first port, 1 the first unused port (the last when all are used), 2 all ports.
    static QList<TLFeatPort*> portSelection(const QList<TLFeatPort*>& ports);

    ~AutoInsertOperation() override;
    // Pop-up actions still to hand to the canvas (the first do hands them over).
    int popupActionCount() const { return int(popupActions_.size()); }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QList<QZYVAction*> popupActions_;
};
