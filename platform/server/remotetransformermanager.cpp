#include "remotetransformermanager.h"

namespace zyv::pellox_rest_api {

RemoteTransformerManager* RemoteTransformerManager::instance()
{
    return Cache::instance_ ? object() : nullptr;
}

RemoteTransformerManager* RemoteTransformerManager::object()
{
    static RemoteTransformerManager* manager = new RemoteTransformerManager;
    return manager;
}

QList<Cache::Document> RemoteTransformerManager::transformers() const
{
    return Cache::instance_ ? Cache::instance_->documents(Cache::kTransformerDocument) : QList<Cache::Document>();
}

QList<Cache::Document> RemoteTransformerManager::transformers(const QString& tag) const
{
    QList<Cache::Document> result;
    for (const Cache::Document& document : transformers()) {
        if (document.categories.contains(tag))
            result.append(document);
    }
    return result;
}

QSet<QString> RemoteTransformerManager::categories() const
{
    QSet<QString> tags;
    for (const Cache::Document& document : transformers()) {
        for (const QString& tag : document.categories)
            tags.insert(tag);
    }
    return tags;
}

std::optional<Cache::Document> RemoteTransformerManager::transformer(const QString& name, int version,
                                                                     int nameMatch) const
{
    const Qt::CaseSensitivity cs = nameMatch == kNameIgnoringCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    std::optional<Cache::Document> found;
    for (const Cache::Document& document : transformers()) {
        if (document.name.compare(name, cs) != 0)
            continue;
        if (version == kNewestVersion) {
            if (!found || document.versionNumber() > found->versionNumber())
                found = document;
        } else if (document.versionNumber() == version) {
            return document;
        }
    }
    return found;
}

} // namespace zyv::pellox_rest_api

#include "moc_remotetransformermanager.cpp"
