// "Delete" on a schema reader: asks, then removes the reader as one undo step (through the document
// controller).
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainDoc;

class SchemaReaderDeleteAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    SchemaReaderDeleteAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    void onTriggered() override;

private:
    TLMainDoc* doc_;
    QString keyword_;
};
