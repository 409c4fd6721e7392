// Replaces the parameter values of one breakpoint (name, stop condition, hit-count test, ...) as an
// undoable step, and passes the values to a debugging run in progress. A breakpoint that is gone, or
// another kind of object under the id, changes nothing either way.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QHash>
#include <QString>

class BreakpointEditOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    BreakpointEditOperation(TLDoc* doc, unsigned long long breakpointId, const QHash<QString, QString>& oldValues,
                            const QHash<QString, QString>& newValues);
    ~BreakpointEditOperation() override;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    void doOperationPriv(TLDoc* doc, const QHash<QString, QString>& values);

    unsigned long long breakpointId_;
    QHash<QString, QString> oldValues_;
    QHash<QString, QString> newValues_;
};
