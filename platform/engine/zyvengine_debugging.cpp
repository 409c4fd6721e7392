// The breakpoint debugger, the hold file, and the faults a test asks for (a crash after N features, a
// slow run).
#include "engine/zyvengine_run.h"

#include "wsmodel/breakpoint.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatlink.h"

#include <QtCore/QFileInfo>
#include <QtCore/QThread>

#include <cstdlib>

void ZYVEngine::Run::featureCheckpoint(qsizetype features)
{
    for (qsizetype i = 0; i < features; ++i) {
        ++processed_;
        if (crashAfter_ >= 0 && processed_ > crashAfter_) {
            flushLog();
            std::abort();
        }
        if (slowMs_ > 0) {
            QThread::msleep(ulong(slowMs_));
            pollControl();
        }
    }
    if (!sincePoll_.isValid() || sincePoll_.elapsed() >= 50)
        pollControl();
}

void ZYVEngine::Run::holdUntilReleased()
{
    if (holdFile_.isEmpty())
        return;
    flushLog();
    // Bounded: a run nobody releases ends on its own after a minute.
    QElapsedTimer held;
    held.start();
    while (!QFileInfo::exists(holdFile_) && held.elapsed() < 60000) {
        pollControl();
        QThread::msleep(10);
    }
}

void ZYVEngine::Run::startDebugging()
{
    const QString portText = engineArgs_.value(QStringLiteral("DEBUG_PORT"));
    if (portText.isEmpty())
        return;
    bool ok = false;
    const int port = portText.toInt(&ok);
    const QByteArray token = engineArgs_.value(QStringLiteral("DEBUG_TOKEN")).toLatin1();
    if (!ok || port <= 0 || port > 65535 || token.isEmpty() || !ZYVDebugHook::factory()) {
        log(6, QStringLiteral("The breakpoint debugger cannot be reached; the run goes on without breakpoints."));
        return;
    }
    QList<ZYVDebugHook::Breakpoint> breakpoints;
    for (TLDoc* doc : superDoc_->documents())
        for (TLFeatLink* link : doc->featureLinks())
            if (const Breakpoint* breakpoint = link->breakpoint())
                breakpoints.append({link->breakpointId(), breakpoint->isEnabled(), breakpoint->parmValues()});
    debug_ = ZYVDebugHook::factory()(port, token, breakpoints, [this](int level, const QString& text) { log(level, text); });
    if (!debug_) {
        log(6, QStringLiteral("The breakpoint debugger cannot be reached; the run goes on without breakpoints."));
        return;
    }
    // The canvas shows the counts up to a pause.
    debug_->beforePause = [this] { reportCounts(true); };
}
