// Gives a dataset another name as one undoable step; undo puts back the old name the caller passed.
#pragma once

#include "operations/tllocaldocoperation.h"
#include "wsmodel/tlmaindoc.h"

class DatasetRenameOperation : public TLLocalDocOperation<TLMainDoc>
{
    Q_OBJECT

public:
    DatasetRenameOperation(TLMainDoc* doc, const QString& keyword, const QString& newName, const QString& oldName);
    ~DatasetRenameOperation() override;

    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

private:
    QString keyword_;
    QString newName_;
    QString oldName_;
};
