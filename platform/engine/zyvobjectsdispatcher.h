// The dispatcher of the engine objects: one per process, alive while an engine session exists.
#pragma once

#include "engine/dispatcher.h"

namespace ui::cmd {

class ZYVObjectsDispatcher : public Dispatcher
{
    Q_OBJECT

public:
    // The process's dispatcher; null while no engine session exists.
    static ZYVObjectsDispatcher* instance();

    // Sessions hold the dispatcher: the first acquire creates it, the last release destroys it.
    static void acquire();
    static void release();

private:
    ZYVObjectsDispatcher();
    ~ZYVObjectsDispatcher() override;
};

} // namespace ui::cmd
