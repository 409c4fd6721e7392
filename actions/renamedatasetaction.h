// "Rename Reader..." / "Rename Writer...": the document controller asks for the dataset's new name and
// renames it as one undo step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLMainDoc;

class RenameDatasetAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    RenameDatasetAction(TLMainDoc* doc, const QString& keyword, QObject* parent);

    void updateState() override;
    void onTriggered() override;

private:
    TLMainDoc* doc_;
    QString keyword_;
};
