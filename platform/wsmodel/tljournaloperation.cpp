/*
 * Replays a step made of recorded journals and nested operations as one unit. Parts run in the
 * order they were added and are undone in reverse, because a later part may build on what an
 * earlier one left. A part holds either an operation or a journal, and a null op is what marks the
 * journal case.
 */
#include "tljournaloperation.h"

#include "tlsuperdoc.h"

TLJournalOperation::TLJournalOperation(TLSuperDoc& superDoc) : TLSuperDocOperation(superDoc) { }

TLJournalOperation::~TLJournalOperation() = default;

void TLJournalOperation::addJournal(TLModelJournal&& journal)
{
    if (journal.isEmpty())
        return;
    Part part;
    part.journal = std::move(journal);
    parts_.push_back(std::move(part));
}

void TLJournalOperation::addOperation(std::unique_ptr<TLSuperDocOperation> op)
{
    if (!op)
        return;
    Part part;
    part.op = std::move(op);
    parts_.push_back(std::move(part));
}

std::unique_ptr<TLSuperDocOperation> TLJournalOperation::takeSoleOperation()
{
    if (parts_.size() != 1 || !parts_.front().op)
        return nullptr;
    std::unique_ptr<TLSuperDocOperation> op = std::move(parts_.front().op);
    // The moved-from part has a null op and would pass for a journal part, so it must go.
    parts_.clear();
    return op;
}

void TLJournalOperation::doOperation()
{
    for (Part& part : parts_) {
        if (part.op) {
            part.op->doOperation();
        } else {
            // Journaling is suspended while the journal replays, so that its edits are not
            // recorded a second time.
            TLSuperDoc::JournalSuspension guard(superDoc());
            part.journal.redo();
        }
    }
}

void TLJournalOperation::undoOperation()
{
    for (auto it = parts_.rbegin(); it != parts_.rend(); ++it) {
        if (it->op) {
            it->op->undoOperation();
        } else {
            TLSuperDoc::JournalSuspension guard(superDoc());
            it->journal.undo();
        }
    }
}

bool TLJournalOperation::affectsCacheState() const
{
    for (const Part& part : parts_)
        if (part.op && (part.op->affectsCacheState() || part.op->extraOperationsAffectCacheState()))
            return true;
    return !parts_.empty();
}

#include "moc_tljournaloperation.cpp"
