// "Rename Reader..." / "Rename Writer...": asks for the dataset's new name (its dataset text) and sets it
// as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainDoc;

class RenameDatasetAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    RenameDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    void onTriggered() override;

private:
    TLMainDoc* doc_;
    QString keyword_;
};
