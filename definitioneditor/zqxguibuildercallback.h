// Hands the GUI builder the editor window's undo stack.
#pragma once

#include <prompter/qzyvguibuildercallback.h>

class ZqxGuiBuilderCallback : public QZYVGuiBuilderCallback
{
public:
    QZYVApplicationOperationStack* operationStack() override;
};
