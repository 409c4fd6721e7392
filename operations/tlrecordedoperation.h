// A step whose first do makes its model changes directly and records them in a journal; undo and redo
// replay that record. A subclass only says what it changes (record()); a change that throws is rolled
// back before the exception passes on.
#pragma once

#include "wsmodel/tlmodeljournal.h"
#include "wsmodel/tlsuperdocoperation.h"

class TLRecordedOperation : public TLSuperDocOperation
{
    Q_OBJECT

public:
    explicit TLRecordedOperation(TLSuperDoc& superDoc);
    ~TLRecordedOperation() override;

    void doOperation() override;
    void undoOperation() override;

protected:
    // Makes the step's changes on the model; false when there is nothing to change (the step is then a
    // no-op). Called once, on the first do.
    virtual bool record() = 0;

private:
    TLModelJournal journal_;
    bool recorded_ = false;
};
