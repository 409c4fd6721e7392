/*
 * Carries out one HTTP exchange with the server and reports its end, good or bad, in an Answer.
 * perform() does the whole exchange in the calling thread, with an event loop of its own that ends
 * when the reply finishes. run() calls it directly outside the GUI thread; in the GUI thread it
 * hands it to a pool thread and waits in nested event loops, with a progress dialog if it takes
 * long. The two threads share one structure: the cancel flag goes to the worker, and the answer
 * comes back as a queued call.
 */
#include "transfer.h"

#include "serveraddress.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QNetworkRequest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProgressDialog>

#include <memory>

namespace corvix_rest_api {

namespace {

QThreadPool* transferPool()
{
    // The pool is never deleted, so its destructor, which would wait for running transfers, does
    // not hold up the program's end. At most four exchanges run together; a fifth waits in the
    // queue, and its clock starts only once perform() runs.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(4);
        p->setExpiryTimeout(30000);
        return p;
    }();
    return pool;
}

// A count and not a flag, because the nested loops of run() can start another run(): the count
// goes 1, 2, and back to 1 when the inner one returns, so the outer one still shows as waiting.
int& waitingTransfers()
{
    static int count = 0;
    return count;
}

QString transferTr(const char* text)
{
    return QCoreApplication::translate("corvix_rest_api::Transfer", text);
}

} // namespace

bool Transfer::isWaiting()
{
    return waitingTransfers() > 0;
}

// With a base path of /base/ and the segments "a b" and "c/d" the path becomes
// /base/api/v1/a%20b/c%2Fd: a slash inside a segment is encoded and cannot split it.
QUrl Transfer::urlFor(const QUrl& server, const Request& request)
{
    QString path = server.path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    path += QStringLiteral("/api/v1");
    for (const QString& segment : request.path)
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    QUrl url = server.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    // The path is already encoded; strict mode takes it as such, where the tolerant mode would try
    // to correct stray percent signs.
    url.setPath(path, QUrl::StrictMode);
    if (!request.query.isEmpty()) {
        QUrlQuery query;
        // Names and values are encoded first, so that an & or = inside a value, "a&b" as "a%26b",
        // does not end the item.
        for (const auto& item : request.query)
            query.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(item.first)),
                               QString::fromLatin1(QUrl::toPercentEncoding(item.second)));
        url.setQuery(query);
    }
    return url;
}

