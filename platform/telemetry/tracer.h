// Starts spans. There is one tracer per process, handed out by getTracer().
#pragma once

#include "telemetry/span.h"

#include <memory>

namespace zyv::internal::_v0::telemetry {

class Tracer
{
public:
    std::shared_ptr<Span> startSpan(const QString& name, const Attributes& attributes = {});
};

} // namespace zyv::internal::_v0::telemetry

// The tracer of the process.
std::shared_ptr<zyv::internal::_v0::telemetry::Tracer> getTracer();
