/*
 * Moving changes in with append() empties the source journal, while undo() and redo() keep the
 * changes so they can be replayed.
 */
#include "tlmodeljournal.h"

void TLModelJournal::append(TLModelJournal&& other)
{
    for (auto& change : other.changes_)
        changes_.push_back(std::move(change));
    other.changes_.clear();
}

void TLModelJournal::undo()
{
    for (auto it = changes_.rbegin(); it != changes_.rend(); ++it)
        (*it)->undo();
}

void TLModelJournal::redo()
{
    for (auto& change : changes_)
        change->redo();
}