Transfer::Answer Transfer::perform(const QUrl& server, const QByteArray& token, const Request& request,
                                   const std::atomic<bool>* cancel)
{
    Answer answer;
    const QString addressProblem = ServerAddress::problem(server);
    if (!addressProblem.isEmpty()) {
        answer.failure = addressProblem;
        return answer;
    }
    const QUrl url = urlFor(server, request);
    // Checked on the finished URL, before a file is opened or the token is put into a header.
    if (!ServerAddress::sameOrigin(url, server)) {
        answer.failure = transferTr("The request does not go to the server's own address.");
        return answer;
    }
    std::unique_ptr<QFile> upload;
    QByteArray body = request.body;
    if (!request.uploadFile.isEmpty()) {
        upload = std::make_unique<QFile>(request.uploadFile);
        if (!upload->open(QIODevice::ReadOnly)) {
            answer.failure = transferTr("Cannot read %1: %2").arg(request.uploadFile, upload->errorString());
            return answer;
        }
        if (upload->size() > kMaxContentBytes) {
            answer.tooLarge = true;
            answer.failure = transferTr("%1 is larger than %2 MiB.").arg(request.uploadFile).arg(kMaxContentBytes >> 20);
            return answer;
        }
        body = upload->readAll();
    } else if (body.size() > kMaxContentBytes) {
        answer.tooLarge = true;
        answer.failure = transferTr("The request is larger than %1 MiB.").arg(kMaxContentBytes >> 20);
        return answer;
    }
    std::unique_ptr<QFile> download;
    if (!request.downloadFile.isEmpty()) {
        download = std::make_unique<QFile>(request.downloadFile);
        // NewOnly makes an existing file an error. The file is therefore one this call made, and
        // removing it after a failure below cannot destroy an earlier one.
        if (!download->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            answer.failure = transferTr("Cannot write %1: %2").arg(request.downloadFile, download->errorString());
            return answer;
        }
        download->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    QNetworkAccessManager network;
    // A redirect is not followed: its 3xx status is the answer, and the Authorization header goes
    // to no second address.
    network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    network.setStrictTransportSecurityEnabled(false);
    QNetworkRequest http(url);
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    http.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    http.setTransferTimeout(kTimeoutMs);
    http.setRawHeader("Authorization", "Bearer " + token);
    http.setRawHeader("Accept", "application/json, application/octet-stream");
    // Lengths are compared with what arrives: nothing is compressed on the way.
    http.setRawHeader("Accept-Encoding", "identity");
    if (!body.isEmpty() || request.method == "POST" || request.method == "PUT")
        http.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    QNetworkReply* reply = network.sendCustomRequest(http, request.method, body);
    // From here body is empty; the size that was sent is taken from the file or from request.body.
    body.clear();

    QEventLoop loop;
    // The time the whole exchange may take: for what is sent at first, then for what the answer announces.
    const qint64 sent = upload ? upload->size() : qint64(request.body.size());
    qint64 limitMs = timeLimitMs(sent);
    QElapsedTimer clock;
    clock.start();
    auto stop = [&](bool tooLarge) {
        answer.tooLarge = answer.tooLarge || tooLarge;
        reply->abort();
    };
    // A declared length over the limit ends the exchange before the body is read. Otherwise the
    // time limit is set anew for the sent and the announced bytes together, or for the largest
    // allowed answer when no length is given.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > request.maxAnswerBytes)
            stop(true);
        else
            limitMs = timeLimitMs(sent + (length.isValid() ? length.toLongLong() : request.maxAnswerBytes));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        const QByteArray data = reply->readAll();
        // Counted before the check, so an answer without a declared length is stopped too, and the
        // piece that crosses the limit is neither kept nor written.
        answer.received += data.size();
        if (answer.received > request.maxAnswerBytes) {
            stop(true);
            return;
        }
        // Error answers are read as JSON even when the body was to go into a file.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (download && status >= 200 && status < 300) {
            if (download->write(data) != data.size()) {
                // The reason is set before abort(): the evaluation after the loop leaves a failure
                // that is already there in place, unless the exchange was also cancelled, too slow
                // or too large.
                answer.failure = transferTr("Cannot write %1: %2").arg(request.downloadFile, download->errorString());
                reply->abort();
            }
        } else {
            answer.body += data;
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    // The cancel flag is set from another thread and sends no signal, so it is polled, together
    // with the clock. abort() makes the reply emit finished, which ends the loop.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (cancel && cancel->load()) {
            answer.cancelled = true;
            reply->abort();
        } else if (clock.elapsed() > limitMs && !reply->isFinished()) {
            answer.tooSlow = true;
            reply->abort();
        }
    });
    poll.start(20);
    if (!reply->isFinished())
        loop.exec();
    poll.stop();

    // Stays 0 when no HTTP answer arrived at all.
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& header : reply->rawHeaderPairs())
        answer.headers.insert(header.first.toLower(), header.second);
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    // The order matters, because an abort also leaves an error and usually a short body: the cause
    // known here is named before those effects. With 1000 bytes declared and 600 received, and no
    // such cause, the answer is incomplete. An HTTP error such as 404 also sets error(), but as
    // its status is not 0 it is no failure here: the caller reads status and body.
    if (answer.cancelled)
        answer.failure = transferTr("Cancelled.");
    else if (answer.tooSlow)
        answer.failure = declared.isValid()
            ? transferTr("The answer came too slowly: %1 of %2 bytes arrived in %3 s, and it was given up.")
                  .arg(answer.received)
                  .arg(declared.toLongLong())
                  .arg(clock.elapsed() / 1000)
            : transferTr("The answer came too slowly: %1 bytes arrived in %2 s, and it was given up.")
                  .arg(answer.received)
                  .arg(clock.elapsed() / 1000);
    else if (answer.tooLarge)
        answer.failure = transferTr("The answer is larger than %1 MiB.").arg(request.maxAnswerBytes >> 20);
    else if (answer.failure.isEmpty() && answer.status > 0 && declared.isValid() && declared.toLongLong() != answer.received)
        answer.incomplete = true;
    else if (answer.failure.isEmpty() && reply->error() != QNetworkReply::NoError && answer.status == 0)
        answer.failure = reply->errorString();
    // Must come before the download is closed below, since a non-empty failure is what removes a
    // partly written file.
    if (answer.incomplete)
        answer.failure = transferTr("The answer is incomplete: %1 of %2 bytes arrived.").arg(answer.received).arg(declared.toLongLong());
    if (download) {
        download->close();
        if (!answer.failure.isEmpty() || answer.status < 200 || answer.status >= 300)
            download->remove();
    }
    delete reply;
    return answer;
}

