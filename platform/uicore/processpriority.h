// Scheduling priority of another process (the engine a run starts): only ever lowered, so that a run
// can be kept from slowing the editor down but never made to take the machine from others.
#pragma once

#include <QtGlobal>

namespace ui::core {

struct ProcessPriority
{
    int applied = 0;      // the niceness the process has afterwards
    bool clamped = false; // `priority` was outside 0..19 and was brought into it
    bool ok = false;      // false when the process could not be read or changed
};

// Gives process `pid` the niceness `priority` (0 as started, 19 the lowest). A value outside 0..19 is
// clamped into it; a niceness below the process's present one is not applied (that would raise its
// priority), the process keeps its own.
ProcessPriority setProcessPriority(qint64 pid, int priority);

} // namespace ui::core
