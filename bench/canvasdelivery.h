// Waiting for the canvas to take in a document's changes: the notices it has queued are delivered and the
// events they posted are served.
#pragma once

#include "canvas/tldoccanvasnotifier.h"
#include "wsmodel/tldoc.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>

namespace benchtiming {

inline void settleCanvasDelivery(TLDoc* doc)
{
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier());
    QDeadlineTimer deadline(30000);
    while (notifier && notifier->deliveryPending() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace benchtiming
