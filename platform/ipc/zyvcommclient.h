// The client side of a request channel to another process of the suite (the running translation's
// debugger end): a request is a name and a list of 8-bit texts, the answer is the peer's result text,
// which equals ZYVCommRequestProtocol::SuccessResult when the peer carried the request out.
#pragma once

#include <QString>

namespace zyv::v1_1 {
class IStringArray;
}

class ZYVCommClient
{
public:
    virtual ~ZYVCommClient();

    // Sends the request and waits for the peer's answer; a channel that is down answers a failure text.
    virtual QString performRequest(const QString& request, const zyv::v1_1::IStringArray& arguments) = 0;

protected:
    ZYVCommClient() = default;
    ZYVCommClient(const ZYVCommClient&) = default;
    ZYVCommClient& operator=(const ZYVCommClient&) = default;
};
