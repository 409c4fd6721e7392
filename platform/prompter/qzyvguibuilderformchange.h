// One edit made in the GUI builder, as a step of the embedding program's operation stack: it keeps the
// builder's form (with its rename record and selection) from before and after the edit, and puts one or
// the other back on undo and redo.
#pragma once

#include "qzyvguibuildercontroller.h"

#include <uicore/qzyvapplicationoperation.h>

#include <QPointer>

class QZYVGuiBuilderFormChange : public QZYVApplicationOperation
{
public:
    QZYVGuiBuilderFormChange(QZYVGuiBuilderController& controller, QZYVGuiBuilderController::State before,
                             QZYVGuiBuilderController::State after);

    void doOperation() override;
    void undoOperation() override;

private:
    QPointer<QZYVGuiBuilderController> controller_;
    QZYVGuiBuilderController::State before_;
    QZYVGuiBuilderController::State after_;
    bool first_ = true;
};
