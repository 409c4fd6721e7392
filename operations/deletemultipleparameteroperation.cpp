/*
 * Builds one deletion step per name up front and lets a compound run or undo them together.
 */
#include "operations/deletemultipleparameteroperation.h"

#include "document/tlsuperdoccompoundoperation.h"
#include "operations/deleteuserparameteroperation.h"

DeleteMultipleParameterOperation::DeleteMultipleParameterOperation(TLDoc* doc, const QStringList& names)
    : TLLocalDocOperation<TLDoc>(doc),
      names_(names),
      // The document's own super document: the application's active one may be another (a comparison's).
      compound_(std::make_unique<TLSuperDocCompoundOperation>(*doc->parent()))
{
    for (const QString& name : names)
        compound_->addOperation(new DeleteUserParameterOperation(doc, name));
}

DeleteMultipleParameterOperation::~DeleteMultipleParameterOperation() = default;

bool DeleteMultipleParameterOperation::deletedAny() const
{
    // The cast holds because the constructor puts nothing but DeleteUserParameterOperation into
    // the compound.
    for (int i = 0; i < compound_->operationCount(); ++i)
        if (static_cast<const DeleteUserParameterOperation*>(compound_->operationAt(i))->deleted())
            return true;
    return false;
}

void DeleteMultipleParameterOperation::doOperation(TLDoc*)
{
    compound_->doOperation();
    // Set afresh by each do, once the deletions have run; an empty name list also makes the step a
    // no-op.
    setNoOp(!deletedAny());
}

void DeleteMultipleParameterOperation::undoOperation(TLDoc*)
{
    compound_->undoOperation();
}
