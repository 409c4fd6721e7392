// Inserts a loop container, around the listed nodes when there are any, as one undoable step
// described "Insert Loop".
#pragma once

#include "operations/containerinsertoperation.h"

class LoopInsertOperation : public ContainerInsertOperation
{
    Q_OBJECT

public:
    LoopInsertOperation(TLDoc* doc, const QList<unsigned long long>& contents, const QSizeF& size);

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;
};
