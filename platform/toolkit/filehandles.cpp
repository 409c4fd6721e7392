/*
 * Answers from a process-wide atomic value when that is positive, otherwise from a fresh getrlimit
 * query.
 */
#include "toolkit/filehandles.h"

#include <atomic>
#include <climits>

#include <sys/resource.h>

namespace {

std::atomic<int>& fixedMaxFileHandles()
{
    static std::atomic<int> fixed{0};
    return fixed;
}

} // namespace

int VXG_getMaxFileHandles()
{
    if (const int fixed = fixedMaxFileHandles().load(); fixed > 0)
        return fixed;
    rlimit limit{};
    // An unlimited setting also gives 0, so callers cannot tell it from a failed query.
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 0;
    return limit.rlim_cur > rlim_t(INT_MAX) ? INT_MAX : int(limit.rlim_cur);
}

void VXG_setMaxFileHandles(int maximum)
{
    fixedMaxFileHandles().store(maximum > 0 ? maximum : 0);
}
