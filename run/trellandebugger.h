// The breakpoint debugger of a debugging run: it holds the request channel to the running
// translation and the breakpoint hit counts it has cached for the inspector.
#pragma once

#include <QHash>
#include <QString>

#include <memory>

class ZYVCommClient;

class TrellanDebugger
{
public:
    // The debugger owns the channel (null: no connection yet).
    explicit TrellanDebugger(std::unique_ptr<ZYVCommClient> connection = nullptr);
    virtual ~TrellanDebugger();
    TrellanDebugger(const TrellanDebugger&) = delete;
    TrellanDebugger& operator=(const TrellanDebugger&) = delete;

    // The channel to the running translation; null when there is none.
    ZYVCommClient* connection() const { return connection_.get(); }

    // Hit counts by breakpoint identifier.
    void setHitCount(const QString& breakpointId, int count);
    int hitCount(const QString& breakpointId) const { return hitCounts_.value(breakpointId); }
    int cachedHitCounts() const { return int(hitCounts_.size()); }
    // Forgets every cached hit count.
    void clearHitcountCache();

private:
    std::unique_ptr<ZYVCommClient> connection_;
    QHash<QString, int> hitCounts_;
};
