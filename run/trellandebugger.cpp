/*
 * Serves the engine's requests during a run and keeps the last paused feature and the hit counts
 * for other threads to read. listen() pairs a server with a request thread, whose handleRequest()
 * calls open the channel back, store a paused feature and wait, or end the run. Where locks nest,
 * the order is doneMutex_, connectionMutex_, dataMutex_. The inspector is called with neither of
 * the last two held, because the accessors take these non-recursive locks themselves.
 */
#include "run/trellandebugger.h"

#include "ipc/zyvcommclient.h"
#include "ipc/zyvcommrequestprotocol.h"
#include "ipc/zyvcommserver.h"
#include "run/qzyvbreakpointinsp.h"
#include "run/requesthandler.h"

#include <QMutexLocker>
#include <QThread>

namespace {

// Length limit in bytes for the whole "AUTH" reply. The fixed text takes 36 bytes, so at most 218
// bytes of the client's identifier are echoed.
constexpr qsizetype kMaxAuthReply = 254;

} // namespace

TrellanDebugger::TrellanDebugger(QZYVBreakpointInspector* inspector) : inspector_(inspector)
{
    if (inspector_)
        inspector_->setDebugger(this);
    listen();
}

int TrellanDebugger::listen()
{
    // port_ tells whether a listener is open: onTranslationDone() zeroes it but leaves server_ in
    // place, so server_ by itself proves nothing.
    if (server_ && port_.load() > 0)
        return port_.load();
    // The previous run's thread has left its loop (its server is closed) or leaves it now.
    if (server_)
        server_->close();
    if (inspector_)
        inspector_->setTLServerThread(nullptr);
    // The thread was given a plain pointer to server_, so it must end before the next line
    // replaces the server. The inspector has already dropped its pointer to the thread.
    thread_.reset();
    server_ = std::make_unique<ZYVCommServer>(0, *this, ZYVCommServer::newToken());
    if (handshakeMs_ > 0)
        server_->setHandshakeTimeLimit(handshakeMs_);
    // On failure thread_ stays null and port_ stays 0, so the inspector is handed null below and
    // the next listen() tries again.
    if (const int port = server_->listen(0); port != 0) {
        thread_ = std::make_unique<RequestHandler>(server_.get());
        thread_->start(QThread::InheritPriority);
        port_ = port;
    }
    if (inspector_)
        inspector_->setTLServerThread(thread_.get());
    return port_.load();
}

TrellanDebugger::TrellanDebugger(std::unique_ptr<ZYVCommClient> connection) : connection_(std::move(connection)) { }

TrellanDebugger::~TrellanDebugger()
{
    if (server_)
        server_->close();
    thread_.reset(); // releases a waiting request and waits for the thread to end
    if (inspector_) {
        inspector_->setTLServerThread(nullptr);
        inspector_->setDebugger(nullptr);
        inspector_->setRemoteCommClient(nullptr);
    }
    QMutexLocker lock(&connectionMutex_);
    connection_.reset();
    lock.unlock();
    server_.reset();
}

void TrellanDebugger::setHandshakeTimeLimit(int ms)
{
    handshakeMs_ = ms;
    if (server_)
        server_->setHandshakeTimeLimit(ms);
}

QByteArray TrellanDebugger::token() const
{
    return server_ && port_.load() > 0 ? server_->token() : QByteArray();
}

void TrellanDebugger::renewToken()
{
    if (server_)
        server_->setToken(ZYVCommServer::newToken());
}

QZYVSelfSuspendibleThread* TrellanDebugger::requestThread() const
{
    return thread_.get();
}

int TrellanDebugger::handleRequest(const char* request, QList<QByteArray>& arguments)
{
    // Request words match in any letter case. An unknown word, or "FEATURE" without arguments,
    // reaches the end and gives result 1 with no reply texts.
    const QByteArray word = QByteArray(request).toUpper();
    if (word == "AUTH") {
        if (arguments.isEmpty()) {
            arguments = {QByteArrayLiteral("Authentication requires a valid client identifier argument.")};
            return 1;
        }
        const QByteArray reply = QByteArrayLiteral("Successful authentication of client ") + arguments.first();
        arguments = {reply.left(kMaxAuthReply)};
        return 0;
    }
    if (word == "DISC") {
        onTranslationDone();
        arguments = {QByteArrayLiteral("Successful disconnection")};
        return CleanDisconnectResult;
    }
    if (word == "SERVER_PORT")
        return serverPort(arguments);
    if (word == "FEATURE" && !arguments.isEmpty())
        return feature(arguments);
    arguments.clear();
    return 1;
}

int TrellanDebugger::serverPort(QList<QByteArray>& arguments)
{
    // Without an argument the present connection stays. Past this point it is dropped even if the
    // new port proves unusable: "70000" returns 1 and leaves none.
    if (arguments.isEmpty())
        return 0;
    bool ok = false;
    const int port = arguments.first().trimmed().toInt(&ok);
    // The inspector lets go of the old connection first: it may be sending a choice over it.
    if (inspector_)
        inspector_->setRemoteCommClient(nullptr);
    QMutexLocker lock(&connectionMutex_);
    connection_.reset();
    if (!ok || port <= 0 || port > 65535)
        return 1;
    auto client = std::make_unique<ZYVCommClient>(port, token());
    if (!client->connect())
        return 1;
    connection_ = std::move(client);
    ZYVCommClient* connection = connection_.get();
    // Released before the inspector is told, since performRequest() and hitCount() take the same
    // lock and would block if called from there.
    lock.unlock();
    if (inspector_)
        inspector_->setRemoteCommClient(connection);
    return 0;
}

