/*
 * Reorders a block of ports by moving one end of it and then lining the others up against that
 * end. Moves towards the top start with the first port and work forwards; moves towards the bottom
 * start with the last port and work backwards. Undo relies on the neighbours read in the
 * constructor, so the object has to be built before the list changes.
 */
#include "qzyvportmoveoperation.h"

#include "zqxportmgrwidget.h"

QZYVPortMoveOperation::QZYVPortMoveOperation(ZqxPortMgrWidget& ports, const QList<PortIdentifier>& identifiers,
                                             MoveType type)
    : ports_(ports),
      type_(type)
{
    moves_.reserve(identifiers.size());
    for (const PortIdentifier& identifier : identifiers)
        moves_.append({identifier, ports.getPrevPort(identifier)});
}

QZYVPortMoveOperation::~QZYVPortMoveOperation() = default;

void QZYVPortMoveOperation::gatherAfter(qsizetype first)
{
    for (qsizetype k = first; k < moves_.size(); ++k)
        ports_.movePort(moves_.at(k).identifier, moves_.at(k - 1).identifier);
}

void QZYVPortMoveOperation::gatherBefore()
{
    for (qsizetype k = moves_.size() - 2; k >= 0; --k) {
        // movePort() takes the port to stand after, so putting a port before the next one means
        // naming that one's current predecessor. When the predecessor is the port itself, it
        // already stands right.
        const PortIdentifier before = ports_.getPrevPort(moves_.at(k + 1).identifier);
        if (before != moves_.at(k).identifier)
            ports_.movePort(moves_.at(k).identifier, before);
    }
}

void QZYVPortMoveOperation::doOperation()
{
    if (moves_.isEmpty())
        return;
    const PortIdentifier& first = moves_.first().identifier;
    const PortIdentifier& last = moves_.last().identifier;
    const PortIdentifier top(QString(), QString(), QString(), first.isInput());
    switch (type_) {
    case MoveUp: {
        const PortIdentifier above = ports_.getPrevPort(first);
        // In A, B, C, D with C selected, above is B and C goes after A, giving A, C, B, D. A first
        // port already at the top stays there, and the others still gather behind it.
        ports_.movePort(first, above.hasEmptyStrings() ? top : ports_.getPrevPort(above));
        gatherAfter(1);
        break;
    }
    case MoveDown: {
        const PortIdentifier below = ports_.getNextPort(last);
        if (!below.isNull())
            ports_.movePort(last, below);
        gatherBefore();
        break;
    }
    case MoveTop:
        ports_.movePort(first, top);
        gatherAfter(1);
        break;
    case MoveBottom: {
        const PortIdentifier end = ports_.lastPort(last.isInput());
        if (end != last)
            ports_.movePort(last, end);
        gatherBefore();
        break;
    }
    }
}

void QZYVPortMoveOperation::undoOperation()
{
    // In list order: a port whose previous port moved too finds it back in its place already.
    for (const MoveData& move : std::as_const(moves_))
        ports_.movePort(move.identifier, move.previous);
}
