#include "ipc/zyvcommclient.h"

#include "ipc/zyvcommrequestprotocol.h"

const QString ZYVCommRequestProtocol::SuccessResult = QStringLiteral("SUCCESS");
const QString ZYVCommRequestProtocol::FailureResult = QStringLiteral("FAILURE");

ZYVCommClient::~ZYVCommClient() = default;