int TrellanDebugger::feature(QList<QByteArray>& arguments)
{
    {
        QMutexLocker lock(&dataMutex_);
        feature_ = arguments.at(0);
        // The texts go by position: feature, sidecar, breakpoint id, coordinate system, then its
        // parameters. Six texts give two parameters, at 4 and 5; one or two texts replace the
        // feature alone and leave sidecar and id as they were.
        if (arguments.size() >= 3) {
            sidecar_ = arguments.at(1);
            breakpointId_ = arguments.at(2);
        }
        if (arguments.size() >= 5) {
            coordSys_ = arguments.at(3);
            coordSysParameters_ = arguments.mid(4);
        }
    }
    const auto announce = [this] {
        if (inspector_)
            inspector_->sendDebuggingMessage();
    };
    // On the request thread the announcement goes through suspendAfter(), which holds this request
    // until resume(). Any other caller announces directly, without that wait. dataMutex_ is free
    // by now, so the accessors can be used meanwhile.
    if (thread_ && QThread::currentThread() == thread_.get())
        thread_->suspendAfter(announce);
    else
        announce();
    QMutexLocker lock(&dataMutex_);
    coordSys_.clear();
    coordSysParameters_.clear();
    return 0;
}

QString TrellanDebugger::performRequest(const QString& request, const zyv::v1_1::IStringArray& arguments)
{
    QMutexLocker lock(&connectionMutex_);
    if (!connection_)
        return ZYVCommRequestProtocol::FailureResult;
    return connection_->performRequest(request, arguments);
}

void TrellanDebugger::onTranslationDone()
{
    // A second caller waits here, then finds the connection gone and skips the report, so it does
    // not overwrite the counts the first one stored.
    QMutexLocker done(&doneMutex_);
    {
        QMutexLocker lock(&connectionMutex_);
        if (connection_) {
            QList<QByteArray> texts;
            const int result = connection_->request(QByteArrayLiteral("HITCOUNT_REPORT"), texts);
            // The reply alternates id and count: "p", "5", "q" stores p = 5 and q = 0, as the last
            // id lacks a count. A failed report leaves this empty, and the cache with it.
            QHash<QString, int> counts;
            if (result == 0)
                for (qsizetype i = 0; i < texts.size(); i += 2)
                    counts.insert(QString::fromLocal8Bit(texts.at(i)), i + 1 < texts.size() ? texts.at(i + 1).toInt() : 0);
            QMutexLocker data(&dataMutex_);
            hitCounts_ = counts;
        }
    }
    if (inspector_)
        inspector_->setRemoteCommClient(nullptr);
    {
        QMutexLocker lock(&connectionMutex_);
        connection_.reset();
    }
    // Nobody is let in until the next run opens a listener of its own. On the request thread (the engine
    // said "DISC") the engine's request is still answered; from elsewhere its connection goes too. The
    // request thread leaves its loop either way.
    port_ = 0;
    if (server_ && thread_ && QThread::currentThread() == thread_.get())
        server_->stopListening();
    else if (server_)
        server_->close();
    if (thread_)
        thread_->resume();
}

int TrellanDebugger::hitCount(const QString& breakpointId)
{
    {
        QMutexLocker lock(&connectionMutex_);
        // While a connection exists the cache is not consulted: a failed or empty answer counts as
        // 0. An id missing from the cache gives 0 as well.
        if (connection_) {
            QList<QByteArray> texts{breakpointId.toLocal8Bit()};
            if (connection_->request(QByteArrayLiteral("HITCOUNT"), texts) == 0 && !texts.isEmpty())
                return texts.first().toInt();
            return 0;
        }
    }
    QMutexLocker data(&dataMutex_);
    return hitCounts_.value(breakpointId);
}

int TrellanDebugger::cachedHitCounts() const
{
    QMutexLocker data(&dataMutex_);
    return int(hitCounts_.size());
}

void TrellanDebugger::clearHitcountCache()
{
    QMutexLocker data(&dataMutex_);
    hitCounts_.clear();
}

void TrellanDebugger::setHitCount(const QString& breakpointId, int count)
{
    QMutexLocker data(&dataMutex_);
    hitCounts_.insert(breakpointId, count);
}

QString TrellanDebugger::serializedFeature() const
{
    QMutexLocker data(&dataMutex_);
    // The feature is kept as UTF-8, the other texts in the local 8-bit encoding.
    // setFeatureRequest() encodes them the same way, so both sides must change together.
    return QString::fromUtf8(feature_);
}

QString TrellanDebugger::requestText() const
{
    QMutexLocker data(&dataMutex_);
    return QString::fromLocal8Bit(sidecar_);
}

QString TrellanDebugger::breakpointId() const
{
    QMutexLocker data(&dataMutex_);
    return QString::fromLocal8Bit(breakpointId_);
}

QString TrellanDebugger::coordSysDef(QStringList* parameters) const
{
    QMutexLocker data(&dataMutex_);
    if (parameters) {
        parameters->clear();
        for (const QByteArray& p : coordSysParameters_)
            parameters->append(QString::fromLocal8Bit(p));
    }
    return QString::fromLocal8Bit(coordSys_);
}

void TrellanDebugger::setFeatureRequest(const QString& breakpointId, const QString& feature, const QString& sidecar,
                                        const QString& coordSysDef, const QStringList& coordSysParameters)
{
    QMutexLocker data(&dataMutex_);
    breakpointId_ = breakpointId.toLocal8Bit();
    feature_ = feature.toUtf8();
    sidecar_ = sidecar.toLocal8Bit();
    coordSys_ = coordSysDef.toLocal8Bit();
    coordSysParameters_.clear();
    for (const QString& p : coordSysParameters)
        coordSysParameters_.append(p.toLocal8Bit());
}
