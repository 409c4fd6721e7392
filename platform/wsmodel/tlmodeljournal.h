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

    void record(std::unique_ptr<TLModelChange> change) { changes_.push_back(std::move(change)); }
    void append(TLModelJournal&& other);
    bool isEmpty() const { return changes_.empty(); }
    std::size_t size() const { return changes_.size(); }
    void clear() { changes_.clear(); }

    void undo();
    void redo();

private:
    std::vector<std::unique_ptr<TLModelChange>> changes_;
};
