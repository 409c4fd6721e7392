#include "timedconnect.h"

namespace ui::core {

QTimer* timedConnectTimer(QObject* receiver, const std::function<void()>& slot, int msec)
{
    auto* timer = new QTimer(receiver);
    timer->setObjectName(QStringLiteral("timedConnect"));
    timer->setSingleShot(true);
    timer->setInterval(msec);
    QObject::connect(timer, &QTimer::timeout, receiver, slot);
    return timer;
}

} // namespace ui::core
