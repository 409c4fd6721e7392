/*
 * Rereads the one shared catalogue and then has the transformer, format and package managers emit
 * documentsChanged, whichever of them was asked to refresh.
 */
#include "documentmanager.h"

#include "server/remoteformatmanager.h"
#include "server/remotepackagemanager.h"
#include "server/remotetransformermanager.h"

namespace zyv::pellox_rest_api {

void DocumentManager::refresh()
{
    // Loading comes first, so that a slot run by the signal already reads the new catalogue.
    Cache::loadCatalogue();
    announceAll();
}

Cache::Publisher DocumentManager::publisher(const Cache::Document& entry) const
{
    // Without a cache the answer is a default-constructed publisher.
    return Cache::instance_ ? Cache::instance_->publisher(entry) : Cache::Publisher();
}

void DocumentManager::announceAll()
{
    for (DocumentManager* manager : {static_cast<DocumentManager*>(RemoteTransformerManager::object()),
                                     static_cast<DocumentManager*>(RemoteFormatManager::object()),
                                     static_cast<DocumentManager*>(RemotePackageManager::object())})
        Q_EMIT manager->documentsChanged();
}

} // namespace zyv::pellox_rest_api

#include "moc_documentmanager.cpp"
