// Edit > Up, Down, Top and Bottom (Ctrl+Up, Ctrl+Down, Ctrl+Shift+Up, Ctrl+Shift+Down): moves the
// selected ports, or the selected parameters of the GUI builder, as one step.
#pragma once

#include <uicore/qzyvapplicationoperation.h>
#include <widgets/qzyvabstracttriggeredaction.h>

class ZQXEditorMoveAction : public QZYVAbstractTriggeredAction
{
    Q_OBJECT

public:
    ZQXEditorMoveAction(QZYVApplicationOperation::MoveType type, QObject* parent);
    QZYVApplicationOperation::MoveType moveType() const { return type_; }
    void onTriggered() override;
    void updateState() override;

private:
    QZYVApplicationOperation::MoveType type_;
};
