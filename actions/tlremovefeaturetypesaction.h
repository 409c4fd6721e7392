// "&Delete Feature Types...": the user ticks feature types of the readers (reader side) or writers in
// a list; they are deleted as one undoable step. Feature types inside collapsed bookmarks are not
// offered.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLRemoveFeatureTypesAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    TLRemoveFeatureTypesAction(bool readerSide, QObject* parent);

    // Enabled when the main document has a dataset of the side, no translation runs and the canvas is
    // editable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;

private:
    bool readerSide_;
};
