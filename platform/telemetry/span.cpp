/*
 * Merges a span's attributes with those of each event and hands the result to the telemetry sink.
 * The span's mutex guards its attributes and its ended flag, and is released before the sink takes
 * its own.
 */
#include "telemetry/span.h"

#include "telemetry/telemetrysink.h"

namespace zyv::internal::_v0::telemetry {

Span::Span(const QString& name, const Attributes& attributes) : name_(name), attributes_(attributes) { }

Span::~Span()
{
    end();
}

void Span::setAttribute(const QString& key, const AttributeValue& value)
{
    QMutexLocker lock(&mutex_);
    attributes_.insert(key, value);
}

Attributes Span::attributes() const
{
    QMutexLocker lock(&mutex_);
    return attributes_;
}

bool Span::addEvent(const QString& event, const Attributes& attributes)
{
    QJsonObject merged;
    {
        QMutexLocker lock(&mutex_);
        if (ended_)
            return false;
        merged = attributesToJson(attributes_);
    }
    const QJsonObject own = attributesToJson(attributes);
    // insert() replaces an equal key: a span with tab "a" and query "x" and an event with tab "b"
    // give tab "b", query "x".
    for (auto it = own.constBegin(); it != own.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    return TelemetrySink::instance().recordEvent(name_, event, merged);
}

void Span::end()
{
    QMutexLocker lock(&mutex_);
    ended_ = true;
}

bool Span::isEnded() const
{
    QMutexLocker lock(&mutex_);
    return ended_;
}

} // namespace zyv::internal::_v0::telemetry
