/*
 * Brackets a group of edits: the constructor opens the delegate's batch and then the stack's
 * scope, and the destructor closes them in reverse order. The document is marked changed between
 * the two closings, so its update still falls inside the delegate's batch.
 */
#include "document/tlsuperdocscopedoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"

TLSuperDocScopedOperation::TLSuperDocScopedOperation(const QString& name, TLDoc* doc, TLSuperDoc* superDoc)
    : name_(name),
      doc_(doc),
      superDoc_(superDoc)
{
    if (TLSuperDocDelegate* delegate = superDoc_->delegate())
        delegate->startOperation(nullptr, true);
    superDoc_->operationStack().onBeginSuperDocScopedOperation();
}

TLSuperDocScopedOperation::~TLSuperDocScopedOperation()
{
    superDoc_->operationStack().onEndSuperDocScopedOperation(name_);
    // The document may be null, whereas the super document is used unchecked and has to outlive
    // the guard.
    if (doc_) {
        doc_->setDocumentChanged(true);
        doc_->documentUpdated(QString());
    }
    if (TLSuperDocDelegate* delegate = superDoc_->delegate())
        delegate->endOperation(nullptr, true);
}
