// The breakpoint debugger's request thread: it serves one engine connection after the other on the
// debugger's server, until the server is closed.
#pragma once

#include "run/qzyvselfsuspendiblethread.h"

class ZYVCommServer;

class RequestHandler : public QZYVSelfSuspendibleThread
{
    Q_OBJECT

public:
    // The server is not owned; it must outlive the thread's run.
    explicit RequestHandler(ZYVCommServer* server);
    // Waits for run() to end while this is still a RequestHandler: a thread that only starts now must
    // not find the base's run() (an event loop nobody ends).
    ~RequestHandler() override;

protected:
    void run() override;

private:
    ZYVCommServer* server_;
};
