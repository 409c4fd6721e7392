// A full disk for a test: the file size limit (RLIMIT_FSIZE) of this process, or of a program the test
// starts, lowered so that a write past it fails with EFBIG ("File too large") the way a full disk fails
// with ENOSPC: a short write, then a failure, the bytes before it kept. SIGXFSZ is ignored, so that the
// write fails instead of ending the process. And a program with few descriptors (RLIMIT_NOFILE).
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

// Files of the program the process starts cannot grow beyond `bytes`, and it can hold at most
// `openFiles` descriptors (no limit set for 0).
inline void limitResources(QProcess& process, rlim_t bytes, rlim_t openFiles = 0)
{
    if (bytes == 0 && openFiles == 0)
        return;
    process.setChildProcessModifier([bytes, openFiles] {
        // Between fork and exec: only calls that are safe there.
        rlimit limit{};
        if (bytes != 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (openFiles != 0) {
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = openFiles;
            ::setrlimit(RLIMIT_NOFILE, &limit);
        }
    });
}

inline void limitFileSize(QProcess& process, rlim_t bytes)
{
    limitResources(process, bytes);
}

} // namespace zyvtest
