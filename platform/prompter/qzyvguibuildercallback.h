// What the GUI builder asks of the program that embeds it: the undo stack its parameter edits go to.
#pragma once

class QZYVApplicationOperationStack;

class QZYVGuiBuilderCallback
{
public:
    virtual ~QZYVGuiBuilderCallback() = default;
    virtual QZYVApplicationOperationStack* operationStack() = 0;
};
