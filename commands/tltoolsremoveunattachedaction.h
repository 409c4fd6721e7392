// Run > Remove > Unattached: offers every node of the active document that no link reaches, all
// ticked, and removes the ticked ones as one undoable step.
#pragma once

#include "widgets/qzyvabstracttriggeredaction.h"

class TLToolsRemoveUnattachedAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit TLToolsRemoveUnattachedAction(QObject* parent);

    // Enabled while a document tab is shown and its canvas is not read-only.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
