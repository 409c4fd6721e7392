// How much memory the running process may use.
#pragma once

#include <QtCore/QString>

#include <cstdint>

// The memory limit of the running process in bytes: the smallest of the machine's physical memory
// (MemTotal of /proc/meminfo), the memory limit of the process's control group and of each group above
// it (cgroup v2 memory.max, cgroup v1 memory.limit_in_bytes) and the address-space limit (RLIMIT_AS).
// 0 when none of them can be read.
std::uint64_t VXG_currentProcessMemoryLimit();

namespace zyvutil {

// The limit as VXG_currentProcessMemoryLimit works it out from the files under `root` ("/" for the
// running system: root/proc/meminfo, root/proc/self/cgroup, root/sys/fs/cgroup/...) and the given
// address-space limit (0: none).
std::uint64_t memoryLimitUnder(const QString& root, std::uint64_t addressSpaceLimit);

} // namespace zyvutil
