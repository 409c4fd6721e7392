/*
 * Answers format queries straight from the shared catalogue cache and keeps no list of its own, so
 * each result reflects the cache at the moment of the call. Both queries test Cache::instance_
 * first and come back empty without it.
 */
#include "remoteformatmanager.h"

namespace zyv::pellox_rest_api {

RemoteFormatManager* RemoteFormatManager::instance()
{
    return Cache::instance_ ? object() : nullptr;
}

RemoteFormatManager* RemoteFormatManager::object()
{
    static RemoteFormatManager* manager = new RemoteFormatManager;
    return manager;
}

QList<Cache::Document> RemoteFormatManager::formats() const
{
    return Cache::instance_ ? Cache::instance_->documents(Cache::kFormatDocument) : QList<Cache::Document>();
}

std::optional<Cache::Document> RemoteFormatManager::format(const QString& name) const
{
    if (!Cache::instance_)
        return std::nullopt;
    const QList<const Cache::Document*> named = Cache::instance_->documentsNamed(Cache::kFormatDocument, name);
    if (named.isEmpty())
        return std::nullopt;
    // The cache hands out pointers to its own entries; the first match is copied so that the
    // caller's result does not depend on them.
    return *named.first();
}

} // namespace zyv::pellox_rest_api

#include "moc_remoteformatmanager.cpp"
