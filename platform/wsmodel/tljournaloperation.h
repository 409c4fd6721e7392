// A step made of parts carried out one after the other: recorded journals of direct model edits
// and other steps. Scopes and the stash of a frozen stack are kept as such steps. It has been
// carried out when it is made, so executing it only adds it to the history.
#pragma once

#include "tlmodeljournal.h"
#include "tlsuperdocoperation.h"

class TLJournalOperation : public TLSuperDocOperation
{
    Q_OBJECT
public:
    explicit TLJournalOperation(TLSuperDoc& superDoc);
    ~TLJournalOperation() override;

    void addJournal(TLModelJournal&& journal);
    void addOperation(std::unique_ptr<TLSuperDocOperation> op);
    bool isEmpty() const { return parts_.empty(); }
    // When the step is made of one other step and nothing else, hands that step over (this one is
    // then empty); null otherwise.
    std::unique_ptr<TLSuperDocOperation> takeSoleOperation();
    int partCount() const { return int(parts_.size()); }

    void doOperation() override;
    void undoOperation() override;
    bool getAutoExecute() const override { return false; }
    bool isNoOp() const override { return parts_.empty(); }
    bool affectsCacheState() const override;

private:
    struct Part
    {
        TLModelJournal journal;
        std::unique_ptr<TLSuperDocOperation> op;
    };
    std::vector<Part> parts_;
};
