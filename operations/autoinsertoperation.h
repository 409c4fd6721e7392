// Wires a node that is already in the document into the connections around it: into the links it
// was dropped on, between the ports or nodes selected with it, or onto the links of a port. The new
// links (with the style, source-port position and attribute connections of the links they replace)
// and the removal of the replaced links are extra steps, so the whole wiring undoes as one. Which of
// the node's ports take part follows the "Input Port Selection" and "Output Port Selection" settings;
// ports that would close a cycle through the node are left out. A node of another kind, or nothing
// left to connect, makes a no-op. The first do offers pop-up actions on the canvas: one that takes
// the connections back, and, for a node with several ports on a side, the choice of which of them
// are linked.
#pragma once

#include "operations/quickconnectoperation.h"

#include <QHash>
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
    // The pop-up choice of which of the node's ports on one side take the connections to the other
    // ports: null when the node has at most one port there or there is nothing to connect to.
    static QZYVAction* makeReconnectAction(const QList<TLFeatPort*>& nodePorts, const QList<TLFeatPort*>& otherPorts,
                                           const QHash<TLFeatPort*, QuickConnectOperation::AttributePairs>& table);
    // Pop-up actions still to hand to the canvas (the first do hands them over).
    int popupActionCount() const { return int(popupActions_.size()); }
    // Whether the connections are in place: done, and not undone since.
    bool isDone() const { return done_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QList<QZYVAction*> popupActions_;
    bool done_ = false;
};
