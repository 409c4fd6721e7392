// Edit > Undo: undoes the last step of the active workspace's operation stack.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLEditUndoAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLEditUndoAction(QObject* parent);

    // Enabled on a document tab whose canvas is editable, when the stack has a step to undo.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
