// Start-up and shut-down services of telemetry: the usage-statistics session and the telemetry session.
// The widget library's start-up services are these functions.
#pragma once

#include "telemetry/izyvusagestatssession.h"

// Starts the usage-statistics session; null options are the defaults.
void QZYVStartUsageStatsSession(const QZYVUsageStatsOptions* options = nullptr);

// Starts the telemetry session: from now on span events are recorded.
void QZYVStartTelemetrySession();

// Stops the telemetry session: later span events are dropped.
void QZYVStopTelemetrySession();

// Whether the telemetry session is active.
bool QZYVTelemetrySessionActive();
