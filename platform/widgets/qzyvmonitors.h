// What start-up telemetry reports about the screens.
#pragma once

#include <QString>

// Number of screens attached.
int getNumMonitors();
// One entry per screen, "<width>x<height>@<device pixel ratio>", joined by "; ", primary screen first.
QString getMonitorSpecs();
// Device pixel ratio of the primary screen (1 without a screen).
double getDevicePixelRatio();
