// The one marker for a body whose behaviour is not built yet. A function that cannot do its work yet
// says so through ZYV_NOT_BUILT("what is missing") instead of answering "fine": the first call from
// each place logs a line at the detail level naming what is missing (log.jsonl under ZYV_TEST_RECORD),
// later calls stay quiet. It is a note for developers, not a warning to the user. Search the tree for ZYV_NOT_BUILT to list every such body.
#pragma once

#include <QString>

#include <atomic>

namespace zyv {

// Logs "Not built yet: <what>" once for the flag given. Thread-safe.
void reportNotBuilt(std::atomic_bool& reported, const char* what);

// Every place that has reported since the process started, in order; for tests.
QStringList notBuiltReports();

} // namespace zyv

#define ZYV_NOT_BUILT(what)                                                                                            \
    do {                                                                                                               \
        static std::atomic_bool zyvNotBuiltReported_{false};                                                           \
        ::zyv::reportNotBuilt(zyvNotBuiltReported_, what);                                                             \
    } while (false)
