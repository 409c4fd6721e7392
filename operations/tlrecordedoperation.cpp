/*
 * Runs the change once under an open journal and from then on replays that journal in either
 * direction, with journalling suspended during each replay.
 */
#include "operations/tlrecordedoperation.h"

#include "wsmodel/tlsuperdoc.h"

TLRecordedOperation::TLRecordedOperation(TLSuperDoc& superDoc) : TLSuperDocOperation(superDoc) { }

TLRecordedOperation::~TLRecordedOperation() = default;

void TLRecordedOperation::doOperation()
{
    if (recorded_) {
        TLSuperDoc::JournalSuspension guard(superDoc());
        journal_.redo();
        return;
    }
    superDoc().openJournal(false);
    bool changed = false;
    try {
        changed = record();
    } catch (...) {
        // Closing the journal yields the changes made so far, which are rolled back; recorded_
        // stays false, so a later do would call record() again.
        TLModelJournal partial = superDoc().closeJournal();
        TLSuperDoc::JournalSuspension guard(superDoc());
        partial.undo();
        throw;
    }
    journal_ = superDoc().closeJournal();
    recorded_ = true;
    if (!changed)
        setNoOp(true);
}

void TLRecordedOperation::undoOperation()
{
    TLSuperDoc::JournalSuspension guard(superDoc());
    journal_.undo();
}

#include "moc_tlrecordedoperation.cpp"
