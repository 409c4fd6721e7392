#include "run/trellandebugger.h"

#include "ipc/zyvcommclient.h"

TrellanDebugger::TrellanDebugger(std::unique_ptr<ZYVCommClient> connection) : connection_(std::move(connection)) { }

TrellanDebugger::~TrellanDebugger() = default;

void TrellanDebugger::setHitCount(const QString& breakpointId, int count)
{
    hitCounts_.insert(breakpointId, count);
}

void TrellanDebugger::clearHitcountCache()
{
    hitCounts_.clear();
}
