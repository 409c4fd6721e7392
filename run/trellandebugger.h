// The breakpoint debugger of a debugging run: it holds the request channel to the running
// translation and the breakpoint hit counts it has cached for the inspector.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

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
    // The port the debugger listens on for the engine; 0 or less when it does not listen.
    int port() const;

    // Hit counts by breakpoint identifier.
    void setHitCount(const QString& breakpointId, int count);
    int hitCount(const QString& breakpointId) const { return hitCounts_.value(breakpointId); }
    int cachedHitCounts() const { return int(hitCounts_.size()); }
    // Forgets every cached hit count.
    void clearHitcountCache();
    // The run ended: with a connection, the engine's final hit counts ("HITCOUNT_REPORT": one
    // "<breakpoint id> <count>" per line) replace the cache, and the connection is dropped.
    void onTranslationDone();

    // The last feature the engine sent from a breakpoint: the breakpoint's id, the serialised feature,
    // the request's second text and the feature's coordinate system (definition and parameters).
    void setFeatureRequest(const QString& breakpointId, const QString& feature, const QString& text,
                           const QString& coordSysDef, const QStringList& coordSysParameters);
    QString breakpointId() const { return breakpointId_; }
    QString serializedFeature() const { return feature_; }
    QString requestText() const { return requestText_; }
    QString coordSysDef(QStringList* parameters = nullptr) const;

private:
    std::unique_ptr<ZYVCommClient> connection_;
    QHash<QString, int> hitCounts_;
    QString breakpointId_;
    QString feature_;
    QString requestText_;
    QString coordSysDef_;
    QStringList coordSysParameters_;
};
