// Inserts a transformer connected to one object (a port or a link: a junction on a link, an inspector
// on a port) as one undoable step: placed and connected by the transformer insertion's rules for that
// one target. The new transformer takes the given text as its name, else the object's name (never a
// link's). An object deleted meanwhile makes a no-op.
#pragma once

#include "operations/transformerinsertoperation.h"

class ConnectTransformerOperation : public TransformerInsertOperation
{
    Q_OBJECT

public:
    ConnectTransformerOperation(TLDoc* doc, const QString& name, bool embedded, unsigned long long objectId,
                                ConnectType connectType, const QString& text, const QPointF& linkPoint);

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;

private:
    unsigned long long objectId_;
    QString text_;
};
