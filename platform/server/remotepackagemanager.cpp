/*
 * Looks packages up in the shared catalogue cache, which is read anew on each call. The
 * single-package lookup searches the list that packages() returns, so a missing catalogue simply
 * gives it nothing to search.
 */
#include "remotepackagemanager.h"

namespace zyv::pellox_rest_api {

RemotePackageManager* RemotePackageManager::instance()
{
    return Cache::instance_ ? object() : nullptr;
}

RemotePackageManager* RemotePackageManager::object()
{
    static RemotePackageManager* manager = new RemotePackageManager;
    return manager;
}

QList<Cache::Document> RemotePackageManager::packages() const
{
    return Cache::instance_ ? Cache::instance_->documents(Cache::kPackageDocument) : QList<Cache::Document>();
}

bool RemotePackageManager::package(const QString& packageId, const QString& packageVersion,
                                   Cache::Document& document) const
{
    const QList<Cache::Document> all = packages();
    for (const Cache::Document& candidate : all) {
        // The first match in list order wins: with versions 1.0 and 2.0 listed in that order, an
        // empty packageVersion yields 1.0, not the newest.
        if (candidate.name == packageId && (packageVersion.isEmpty() || candidate.version == packageVersion)) {
            document = candidate;
            return true;
        }
    }
    return false;
}

} // namespace zyv::pellox_rest_api

#include "moc_remotepackagemanager.cpp"
