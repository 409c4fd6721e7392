// A named stretch of activity that events are added to. Each event is recorded with the span's name and
// the span's attributes merged under the event's own (the event's win on equal keys). A span ends when
// end() is called or when the last reference to it goes; an ended span takes no more events.
#pragma once

#include "telemetry/attributevalue.h"

#include <QMutex>
#include <QString>

namespace zyv::internal::_v0::telemetry {

class Span
{
public:
    Span(const QString& name, const Attributes& attributes);
    ~Span();

    Span(const Span&) = delete;
    Span& operator=(const Span&) = delete;

    const QString& name() const { return name_; }

    void setAttribute(const QString& key, const AttributeValue& value);
    Attributes attributes() const;

    // Adds an event; false when the span has ended or no telemetry session is active.
    bool addEvent(const QString& event, const Attributes& attributes = {});

    void end();
    bool isEnded() const;

private:
    const QString name_;
    mutable QMutex mutex_;
    Attributes attributes_;
    bool ended_ = false;
};

} // namespace zyv::internal::_v0::telemetry
