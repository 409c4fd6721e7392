// Removes every link of one attribute's port; undo adds them back.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <memory>
#include <vector>

class AttributeLinkInfo;
class TLAttribute;

class AttributeDisconnectOperation : public TLDocOperation<TLDoc>
{
public:
    explicit AttributeDisconnectOperation(TLAttribute* attribute);
    // Defined in the .cpp file, because destroying links_ needs the complete AttributeLinkInfo,
    // which is only declared here.
    ~AttributeDisconnectOperation() override;

    int linkCount() const { return int(links_.size()); }

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    // Filled once by the constructor and kept through do and undo, so the operation can be
    // repeated; links made later are not included.
    std::vector<std::unique_ptr<AttributeLinkInfo>> links_;
};
