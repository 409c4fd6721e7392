// One exchange with a server of the suite: an HTTP request below the server's /api/v1, carrying the token,
// and its answer, bounded in size. The exchange runs on a worker thread of its own pool. Asked from the GUI
// thread, run() keeps the events flowing while it waits: for the first 200 ms without user input, then
// under a modal progress with a Cancel button, so that the GUI thread never waits on the network.
// The token goes only to the server's own address (redirections are not followed) and never into a log.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <atomic>

class QWidget;

namespace corvix_rest_api {

class Transfer
{
public:
    // Largest item sent or received.
    static constexpr qint64 kMaxContentBytes = qint64(256) << 20;
    // Largest JSON answer read.
    static constexpr qint64 kMaxJsonBytes = qint64(16) << 20;
    // How long an exchange may stay silent before it is given up.
    static constexpr int kTimeoutMs = 60000;
    // How long it may take in all: kTimeAllowanceMs, and as long again as its bytes (those sent and those
    // the answer announces, else the most it may hold) take at kMinimumBytesPerSecond, so that a server
    // trickling its answer cannot keep an exchange alive for good.
    static constexpr qint64 kTimeAllowanceMs = 10000;
    static constexpr qint64 kMinimumBytesPerSecond = 16 * 1024;
    static qint64 timeLimitMs(qint64 bytes) { return kTimeAllowanceMs + bytes * 1000 / kMinimumBytesPerSecond; }

    struct Request
    {
        QByteArray method = "GET";
        QStringList path; // segments below /api/v1, each percent-encoded when sent
        QList<QPair<QString, QString>> query;
        QByteArray body;
        QByteArray contentType = "application/json";
        QString uploadFile; // when set, the body is this file's bytes
        QString downloadFile; // when set, the answer's body goes into this (new) file instead of `body`
        qint64 maxAnswerBytes = kMaxJsonBytes;
    };

    struct Answer
    {
        int status = 0; // the HTTP status; 0 when no answer came
        QByteArray body;
        QHash<QByteArray, QByteArray> headers; // names in lower case
        QString failure; // why no (whole) answer came: unreachable, cancelled, too large, incomplete
        qint64 received = 0; // bytes of the body received
        bool cancelled = false;
        bool tooLarge = false;
        bool incomplete = false;
        bool tooSlow = false; // given up at the time limit
    };

    // The URL of a request: the server's address with /api/v1 and the encoded segments.
    static QUrl urlFor(const QUrl& server, const Request& request);

    // Runs the exchange; see the class comment for the GUI thread. `progressText` is shown in the
    // progress, over `progressParent` (the active window when null).
    static Answer run(const QUrl& server, const QByteArray& token, const Request& request, const QString& progressText,
                      QWidget* progressParent = nullptr);

    // Whether the GUI thread waits for an exchange now (scripted input waits for it to end, as a user does).
    static bool isWaiting();

    // The exchange itself, on the calling thread (a worker); `cancel` is polled.
    static Answer perform(const QUrl& server, const QByteArray& token, const Request& request,
                          const std::atomic<bool>* cancel);
};

} // namespace corvix_rest_api
