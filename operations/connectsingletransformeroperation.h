// Inserts one transformer fed by several ports (an inspector or logger on many outputs) as one
// undoable step: placed by and connected to the middle target through the transformer insertion,
// then every other target port is linked to the transformer's first input.
#pragma once

#include "operations/transformerinsertoperation.h"

class ConnectSingleTransformerOperation : public TransformerInsertOperation
{
    Q_OBJECT

public:
    ConnectSingleTransformerOperation(TLDoc* doc, const QString& name, bool embedded,
                                      const QList<unsigned long long>& targets, ConnectType connectType);

    // The target the transformer is placed by: the one at index n / 2.
    static unsigned long long middleTarget(const QList<unsigned long long>& targets);

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;

private:
    QList<unsigned long long> others_;
};
