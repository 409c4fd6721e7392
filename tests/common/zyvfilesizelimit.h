// A full disk for a test: the file size limit (RLIMIT_FSIZE) of this process, or of a program the test
// starts, lowered so that a write past it fails with EFBIG ("File too large") the way a full disk fails
// with ENOSPC: a short write, then a failure, the bytes before it kept. SIGXFSZ is ignored, so that the
// write fails instead of ending the process.
#pragma once

#include <QProcess>

#include <csignal>
#include <functional>

#include <sys/resource.h>

namespace zyvtest {

// Files of this process cannot grow beyond `bytes` while it lives.
struct FileSizeLimit
{
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &previous);
        const rlimit limited{bytes, previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    rlimit previous{};
};

// Files of the program the process starts cannot grow beyond `bytes` (none when 0).
inline void limitFileSize(QProcess& process, rlim_t bytes)
{
    if (bytes == 0)
        return;
    process.setChildProcessModifier([bytes] {
        // Between fork and exec: only calls that are safe there.
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
}

} // namespace zyvtest
