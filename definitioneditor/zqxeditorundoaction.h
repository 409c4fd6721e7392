// Edit > Undo and Edit > Redo over the window's undo stack.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZqxEditorUndoAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    // redo: the Redo command instead of Undo.
    ZqxEditorUndoAction(bool redo, QObject* parent);
    void onTriggered() override;
    void updateState() override;

private:
    bool redo_;
};
