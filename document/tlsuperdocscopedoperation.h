// A scope guard made on the stack around a group of edits: every operation executed and every direct
// model change made while it lives becomes one step of the super document's undo history, named by the
// guard. The delegate brackets the whole scope, so the canvases follow it in one batch.
#pragma once

#include <QString>

class TLDoc;
class TLSuperDoc;

class TLSuperDocScopedOperation
{
public:
    TLSuperDocScopedOperation(const QString& name, TLDoc* doc, TLSuperDoc* superDoc);
    virtual ~TLSuperDocScopedOperation();
    TLSuperDocScopedOperation(const TLSuperDocScopedOperation&) = delete;
    TLSuperDocScopedOperation& operator=(const TLSuperDocScopedOperation&) = delete;

private:
    QString name_;
    TLDoc* doc_;
    TLSuperDoc* superDoc_;
};
