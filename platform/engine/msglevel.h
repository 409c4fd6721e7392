// Severity of an engine message. The numbers are those of the editor's log levels, so that a message
// keeps its severity when it reaches the log window.
#pragma once

namespace zyv::v1_1 {

enum class MsgLevel : int {
    Detail = 3,
    Inform = 4,
    Notice = 5,
    Warning = 6,
    Error = 7,
    Statistics = 9,
};

// The callback through which the engine hands its messages out: level and UTF-8 text (may be null).
using MsgCallback = void (*)(MsgLevel level, const char* text);

} // namespace zyv::v1_1
