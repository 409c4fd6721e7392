// Under callgrind (run with --collect-atstart=no), ZYV_BENCH_CALLGRIND=<names> counts the instructions of
// the steps of those names alone, each step's in a dump of its own named after it.
#pragma once

#include <QString>
#include <QtGlobal>

#include <valgrind/callgrind.h>

namespace benchtiming {

class CallgrindZone
{
public:
    explicit CallgrindZone(const char* name)
        : name_(name), on_(RUNNING_ON_VALGRIND && qEnvironmentVariable("ZYV_BENCH_CALLGRIND").split(u',').contains(
                                                     QLatin1String(name)))
    {
        if (on_)
            CALLGRIND_TOGGLE_COLLECT;
    }
    ~CallgrindZone()
    {
        if (!on_)
            return;
        CALLGRIND_TOGGLE_COLLECT;
        CALLGRIND_DUMP_STATS_AT(name_);
    }
    CallgrindZone(const CallgrindZone&) = delete;
    CallgrindZone& operator=(const CallgrindZone&) = delete;

private:
    const char* name_;
    bool on_;
};

} // namespace benchtiming
