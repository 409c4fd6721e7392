// File > Workspace as JSON for AI > Import Transformers from JSON...: the user pastes JSON text (the form
// the JSON export writes, or a bare object or array of objects) and its objects are pasted into the
// current canvas at the centre of what it shows, as one undoable step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsImportTransformersFromJsonAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsImportTransformersFromJsonAction(QObject* parent);

    // Enabled when a canvas is current and writable.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