Transfer::Answer Transfer::run(const QUrl& server, const QByteArray& token, const Request& request,
                               const QString& progressText, QWidget* progressParent)
{
    QCoreApplication* app = QCoreApplication::instance();
    const bool guiThread = app && QThread::currentThread() == app->thread();
    // Outside the GUI thread the caller simply blocks; without a flag the exchange cannot be
    // cancelled, only run out of time.
    if (!guiThread)
        return perform(server, token, request, nullptr);

    // Held by shared_ptr because the worker may outlive run(). Only cancel is touched by both
    // threads, hence the atomic; answer, done and loop are used in the GUI thread alone, as the
    // queued call below runs there.
    struct Shared
    {
        Answer answer;
        std::atomic<bool> cancel{false};
        bool done = false;
        QPointer<QEventLoop> loop;
    };
    auto shared = std::make_shared<Shared>();
    ++waitingTransfers();
    const auto waited = qScopeGuard([] { --waitingTransfers(); });
    QPointer<QCoreApplication> target(app);
    transferPool()->start([shared, server, token, request, target] {
        Answer answer = perform(server, token, request, &shared->cancel);
        if (!target)
            return;
        QMetaObject::invokeMethod(
            target.data(),
            [shared, answer = std::move(answer)]() mutable {
                shared->answer = std::move(answer);
                shared->done = true;
                if (shared->loop)
                    shared->loop->quit();
            },
            Qt::QueuedConnection);
    });

    // A short exchange ends before anyone would see a progress; input waits meanwhile.
    {
        QEventLoop first;
        shared->loop = &first;
        // Whichever comes first ends this loop, the answer or 200 ms; done tells them apart
        // afterwards.
        QTimer::singleShot(200, &first, &QEventLoop::quit);
        if (!shared->done)
            first.exec(QEventLoop::ExcludeUserInputEvents);
        shared->loop = nullptr;
    }
    if (!shared->done) {
        QWidget* parent = progressParent ? progressParent : QApplication::activeWindow();
        // The range 0 to 0 shows a busy bar, as no progress is reported back.
        QProgressDialog progress(progressText, transferTr("Cancel"), 0, 0, parent);
        progress.setObjectName(QStringLiteral("CorvixTransferProgress"));
        progress.setWindowTitle(transferTr("ZYV Corvix"));
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(0);
        // Only sets the flag. The wait goes on until the worker has noticed it at its next poll
        // and posted its answer, so that answer says it was cancelled.
        QObject::connect(&progress, &QProgressDialog::canceled, [shared] { shared->cancel = true; });
        progress.show();
        QEventLoop wait;
        shared->loop = &wait;
        // The answer may have been delivered while the dialog was being shown; its quit() would
        // then have come before this loop ran, and exec() would wait for nothing.
        if (!shared->done)
            wait.exec();
        shared->loop = nullptr;
    }
    if (!shared->done) {
        // The program is ending (its event loops were told to quit): the exchange is given up.
        shared->cancel = true;
        Answer cancelled;
        cancelled.cancelled = true;
        cancelled.failure = transferTr("Cancelled.");
        return cancelled;
    }
    return std::move(shared->answer);
}

} // namespace corvix_rest_api
