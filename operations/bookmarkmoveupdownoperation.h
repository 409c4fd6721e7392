// Moves a bookmark one place up or down in the document's bookmark order (index -1), or to an index,
// as one undoable step. A one-place move works its target out on the first do and keeps it for redo.
#pragma once

#include "operations/tllocaldocoperation.h"

class BookmarkMoveUpDownOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    BookmarkMoveUpDownOperation(TLDoc* doc, const unsigned long long& bookmarkId, bool up, int index);
    ~BookmarkMoveUpDownOperation() override;

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    int targetIndex() const { return index_; }
    int previousIndex() const { return previousIndex_; }

private:
    bool up_;
    unsigned long long bookmarkId_;
    int index_;
    int previousIndex_ = -1;
};
