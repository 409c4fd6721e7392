// "De&lete Readers..." / "De&lete Writers...": the user ticks datasets of the side in a list; they are
// removed with their feature types as one undoable step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLRemoveDatasetAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLRemoveDatasetAction(bool readerSide, QObject* parent);

    // Enabled when a dataset of the side can be removed, no translation runs and the canvas is editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool readerSide_;
};
