// Implemented by the widgets that show log lines (log windows, status bars). The log manager calls
// receiveLogMessage on the GUI thread for every message routed to the widget.
#pragma once

#include "log/qzyvlogmessage.h"

#include <QObject>

class IZYVLogReceiver
{
public:
    virtual ~IZYVLogReceiver() = default;
    virtual void receiveLogMessage(const QZYVLogMessage& message) = 0;
};

#define IZYVLogReceiver_iid "zyv.log.IZYVLogReceiver/1.0"
Q_DECLARE_INTERFACE(IZYVLogReceiver, IZYVLogReceiver_iid)
