/*
 * Keeps one shared dispatcher by counting its holders. The mutex guards the count together with
 * creation and deletion, while instance() reads the atomic pointer without it; a pointer stays
 * valid only as long as some holder remains.
 */
#include "engine/zyvobjectsdispatcher.h"

#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

#include <atomic>

namespace ui::cmd {

namespace {
QMutex gLifeMutex;
int gHolders = 0;
std::atomic<ZYVObjectsDispatcher*> gInstance{nullptr};
} // namespace

ZYVObjectsDispatcher::ZYVObjectsDispatcher() = default;
ZYVObjectsDispatcher::~ZYVObjectsDispatcher() = default;

ZYVObjectsDispatcher* ZYVObjectsDispatcher::instance()
{
    return gInstance.load();
}

void ZYVObjectsDispatcher::acquire()
{
    QMutexLocker lock(&gLifeMutex);
    if (gHolders++ == 0)
        gInstance.store(new ZYVObjectsDispatcher);
}

void ZYVObjectsDispatcher::release()
{
    QMutexLocker lock(&gLifeMutex);
    if (gHolders == 0)
        return;
    if (--gHolders == 0)
        delete gInstance.exchange(nullptr);
}

} // namespace ui::cmd

#include "moc_zyvobjectsdispatcher.cpp"
