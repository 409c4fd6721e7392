/*
 * Hands a step to its document's operation stack and runs, undoes and marks the extra steps it
 * owns, with the redo flag deciding which extras run.
 */
#include "tlsuperdocoperation.h"

#include "tlsuperdoc.h"
#include "tlsuperdocoperationstack.h"

TLSuperDocOperation::TLSuperDocOperation(TLSuperDoc& superDoc) : superDoc_(superDoc) { }

TLSuperDocOperation::~TLSuperDocOperation() = default;

void TLSuperDocOperation::execute(bool noWaitCursor)
{
    superDoc_.operationStack().execute(this, noWaitCursor);
}

void TLSuperDocOperation::addExtraOperation(std::unique_ptr<TLSuperDocOperation> op)
{
    if (op)
        extras_.push_back(std::move(op));
}

void TLSuperDocOperation::doExtraOperations()
{
    // An extra whose getAutoExecute() is false made its change while it was built, so the first do
    // skips it; after an undo that change is gone, so this step's redo_ lets it run.
    for (auto& extra : extras_)
        if (extra->getAutoExecute() || redo_)
            extra->doOperation();
}

void TLSuperDocOperation::undoExtraOperations()
{
    // There is no getAutoExecute() test here: extras the first do skipped are undone too.
    for (auto it = extras_.rbegin(); it != extras_.rend(); ++it)
        (*it)->undoOperation();
}

bool TLSuperDocOperation::extraOperationsAffectCacheState() const
{
    for (const auto& extra : extras_)
        if (extra->affectsCacheState() || extra->extraOperationsAffectCacheState())
            return true;
    return false;
}

void TLSuperDocOperation::markExecuted()
{
    redo_ = true;
    // Marking the step again keeps the first execution time.
    if (!time_.isValid())
        time_ = QDateTime::currentDateTime();
    for (auto& extra : extras_)
        extra->markExecuted();
    for (TLSuperDocOperation* part : parts())
        part->markExecuted();
}

#include "moc_tlsuperdocoperation.cpp"
