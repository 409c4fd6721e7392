/*
 * Runs the multi-parameter deletion with a one-name list and marks the step a no-op when nothing
 * went.
 */
#include "operations/deleteuserparameteroperation.h"

DeleteUserParameterOperation::DeleteUserParameterOperation(TLDoc* doc, const QString& name)
    : DeleteMultipleParameterOperation(doc, QStringList{name})
{ }

void DeleteUserParameterOperation::doOperation(TLDoc* doc)
{
    DeleteMultipleParameterOperation::doOperation(doc);
    if (!deletedAny())
        setNoOp(true);
}
