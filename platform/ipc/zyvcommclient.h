// The client side of a request channel to another process of the suite (the running translation's
// debugger end): a request is a name and a list of 8-bit texts, the answer is the peer's result and its
// reply texts. performRequest answers ZYVCommRequestProtocol::SuccessResult when the peer carried the
// request out (result 0) and FailureResult otherwise.
//
// Built with a port, the client talks to a ZYVCommServer over TCP on 127.0.0.1 (never another host), in
// the framing of ZYVCommFrame, and authenticates with the token it was given as the first request of
// connect(). Subclasses may answer requests themselves instead (the default constructor, no socket).
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

namespace zyv::v1_1 {
class IStringArray;
}

class ZYVCommClient
{
public:
    // Result of request() when the channel is down or the answer is not a reply.
    static constexpr int kChannelDown = -1;

    ZYVCommClient(int port, QByteArray token, int timeoutMs = 30000);
    virtual ~ZYVCommClient();
    ZYVCommClient(const ZYVCommClient&) = delete;
    ZYVCommClient& operator=(const ZYVCommClient&) = delete;

    // Connects to 127.0.0.1 on the port and authenticates ("AUTH" with the token); false, unconnected,
    // when either fails. The answer to "AUTH" must come within the handshake time limit even when the
    // client otherwise waits without limit (timeout 0): a peer that takes the connection and stays silent
    // does not hold the client.
    bool connect();
    void setHandshakeTimeLimit(int ms) { handshakeMs_ = ms; }
    bool isConnected() const { return fd_ >= 0; }
    void disconnect();

    // Sends the request; `texts` holds its arguments and, on return, the reply's texts (empty when the
    // channel is down). The peer's result, or kChannelDown (the connection is then dropped).
    virtual int request(const QByteArray& word, QList<QByteArray>& texts);

    // Sends the request and waits for the peer's answer; a channel that is down answers a failure text.
    virtual QString performRequest(const QString& request, const zyv::v1_1::IStringArray& arguments);

protected:
    ZYVCommClient() = default;

private:
    // request() with the reply awaited at most timeLimitMs (-1: as the socket's own time-out says).
    int requestWithin(const QByteArray& word, QList<QByteArray>& texts, int timeLimitMs);

private:
    int port_ = 0;
    QByteArray token_;
    int timeoutMs_ = 30000;
    int handshakeMs_ = 30000;
    int fd_ = -1;
};
