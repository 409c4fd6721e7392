// Wall-clock timing for the benchmarks: elapsed milliseconds and the median of a set of figures.
#pragma once

#include <QtCore/QFile>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QString>

#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <chrono>
#include <vector>

namespace benchtiming {

using Clock = std::chrono::steady_clock;

inline double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Processor time of the calling thread, in ms (figures that a loaded machine inflates less).
inline double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Processor time of the whole process, every thread's, in ms (for work spread over threads).
inline double processCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Heap memory in use, in MiB.
inline double heapMiB()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024 * 1024);
}

// A size the kernel tells of a process ("VmRSS", the resident size now; "VmHWM", its peak), in MiB, from
// /proc/<process>/status ("self": this one); -1 when it cannot be read.
inline double statusMiB(const char* field, const QString& process = QStringLiteral("self"))
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// Starts the peak resident size ("VmHWM") of this process afresh from its present size, so that a step's
// peak is its own (memory freed by an earlier step stays with the process and would count otherwise).
inline void resetResidentPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// The environment of a program a benchmark launches: headless, in test mode, recording into `records`,
// with a HOME of its own.
inline QProcessEnvironment programEnvironment(const QString& records, const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("ZYV_TEST_MODE"), QStringLiteral("1"));
    env.insert(QStringLiteral("ZYV_TEST_RECORD"), records);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    return env;
}

// The environment of a benchmark that builds windows: headless, in test mode, with `home` as HOME. Call
// before the application object is made.
inline void useHeadlessTestMode(const QString& home)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZYV_TEST_MODE", "1");
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
}

// One line of figures: min, median and max in `unit`, and the target the median is held to (none: 0).
inline void reportFigures(const char* what, std::vector<double> figures, double target, const char* unit = "ms")
{
    if (figures.empty())
        return;
    std::sort(figures.begin(), figures.end());
    const double middle = median(figures);
    std::printf("%-46s min %9.1f  median %9.1f  max %9.1f %s", what, figures.front(), middle, figures.back(), unit);
    if (target > 0)
        std::printf("  (target %.0f %s)%s", target, unit, middle > target ? "  OVER" : "");
    std::printf("\n");
}

} // namespace benchtiming
