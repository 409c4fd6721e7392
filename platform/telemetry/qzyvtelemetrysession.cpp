/*
 * Passes each call on to the usage-statistics session or the telemetry sink. The two sessions
 * start independently, and a refused start or stop is not reported.
 */
#include "telemetry/qzyvtelemetrysession.h"

#include "telemetry/telemetrysink.h"

using zyv::internal::_v0::telemetry::TelemetrySink;

void QZYVStartUsageStatsSession(const QZYVUsageStatsOptions* options)
{
    IZYVUsageStatsSession::startSession(options);
}

void QZYVStartTelemetrySession()
{
    TelemetrySink::instance().startTelemetrySession();
}

void QZYVStopTelemetrySession()
{
    TelemetrySink::instance().stopTelemetrySession();
}

bool QZYVTelemetrySessionActive()
{
    return TelemetrySink::instance().telemetrySessionActive();
}
