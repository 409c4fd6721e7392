// "Rename...": the schema reader's rename, through the document controller, as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainDoc;

class SchemaReaderRenameAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    SchemaReaderRenameAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLMainDoc* doc_;
    QString keyword_;
};
