/*
 * Passes the compatibility on to the dispatcher's global state, and drops it silently when there
 * is no dispatcher.
 */
#include "engine/zyvsessioncompatibility.h"

#include "engine/zyvobjectsdispatcher.h"

namespace ui::core {

void setQuarnQuarnisCompatibilityForZYVSession(const QString& compatibility)
{
    if (ui::cmd::ZYVObjectsDispatcher* dispatcher = ui::cmd::ZYVObjectsDispatcher::instance())
        dispatcher->setGlobalState(kSessionQuarnisCompatibility, compatibility);
}

} // namespace ui::core
