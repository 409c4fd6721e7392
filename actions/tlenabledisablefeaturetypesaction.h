// "&Enable/Disable Feature Types...": ticks the enabled feature types of every reader (reader side) or
// writer in one list; what the user changes becomes one undoable step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLEnableDisableFeatureTypesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLEnableDisableFeatureTypesAction(bool readerSide, QObject* parent);

    // Enabled when the side has a feature type, no translation runs and the canvas is editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool readerSide_;
};
