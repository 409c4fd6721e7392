// Where telemetry ends up. Nothing leaves the machine: while a session is active, events are kept in a
// bounded in-memory list (newest last) and, under ZYV_TEST_RECORD, appended to telemetry.jsonl as
// {"span", "event", "attributes"}. Outside a session events are dropped. Thread-safe.
#pragma once

#include "telemetry/attributevalue.h"

#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QString>

#include <memory>

class ZYVJsonLineWriter;

namespace zyv::internal::_v0::telemetry {

struct TelemetryRecord
{
    QString span;
    QString event;
    QJsonObject attributes;
};

class TelemetrySink
{
public:
    static constexpr int kKeptRecords = 1000;

    static TelemetrySink& instance();

    // The telemetry session (spans and their events).
    bool startTelemetrySession();
    bool stopTelemetrySession();
    bool telemetrySessionActive() const;

    // Records one event of the telemetry session; false (and nothing kept) outside a session.
    bool recordEvent(const QString& span, const QString& event, const QJsonObject& attributes);

    // Records regardless of the telemetry session; used by the usage-statistics session for its own lines.
    void recordAlways(const QString& span, const QString& event, const QJsonObject& attributes);

    // The records kept in memory, oldest first, and a way to forget them (tests).
    QList<TelemetryRecord> recordedEvents() const;
    void clearRecordedEvents();

    ~TelemetrySink();

private:
    TelemetrySink();
    void recordLocked(const QString& span, const QString& event, const QJsonObject& attributes);

    mutable QMutex mutex_;
    bool telemetryActive_ = false;
    QList<TelemetryRecord> records_;
    std::unique_ptr<ZYVJsonLineWriter> writer_;
};

} // namespace zyv::internal::_v0::telemetry
