// The listening end of a request channel (the editor's debugger end): TCP on 127.0.0.1 only, one peer
// at a time, served by blocking calls on a thread of the owner's choosing (acceptConnection, then
// handleRequest until it answers false). Framing: ZYVCommFrame.
//
// A connection is served nothing before it authenticates: its first request must be "AUTH" (any letter
// case) whose first argument is the server's token. Anything else is answered with result 1 and the
// connection is closed. The token is made per server (newToken()) and handed to the peer over a private
// path (the engine's owner-only parameter file), never over the channel itself. A server without a token
// accepts no connection at all. The first request must have arrived whole within the handshake time limit;
// a peer that connects and stays silent (or trickles its bytes) is dropped then, and the next one served.
#pragma once

#include <QtCore/QByteArray>

#include <atomic>
#include <mutex>

class ZYVCommRequestHandler;

class ZYVCommServer
{
public:
    // A fresh random token: 32 hexadecimal digits from the system's random source.
    static QByteArray newToken();
    // How long a connected peer may take to authenticate, by default.
    static constexpr int kHandshakeTimeLimitMs = 5000;

    // port 0: the system chooses one when listening.
    ZYVCommServer(int port, ZYVCommRequestHandler& handler, QByteArray token);
    ~ZYVCommServer();
    ZYVCommServer(const ZYVCommServer&) = delete;
    ZYVCommServer& operator=(const ZYVCommServer&) = delete;

    // Starts listening on 127.0.0.1; the port listened on, 0 on failure.
    int listen(int backlog);
    int port() const { return port_; }
    QByteArray token() const;
    // Replaces the token (a new run): peers connecting from now on must present the new one. Callable
    // from any thread.
    void setToken(QByteArray token);

    // Waits for the next peer; false once the server is closed or accepting fails.
    bool acceptConnection();
    // Reads one request from the connected peer and answers it; false when the connection ended (the
    // peer closed it, sent a garbled or oversized frame, failed to authenticate, or the handler answered
    // ZYVCommRequestHandler::CleanDisconnectResult), after which the connection is closed.
    bool handleRequest();
    // Stops listening and drops the connection; a thread blocked in acceptConnection or handleRequest
    // returns false. Callable from any thread.
    void close();
    // Stops listening but lets the connected peer finish: its request is answered, and acceptConnection
    // answers false from then on. For the serving thread itself, inside a request.
    void stopListening();

    bool isAuthenticated() const { return authenticated_; }
    // The time a peer has from its connection to a complete first request (ms).
    void setHandshakeTimeLimit(int ms) { handshakeMs_ = ms; }
    int handshakeTimeLimit() const { return handshakeMs_; }

private:
    void dropConnection();

    ZYVCommRequestHandler& handler_;
    QByteArray token_;
    int requestedPort_;
    int port_ = 0;
    mutable std::mutex mutex_; // guards the descriptors and the token against other threads
    int listenFd_ = -1;
    int connectionFd_ = -1;
    std::atomic<bool> closed_{false};
    bool authenticated_ = false;
    std::atomic<int> handshakeMs_{kHandshakeTimeLimitMs};
};
