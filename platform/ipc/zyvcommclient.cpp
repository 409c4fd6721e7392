/*
 * Sends requests over a loopback TCP connection and waits for the reply to each. Connecting
 * includes an AUTH exchange carrying the token, and a client whose token is refused is left
 * disconnected. All exchanges go through requestWithin, which uses the texts list for both the
 * arguments and the reply. A failed exchange closes the socket, and later requests then report
 * kChannelDown until connect is called again.
 */
#include "ipc/zyvcommclient.h"

#include "engine/istring.h"
#include "engine/istringarray.h"
#include "ipc/zyvcommframe.h"
#include "ipc/zyvcommrequestprotocol.h"

#include <algorithm>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

const QString ZYVCommRequestProtocol::SuccessResult = QStringLiteral("SUCCESS");
const QString ZYVCommRequestProtocol::FailureResult = QStringLiteral("FAILURE");

ZYVCommClient::ZYVCommClient(int port, QByteArray token, int timeoutMs)
    : port_(port),
      token_(std::move(token)),
      timeoutMs_(timeoutMs)
{
}

ZYVCommClient::~ZYVCommClient()
{
    disconnect();
}

bool ZYVCommClient::connect()
{
    disconnect();
    if (port_ <= 0 || port_ > 65535 || token_.isEmpty())
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    timeval timeout{};
    timeout.tv_sec = timeoutMs_ / 1000;
    // The remainder goes into microseconds: 2500 ms becomes 2 s and 500000 µs. A timeout of 0
    // leaves both fields zero, which the socket options take as no time limit.
    timeout.tv_usec = (timeoutMs_ % 1000) * 1000;
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port_));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return false;
    }
    // Stored before the handshake because requestWithin works on fd_; from here on disconnect is
    // what closes the socket.
    fd_ = fd;
    QList<QByteArray> texts{token_};
    const int limit = timeoutMs_ > 0 ? std::min(timeoutMs_, handshakeMs_) : handshakeMs_;
    if (requestWithin(QByteArrayLiteral("AUTH"), texts, limit) != 0) {
        disconnect();
        return false;
    }
    return true;
}

void ZYVCommClient::disconnect()
{
    if (fd_ >= 0) {
        ::close(fd_);
        // The reset makes repeated calls harmless, as connect, a failed exchange and the
        // destructor all end up here.
        fd_ = -1;
    }
}

int ZYVCommClient::request(const QByteArray& word, QList<QByteArray>& texts)
{
    return requestWithin(word, texts, -1);
}

int ZYVCommClient::requestWithin(const QByteArray& word, QList<QByteArray>& texts, int timeLimitMs)
{
    if (fd_ < 0) {
        texts.clear();
        return kChannelDown;
    }
    std::optional<ZYVCommFrame::Reply> reply;
    if (ZYVCommFrame::writeAll(fd_, ZYVCommFrame::encodeRequest(word, texts))) {
        if (const std::optional<QByteArray> payload = ZYVCommFrame::readPayload(fd_, timeLimitMs))
            reply = ZYVCommFrame::decodeReply(*payload);
    }
    // After a failed write, read or decode the stream may stand in the middle of a frame, or a
    // late reply could be taken for the next request's, so the connection is not reused.
    if (!reply) {
        disconnect();
        texts.clear();
        return kChannelDown;
    }
    texts = std::move(reply->texts);
    return reply->result;
}

QString ZYVCommClient::performRequest(const QString& request, const zyv::v1_1::IStringArray& arguments)
{
    QList<QByteArray> texts;
    for (unsigned i = 0; i < arguments.entries(); ++i) {
        const zyv::v1_1::IString& element = arguments.elementAt(i);
        // Copying by length keeps any zero bytes inside an element.
        texts.append(QByteArray(element.data(), qsizetype(element.length())));
    }
    // The parameter named request hides the method, hence this->. The reply's texts are dropped
    // here, and the caller learns only whether the result was 0.
    return this->request(request.toUtf8(), texts) == 0 ? ZYVCommRequestProtocol::SuccessResult
                                                        : ZYVCommRequestProtocol::FailureResult;
}
