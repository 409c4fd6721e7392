// Edit > Redo: redoes the step of the active workspace's operation stack undone last.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLEditRedoAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLEditRedoAction(QObject* parent);

    // Enabled on a document tab whose canvas is editable, when the stack has a step to redo.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
