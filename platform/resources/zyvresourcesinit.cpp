#include "resources/zyvresourcesinit.h"

#include <QtCore/QtGlobal>

#include <mutex>

static void registerZyvResources()
{
    Q_INIT_RESOURCE(zyvresources);
}

void zyvInitResources()
{
    static std::once_flag once;
    std::call_once(once, registerZyvResources);
}
