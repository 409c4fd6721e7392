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
    for (const Cache::Document& document : formats()) {
        if (document.name == name)
            return document;
    }
    return std::nullopt;
}

} // namespace zyv::pellox_rest_api

#include "moc_remoteformatmanager.cpp"
