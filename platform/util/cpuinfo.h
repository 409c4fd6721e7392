// What the machine's processor is, for the program's start-up telemetry.
#pragma once

#include <QtCore/QString>

// The processor's model name and the number of logical processors, e.g. "Intel(R) Xeon(R) Gold 6230 CPU
// @ 2.10GHz (8 logical processors)"; the processor architecture when the system names no model. Read
// once per process.
QString ZYV_getCPUInfo();

namespace zyvutil {

// The description ZYV_getCPUInfo gives for the text of /proc/cpuinfo: the first "model name" (else
// "Processor", "cpu model", "Hardware" or "cpu"), spaces collapsed, followed by the count in brackets
// when it is positive; `fallback` when the text names no model.
QString cpuInfoFromText(const QString& cpuinfo, int logicalProcessors, const QString& fallback);

} // namespace zyvutil
