// The listening end of a request channel (the editor's debugger end): TCP on 127.0.0.1 only, one peer
// at a time, served by blocking calls on a thread of the owner's choosing (acceptConnection, then
// handleRequest until it answers false). Framing: ZYVCommFrame.
//
// A connection is served nothing before it authenticates: its first request must be "AUTH" (any letter
// case) whose first argument is the server's token. Anything else is answered with result 1 and the
// connection is closed. The token is made per server (newToken()) and handed to the peer over a private
// path (the engine's owner-only parameter file), never over the channel itself. A server without a token
// accepts no connection at all.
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

    bool isAuthenticated() const { return authenticated_; }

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
};
