// One end of the single-instance channel of a program: the first process of a user to claim the id
// listens on a local socket that only this user can reach (in the user's runtime folder, else in a
// folder of the user's own under the temporary folder, mode 0700); later processes find it there and
// send it a message. A message is a 32-bit big-endian length and UTF-8 text, at most kMaxMessage bytes;
// the listener answers one byte ('A') once it has taken the message.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    static constexpr int kMaxMessage = 1 << 20;

    // id: the program's name; the socket's name also holds the user's id.
    explicit QtLocalPeer(const QString& id, QObject* parent = nullptr);

    // True when another process of this user listens under the id; otherwise this peer starts listening
    // (taking over a socket left behind by a process that ended) and answers false.
    bool isClient();
    // Sends the message to the listening process; true once it acknowledged within timeoutMs.
    bool sendMessage(const QString& message, int timeoutMs);
    // The socket's path.
    QString serverName() const { return socketPath_; }

Q_SIGNALS:
    void messageReceived(const QString& message);

private:
    void receiveConnection();

    QString socketPath_;
    QLocalServer* server_ = nullptr;
};
