// The breakpoint debugger of runs with breakpoints. It listens on 127.0.0.1 (port()) for the engine,
// which authenticates with the run's token (token(), handed over in the engine's owner-only parameter
// file), announces its own port ("SERVER_PORT", the editor connects back there), sends each paused
// feature ("FEATURE") and finally says goodbye ("DISC"). A paused feature reaches the breakpoint
// inspector through the GUI thread while the request thread waits for the user's choice; the engine
// waits for the reply meanwhile. At the end of a run the debugger keeps the breakpoints' hit counts.
//
// The debugger outlives the runs (its hit-count cache answers between them), but it listens only while a
// run may use it: listen() opens a fresh listener, with a fresh port and token, before each run with
// breakpoints, and onTranslationDone() closes it, so that no local peer finds it between runs. A peer that
// connects and does not authenticate in time is dropped and the next one served.
//
// Threads: requests are served on the request thread (RequestHandler); the inspector's choices,
// hitCount and the end of a run come from the GUI thread. The connection back to the engine is only
// used under the connection lock, so the request thread never replaces it while the GUI thread uses it,
// and onTranslationDone runs once at a time.
#pragma once

#include "ipc/zyvcommrequesthandler.h"

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>

class QZYVBreakpointInspector;
class QZYVSelfSuspendibleThread;
class RequestHandler;
class ZYVCommClient;
class ZYVCommServer;

namespace zyv::v1_1 {
class IStringArray;
}

class TrellanDebugger : public ZYVCommRequestHandler
{
public:
    // Listens for the engine; the inspector (may be null) shows paused features.
    explicit TrellanDebugger(QZYVBreakpointInspector* inspector = nullptr);
    // A debugger that does not listen and talks to an engine over the given channel (tests, replays).
    explicit TrellanDebugger(std::unique_ptr<ZYVCommClient> connection);
    ~TrellanDebugger() override;
    TrellanDebugger(const TrellanDebugger&) = delete;
    TrellanDebugger& operator=(const TrellanDebugger&) = delete;

    // The port the debugger listens on; 0 when it does not listen (listening failed, or the run ended).
    int port() const { return port_.load(); }
    // Listens for the next run: a listener already open is kept, else a new one is opened on a port the
    // system chooses, with a fresh token, and served by a new request thread. The port (0 when listening
    // failed).
    int listen();
    // How long a peer has to authenticate after it connected (ms), for this and later listeners.
    void setHandshakeTimeLimit(int ms);
    // The secret the engine must present first ("AUTH"); empty when the debugger does not listen.
    QByteArray token() const;
    // A fresh secret for the next run (the previous run's engine can no longer authenticate).
    void renewToken();

    int handleRequest(const char* request, QList<QByteArray>& arguments) override;

    // The channel to the running engine's own port; null when none is connected. Use it on the GUI
    // thread only through performRequest, which holds the connection lock.
    ZYVCommClient* connection() const { return connection_.get(); }
    // Sends a request to the engine under the connection lock; the failure text without a connection.
    QString performRequest(const QString& request, const zyv::v1_1::IStringArray& arguments);

    // The run is over: the final hit counts replace the cache, the connection goes, the inspector is
    // disconnected, a waiting request thread is released and the listener is closed (port() is 0).
    void onTranslationDone();

    // The breakpoint's hit count: asked of the engine while one is connected, else from the cache.
    int hitCount(const QString& breakpointId);
    int cachedHitCounts() const;
    void clearHitcountCache();
    // Sets a cached hit count (as a final report would).
    void setHitCount(const QString& breakpointId, int count);

    // The last paused feature: the engine's serialized feature, its sidecar name, the breakpoint's id
    // and the coordinate system (name and parameters; emptied when the request thread goes on).
    QString serializedFeature() const;
    QString requestText() const;
    QString breakpointId() const;
    QString coordSysDef(QStringList* parameters = nullptr) const;
    // Sets the paused feature as a "FEATURE" request would, without waiting.
    void setFeatureRequest(const QString& breakpointId, const QString& feature, const QString& sidecar,
                           const QString& coordSysDef, const QStringList& coordSysParameters);

    // The request thread (null when listening failed).
    QZYVSelfSuspendibleThread* requestThread() const;

private:
    int serverPort(QList<QByteArray>& arguments);
    int feature(QList<QByteArray>& arguments);

    // The main window owns the inspector and may destroy it before the controller destroys the debugger.
    QPointer<QZYVBreakpointInspector> inspector_;
    std::atomic<int> port_{0};
    int handshakeMs_ = 0; // 0: the server's default
    std::unique_ptr<ZYVCommServer> server_;
    std::unique_ptr<RequestHandler> thread_;

    mutable QMutex connectionMutex_;
    std::unique_ptr<ZYVCommClient> connection_;
    QMutex doneMutex_;

    mutable QMutex dataMutex_;
    QByteArray feature_;
    QByteArray sidecar_;
    QByteArray breakpointId_;
    QByteArray coordSys_;
    QList<QByteArray> coordSysParameters_;
    QHash<QString, int> hitCounts_;
};
