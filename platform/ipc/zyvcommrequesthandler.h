// What serves the requests a ZYVCommServer receives: one request word and its argument texts in, the
// reply texts (written over the arguments) and a result out. Called on the thread that runs the
// server's handleRequest().
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

class ZYVCommRequestHandler
{
public:
    // The result that ends the connection cleanly after its reply was sent (the peer said goodbye).
    static constexpr int CleanDisconnectResult = 100;

    virtual ~ZYVCommRequestHandler() = default;

    // `arguments` holds the request's arguments and, on return, the reply's texts.
    virtual int handleRequest(const char* request, QList<QByteArray>& arguments) = 0;

protected:
    ZYVCommRequestHandler() = default;
};
