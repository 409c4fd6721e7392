#include "processpriority.h"

#include <algorithm>
#include <cerrno>
#include <sys/resource.h>

namespace ui::core {

ProcessPriority setProcessPriority(qint64 pid, int priority)
{
    ProcessPriority result;
    const int wanted = std::clamp(priority, 0, 19);
    result.clamped = wanted != priority;
    if (pid <= 0)
        return result;
    // getpriority answers -1 for a niceness of -1 too: only errno tells a failure.
    errno = 0;
    const int present = getpriority(PRIO_PROCESS, id_t(pid));
    if (present == -1 && errno != 0)
        return result;
    result.applied = std::max(present, wanted);
    result.ok = result.applied == present || setpriority(PRIO_PROCESS, id_t(pid), result.applied) == 0;
    if (!result.ok)
        result.applied = present;
    return result;
}

} // namespace ui::core
