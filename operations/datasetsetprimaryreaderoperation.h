// Makes a reader the primary one as one undoable step; undo restores the reader that was primary
// when the step was built.
#pragma once

#include "operations/tllocaldocoperation.h"
#include "wsmodel/tlmaindoc.h"

class DatasetSetPrimaryReaderOperation : public TLLocalDocOperation<TLMainDoc>
{
    Q_OBJECT

public:
    DatasetSetPrimaryReaderOperation(TLMainDoc* doc, const QString& keyword);
    ~DatasetSetPrimaryReaderOperation() override;

    void doOperation(TLMainDoc* doc) override;
    void undoOperation(TLMainDoc* doc) override;
    using TLDocOperation<TLMainDoc>::doOperation;
    using TLDocOperation<TLMainDoc>::undoOperation;

private:
    QString previous_;
    QString next_;
};
