// Adds, removes, enables or disables the breakpoint of a feature link as an undoable step; undo runs
// the inverse. A removed breakpoint comes back under its former id with the parameter values it had.
// A link that is gone changes nothing.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QHash>
#include <QString>

class LinkBreakpointOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    enum OpType { Add = 0, Remove = 1, Enable = 2, Disable = 3 };

    LinkBreakpointOperation(TLDoc* doc, unsigned long long linkId, OpType type);

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    void apply(TLDoc* doc, int type);

    unsigned long long linkId_;
    OpType type_;
    QHash<QString, QString> saved_;
    unsigned long long breakpointId_ = 0;
};
