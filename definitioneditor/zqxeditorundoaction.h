// Edit > Undo over the window's undo stack; it follows the stack's changes itself.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorUndoAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorUndoAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
