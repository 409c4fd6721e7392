// The engine's end of the breakpoint debugger (docs/formats/debugger-protocol.md): it connects to the
// editor's debugger with the run's token, serves the editor's requests on a port of its own (announced
// with "SERVER_PORT"; MODE, HITCOUNT, HITCOUNT_REPORT, STATE, UPDATE) on a thread, and pauses the run at
// a feature (FEATURE, waiting for the reply) when the link's breakpoint is on and its test clause and
// hit-count clause hold, or when the editor asked to step to the next link. "DISC" ends it.
#pragma once

#include "engine/zyvdebughook.h"
#include "ipc/zyvcommrequesthandler.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <mutex>
#include <thread>

class ZYVCommClient;
class ZYVCommServer;

class ZYVEngineDebugger : public ZYVDebugHook, public ZYVCommRequestHandler
{
public:
    // How the run goes on: the editor's "MODE" words.
    enum class Mode { Continue, Break, Step, NeverStop, Stop };

    // Connects to the editor; null when it cannot be reached or refuses the token.
    static std::unique_ptr<ZYVDebugHook> create(int editorPort, const QByteArray& token, const QList<Breakpoint>& breakpoints,
                                                const std::function<void(int, const QString&)>& log);
    ~ZYVEngineDebugger() override;

    bool featureAtLink(unsigned long long linkId, const QString& breakpointId, const ZYVFeature& feature) override;
    void finish() override;
    int handleRequest(const char* request, QList<QByteArray>& arguments) override;

    // Whether the test clause (lines "TEST <left> <operator> <right>", combined by "BOOL_OP": OR unless it
    // says AND; "No" or empty: always) holds for the feature.
    static bool testClauseHolds(const QHash<QString, QString>& settings, const ZYVFeature& feature);
    // Whether the hit-count clause ("HITCOUNT <op> <n>" with ==, <, >, MOF; empty: always) holds.
    static bool hitCountHolds(const QString& clause, int hits);
    // The feature as the engine sends it: a feature store's schema line and feature line.
    static QByteArray serialize(const ZYVFeature& feature);

private:
    ZYVEngineDebugger(const QList<Breakpoint>& breakpoints, std::function<void(int, const QString&)> log);
    void serve();

    std::function<void(int, const QString&)> log_;
    std::unique_ptr<ZYVCommClient> client_;
    std::unique_ptr<ZYVCommServer> server_;
    std::thread thread_;
    bool finished_ = false;

    std::mutex mutex_; // guards what the editor's requests change
    Mode mode_ = Mode::Continue;
    QHash<QString, Breakpoint> breakpoints_;
    QHash<QString, int> hits_;
    unsigned long long pausedLink_ = 0;
};
