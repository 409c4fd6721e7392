/*
 * Collects events from spans and from the usage-statistics session in one process-wide object.
 * recordEvent() drops events outside the telemetry session while recordAlways() skips that test;
 * both end in recordLocked(), which keeps the event in memory and hands it to the line writer.
 */
#include "telemetry/telemetrysink.h"

#include "log/zyvjsonlinewriter.h"

namespace zyv::internal::_v0::telemetry {

TelemetrySink::TelemetrySink() : writer_(std::make_unique<ZYVJsonLineWriter>(QStringLiteral("telemetry.jsonl"))) { }

// Defined here because the header only declares ZYVJsonLineWriter, and unique_ptr needs the
// complete type to delete it.
TelemetrySink::~TelemetrySink() = default;

TelemetrySink& TelemetrySink::instance()
{
    static TelemetrySink sink;
    return sink;
}

bool TelemetrySink::startTelemetrySession()
{
    QMutexLocker lock(&mutex_);
    if (telemetryActive_)
        return false;
    telemetryActive_ = true;
    recordLocked(QStringLiteral("telemetry"), QStringLiteral("session_started"), {});
    return true;
}

bool TelemetrySink::stopTelemetrySession()
{
    QMutexLocker lock(&mutex_);
    if (!telemetryActive_)
        return false;
    // Recorded under the same lock that clears the flag, so no recordEvent() of another thread can
    // follow this mark within the session.
    recordLocked(QStringLiteral("telemetry"), QStringLiteral("session_stopped"), {});
    telemetryActive_ = false;
    return true;
}

bool TelemetrySink::telemetrySessionActive() const
{
    QMutexLocker lock(&mutex_);
    return telemetryActive_;
}

bool TelemetrySink::recordEvent(const QString& span, const QString& event, const QJsonObject& attributes)
{
    QMutexLocker lock(&mutex_);
    if (!telemetryActive_)
        return false;
    recordLocked(span, event, attributes);
    return true;
}

void TelemetrySink::recordAlways(const QString& span, const QString& event, const QJsonObject& attributes)
{
    QMutexLocker lock(&mutex_);
    recordLocked(span, event, attributes);
}

void TelemetrySink::recordLocked(const QString& span, const QString& event, const QJsonObject& attributes)
{
    // The caller must hold mutex_. Record 1001 pushes out the oldest one, while the writer below
    // is still given each record.
    records_.append(TelemetryRecord{span, event, attributes});
    if (records_.size() > kKeptRecords)
        records_.remove(0, records_.size() - kKeptRecords);
    writer_->append(QJsonObject{
        {QStringLiteral("span"), span}, {QStringLiteral("event"), event}, {QStringLiteral("attributes"), attributes}});
}

QList<TelemetryRecord> TelemetrySink::recordedEvents() const
{
    QMutexLocker lock(&mutex_);
    return records_;
}

void TelemetrySink::clearRecordedEvents()
{
    QMutexLocker lock(&mutex_);
    records_.clear();
}

} // namespace zyv::internal::_v0::telemetry
