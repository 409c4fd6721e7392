// "Delete Reader" / "Delete Writer": asks, then removes the dataset with its feature types as one
// undo step (through the document controller). Not while a translation runs.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainDoc;

class RemoveDatasetAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    RemoveDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    void updateState() override;
    void onTriggered() override;

protected:
    TLMainDoc* doc_;
    QString keyword_;
};
