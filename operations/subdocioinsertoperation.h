// Inserts an input, output or loop node into a custom transformer's definition as one undoable step
// described "Insert '<name>'". A new input node exposes the same attributes, with the same values,
// as the first published input node of the definition. Outside a definition nothing is inserted.
#pragma once

#include "operations/nodeinsertoperation.h"

#include <QString>

class SubDocIOInsertOperation : public NodeInsertOperation
{
    Q_OBJECT

public:
    // `type`: 0 input, 1 output, 2 loop (TLSubDocIONode::IOType).
    SubDocIOInsertOperation(TLDoc* doc, int type);

    int ioType() const { return type_; }
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;
    bool insertNeedsRename() const override { return type_ != 2; }

private:
    int type_;
    QString name_; // chosen on the first do, kept for redo

};
