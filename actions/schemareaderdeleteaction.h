// "Delete" on a schema reader: asks, then removes the reader as one undo step (through the document
// controller), as Delete Reader does for other readers; only a read-only canvas disables it.
#pragma once

#include "removedatasetaction.h"

class SchemaReaderDeleteAction : public RemoveDatasetAction
{
    Q_OBJECT

public:
    SchemaReaderDeleteAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    void updateState() override;
};
