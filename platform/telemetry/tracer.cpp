/*
 * Hands out one shared tracer; a span it starts lives until the last shared pointer to it is gone.
 */
#include "telemetry/tracer.h"

namespace zyv::internal::_v0::telemetry {

std::shared_ptr<Span> Tracer::startSpan(const QString& name, const Attributes& attributes)
{
    return std::make_shared<Span>(name, attributes);
}

} // namespace zyv::internal::_v0::telemetry

std::shared_ptr<zyv::internal::_v0::telemetry::Tracer> getTracer()
{
    static const auto tracer = std::make_shared<zyv::internal::_v0::telemetry::Tracer>();
    return tracer;
}
