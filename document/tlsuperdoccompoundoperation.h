// Several operations as one undo step: done in the order they were added, undone in reverse. The
// compound owns its sub-operations.
#pragma once

#include "wsmodel/tlsuperdocoperation.h"

#include <memory>
#include <vector>

class TLSuperDocCompoundOperation : public TLSuperDocOperation
{
public:
    explicit TLSuperDocCompoundOperation(TLSuperDoc& superDoc);
    ~TLSuperDocCompoundOperation() override;

    void doOperation() override;
    void undoOperation() override;
    bool affectsCacheState() const override;
    // Whether executing the compound runs something: false when every part made its change before it
    // was added (a step that is not auto-executed), so the stack records the compound as it is.
    bool getAutoExecute() const override;
    // Appends op and takes it over; null is ignored.
    virtual void addOperation(TLSuperDocOperation* op);

    int operationCount() const { return int(operations_.size()); }
    // The sub-operation at index (in the order they were added).
    const TLSuperDocOperation* operationAt(int index) const { return operations_.at(size_t(index)).get(); }

protected:
    std::vector<TLSuperDocOperation*> parts() const override;

private:
    std::vector<std::unique_ptr<TLSuperDocOperation>> operations_;
};
