// The number of files a process may have open at once, as the system sets it for this process (the
// soft limit); 0 when it is unknown. A fixed value may be set instead (0 gives the system's again), so
// that callers can be tried against a given limit.
#pragma once

int VXG_getMaxFileHandles();
void VXG_setMaxFileHandles(int maximum);
