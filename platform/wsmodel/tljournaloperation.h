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
    bool isEmpty() const { return m_parts.empty(); }
    int partCount() const { return int(m_parts.size()); }

    void doOperation() override;
    void undoOperation() override;
    bool getAutoExecute() const override { return false; }
    bool isNoOp() const override { return m_parts.empty(); }
    bool affectsCacheState() const override;

private:
    struct Part
    {
        TLModelJournal journal;
        std::unique_ptr<TLSuperDocOperation> op;
    };
    std::vector<Part> m_parts;
};
