// Build > Generate Workspace... (Ctrl+Shift+N): makes a new workspace from a chosen reader and writer
// through the engine's generation. Leaves compare mode first, when the user agrees.
#pragma once

#include "commands/iaddtotoolbaraction.h"
#include "widgets/qzyvabstracttriggeredaction.h"

class TLFileGenerateAction : public QZYVAbstractTriggeredAction, public IAddToToolBarAction
{
    Q_OBJECT

public:
    explicit TLFileGenerateAction(QObject* parent);

    // Shown with full menus; disabled while a three-way merge is open.
    void updateState() override;

public Q_SLOTS:
    void onTriggered() override;
};
