// Fixed words of the request channel between the suite's processes.
#pragma once

#include <QString>

class ZYVCommRequestProtocol
{
public:
    // The answer of a peer that carried a request out.
    static const QString SuccessResult;
    // The answer when the peer refused or could not carry out a request.
    static const QString FailureResult;
};
