// An ordered record of primitive model changes. Undo reverts them last first, redo applies them
// again first to last. The super document keeps a stack of open journals.
#pragma once

#include "tlmodelchange.h"

class TLModelJournal
{
public:
    TLModelJournal() = default;
    TLModelJournal(TLModelJournal&&) = default;
    TLModelJournal& operator=(TLModelJournal&&) = default;

    void record(std::unique_ptr<TLModelChange> change) { m_changes.push_back(std::move(change)); }
    void append(TLModelJournal&& other);
    bool isEmpty() const { return m_changes.empty(); }
    std::size_t size() const { return m_changes.size(); }
    void clear() { m_changes.clear(); }

    void undo();
    void redo();

private:
    std::vector<std::unique_ptr<TLModelChange>> m_changes;
};
