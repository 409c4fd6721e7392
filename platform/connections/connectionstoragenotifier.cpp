/*
 * Creates the one notifier on the first call, in the caller's thread, and never deletes it.
 */
#include "connectionstoragenotifier.h"

namespace ui::param::model {

ConnectionStorageNotifier* ConnectionStorageNotifier::instance()
{
    static ConnectionStorageNotifier* notifier = new ConnectionStorageNotifier();
    return notifier;
}

} // namespace ui::param::model

#include "moc_connectionstoragenotifier.cpp"
