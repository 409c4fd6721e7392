#include "tlmodeljournal.h"

void TLModelJournal::append(TLModelJournal&& other)
{
    for (auto& change : other.m_changes)
        m_changes.push_back(std::move(change));
    other.m_changes.clear();
}

void TLModelJournal::undo()
{
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        (*it)->undo();
}

void TLModelJournal::redo()
{
    for (auto& change : m_changes)
        change->redo();
}
