/*
 * Serves one authenticated peer at a time over loopback TCP. The serving thread calls
 * acceptConnection and then handleRequest in a loop, while other threads may call close or
 * setToken. The mutex covers the descriptors and the token but is never held across accept, a
 * read, a write or the handler, so close can always get in and wake a blocked call by shutting the
 * sockets down. Descriptors are closed by the serving thread, by a new listen or by the
 * destructor, not by close itself.
 */
#include "ipc/zyvcommserver.h"

#include "ipc/zyvcommframe.h"
#include "ipc/zyvcommrequesthandler.h"

#include <QtCore/QRandomGenerator>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

// Compares without stopping at the first difference, so that timing tells nothing about the token.
bool sameToken(const QByteArray& given, const QByteArray& token)
{
    // An empty token matches nothing, not even an empty argument. The loop below needs equal
    // lengths, since it indexes both arrays by the token's size.
    if (token.isEmpty() || given.size() != token.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < token.size(); ++i)
        difference |= static_cast<unsigned char>(given.at(i) ^ token.at(i));
    return difference == 0;
}

} // namespace

QByteArray ZYVCommServer::newToken()
{
    // Four 32-bit words are 16 random bytes, which toHex turns into 32 digits.
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
}

ZYVCommServer::ZYVCommServer(int port, ZYVCommRequestHandler& handler, QByteArray token)
    : handler_(handler),
      token_(std::move(token)),
      requestedPort_(port)
{
}

ZYVCommServer::~ZYVCommServer()
{
    // The serving thread must have ended before destruction: the descriptors are closed right
    // after the shutdown, with no wait for a call still using them.
    close();
    if (listenFd_ >= 0)
        ::close(listenFd_);
    if (connectionFd_ >= 0)
        ::close(connectionFd_);
}

int ZYVCommServer::listen(int backlog)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Listening again while open only reports the current port. After close or stopListening the
    // old descriptor is released here and a new socket is bound.
    if (listenFd_ >= 0 && !closed_)
        return port_;
    if (listenFd_ >= 0)
        ::close(listenFd_);
    listenFd_ = -1;
    closed_ = false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(requestedPort_));
    // getsockname overwrites the address with the bound one, which is how the real port becomes
    // known when port 0 was requested.
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(fd, backlog > 0 ? backlog : 1) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return 0;
    }
    listenFd_ = fd;
    port_ = ntohs(address.sin_port);
    return port_;
}

QByteArray ZYVCommServer::token() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return token_;
}

void ZYVCommServer::setToken(QByteArray token)
{
    std::lock_guard<std::mutex> lock(mutex_);
    token_ = std::move(token);
}

bool ZYVCommServer::acceptConnection()
{
    int listenFd = -1;
    {
        // Only the copy of the descriptor is made under the lock; holding it during accept would
        // keep close waiting for a peer to come.
        std::lock_guard<std::mutex> lock(mutex_);
        if (closed_ || listenFd_ < 0)
            return false;
        listenFd = listenFd_;
    }
    for (;;) {
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR && !closed_)
                continue;
            return false;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // close may have run between accept and this lock. It could not see the new descriptor, so
        // without this second look the connection would be served after closing.
        if (closed_ || token_.isEmpty()) {
            ::close(fd);
            if (closed_)
                return false;
            continue; // without a token nobody can authenticate: refuse at once
        }
        if (connectionFd_ >= 0)
            ::close(connectionFd_);
        // A peer that stops reading cannot hold the server in a reply for ever.
        timeval sendLimit{30, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &sendLimit, sizeof sendLimit);
        connectionFd_ = fd;
        authenticated_ = false;
        return true;
    }
}

bool ZYVCommServer::handleRequest()
{
    int fd = -1;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        fd = connectionFd_;
    }
    if (fd < 0)
        return false;
    // Before authentication the peer is nobody yet: its first request must come in time. Afterwards the
    // peer may rightly be quiet for long (a run between two pauses).
    const std::optional<QByteArray> payload = ZYVCommFrame::readPayload(fd, authenticated_ ? -1 : handshakeMs_.load());
    std::optional<ZYVCommFrame::Request> request;
    if (payload)
        request = ZYVCommFrame::decodeRequest(*payload);
    if (!request) {
        dropConnection();
        return false;
    }
    const bool isAuth = request->word.compare("AUTH", Qt::CaseInsensitive) == 0;
    if (!authenticated_) {
        // A copy is compared, so a setToken from another thread cannot change the token halfway
        // through.
        const QByteArray expected = token();
        if (!isAuth || request->arguments.isEmpty() || expected.isEmpty() || !sameToken(request->arguments.first(), expected)) {
            ZYVCommFrame::writeAll(fd, ZYVCommFrame::encodeReply(1, {QByteArrayLiteral("Authentication failed.")}));
            dropConnection();
            return false;
        }
        // The accepted "AUTH" is not answered here: it goes on to the handler like any other
        // request, and the handler's result becomes the reply. A handler that returned nonzero for
        // it would look like a refusal to the peer.
        authenticated_ = true;
    }
    QList<QByteArray> arguments = std::move(request->arguments);
    const int result = handler_.handleRequest(request->word.constData(), arguments);
    const bool written = ZYVCommFrame::writeAll(fd, ZYVCommFrame::encodeReply(result, arguments));
    // The reply is written before the result is looked at, so the peer still gets its answer to a
    // goodbye. A failed write may have left half a message in the stream, so the connection ends
    // then too.
    if (!written || result == ZYVCommRequestHandler::CleanDisconnectResult) {
        dropConnection();
        return false;
    }
    return true;
}

void ZYVCommServer::dropConnection()
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (connectionFd_ >= 0) {
        ::shutdown(connectionFd_, SHUT_RDWR);
        ::close(connectionFd_);
        connectionFd_ = -1;
    }
    // Resetting this makes the next peer authenticate for itself.
    authenticated_ = false;
}

void ZYVCommServer::close()
{
    std::lock_guard<std::mutex> lock(mutex_);
    closed_ = true;
    // Only shut down here: that wakes a thread blocked in accept or recv, while the descriptor numbers
    // stay taken until no thread can still be using them (the serving thread or the destructor closes).
    if (listenFd_ >= 0)
        ::shutdown(listenFd_, SHUT_RDWR);
    if (connectionFd_ >= 0)
        ::shutdown(connectionFd_, SHUT_RDWR);
    port_ = 0;
}

void ZYVCommServer::stopListening()
{
    std::lock_guard<std::mutex> lock(mutex_);
    // closed_ is set but the connection is left alone, so handleRequest can still write the reply
    // to the request that called this.
    closed_ = true;
    if (listenFd_ >= 0)
        ::shutdown(listenFd_, SHUT_RDWR);
    port_ = 0;
}
