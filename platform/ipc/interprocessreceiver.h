// The receiving end of a message channel from another process of the suite (the engine's feature
// counts): a local server with a random name, open to this user only, on a thread of its own. Each
// message is a 32-bit big-endian length followed by that many bytes; the callback gets every whole
// message on the receiver's thread, straight from the receive buffer. Messages above kMaxMessage bytes
// close the connection that sent them.
#pragma once

#include <QtCore/QByteArray>

#include <functional>
#include <memory>

class QThread;

namespace zyvutil {

class InterprocessReceiver
{
public:
    using Callback = std::function<void(const char* data, qsizetype size)>;
    static constexpr qsizetype kMaxMessage = qsizetype(64) << 20;

    explicit InterprocessReceiver(Callback callback);
    ~InterprocessReceiver();
    InterprocessReceiver(const InterprocessReceiver&) = delete;
    InterprocessReceiver& operator=(const InterprocessReceiver&) = delete;

    // Starts listening (again); true when the channel is open. Several senders may connect in turn.
    bool start();
    // Closes the channel and stops the thread.
    void stop();
    bool isListening() const;
    // The name senders connect to; empty while not listening.
    QByteArray fullServerName() const;

private:
    class Worker;
    Callback callback_;
    std::unique_ptr<QThread> thread_;
    Worker* worker_ = nullptr; // lives on thread_
};

} // namespace zyvutil
