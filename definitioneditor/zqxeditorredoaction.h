// Edit > Redo over the window's undo stack; it follows the stack's changes itself.
#pragma once

#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorRedoAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    explicit ZQXEditorRedoAction(QObject* parent);
    void onTriggered() override;
    void updateState() override;
};
