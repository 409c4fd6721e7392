// Drops a transformer's own order of its input and output feature types as one undoable step; undo
// puts both orders back.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QList>
#include <QString>

class ClearFeatureTypeOrderOperation : public TLLocalDocOperation<TLDoc>
{
public:
    ClearFeatureTypeOrderOperation(TLDoc* doc, unsigned long long transformerId);

    bool affectsObjectIndex() const { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long transformerId_;
    QList<QString> inputOrder_;
    QList<QString> outputOrder_;
};
