// Moves a dataset one place up or down in the list of readers and writers (index -1), or to an index,
// as one undoable step. Each do records the place it moved from; undo moves the dataset back there.
#pragma once

#include "operations/tllocaldocoperation.h"
#include "wsmodel/tlmaindoc.h"

class DatasetMoveUpDownOperation : public TLLocalDocOperation<TLMainDoc>
{
    Q_OBJECT

public:
    DatasetMoveUpDownOperation(TLMainDoc* doc, const QString& keyword, bool up, int index);
    ~DatasetMoveUpDownOperation() override;

    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

    int previousIndex() const { return previousIndex_; }

private:
    bool up_;
    QString keyword_;
    int index_;
    int previousIndex_ = -1;
};
