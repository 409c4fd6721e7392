// The engine session's logger: the one place engine messages leave the engine. Whoever registered a
// message callback gets every message, on the thread that logged it.
#pragma once

#include "engine/msglevel.h"

namespace zyv::v1_1 {

class ILogger
{
public:
    virtual ~ILogger() = default;

    // Replaces the message callback; null stops the delivery.
    virtual void setMessageCallback(MsgCallback callback) = 0;
    virtual MsgCallback messageCallback() const = 0;

    // Hands one message to the callback, if any. Thread-safe.
    virtual void logMessage(MsgLevel level, const char* text) = 0;
};

} // namespace zyv::v1_1
