/*
 * Accepts engine connections one at a time, serves the requests of each until handleRequest()
 * returns false, then closes the server.
 */
#include "run/requesthandler.h"

#include "ipc/zyvcommserver.h"

RequestHandler::RequestHandler(ZYVCommServer* server) : server_(server) { }

RequestHandler::~RequestHandler()
{
    stop();
    wait();
}

void RequestHandler::run()
{
    if (!server_ || server_->port() <= 0)
        return;
    while (server_->acceptConnection())
        while (server_->handleRequest()) {
        }
    server_->close();
}

#include "moc_requesthandler.cpp"
