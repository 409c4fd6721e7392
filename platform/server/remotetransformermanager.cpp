/*
 * Answers transformer queries from the shared catalogue cache. The tag filter, the tag collection
 * and the case-insensitive lookup walk the list from transformers(), while an exact lookup asks
 * the cache by name. The manager object can exist before any catalogue does, so others can connect
 * to its signals early.
 */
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
    const QList<Cache::Document> all = transformers();
    for (const Cache::Document& document : all) {
        // The tag is compared exactly, including letter case.
        if (document.categories.contains(tag))
            result.append(document);
    }
    return result;
}

QSet<QString> RemoteTransformerManager::categories() const
{
    QSet<QString> tags;
    const QList<Cache::Document> all = transformers();
    for (const Cache::Document& document : all) {
        // The set absorbs repeats: entries tagged A, B and B, C give A, B and C.
        for (const QString& tag : document.categories)
            tags.insert(tag);
    }
    return tags;
}

std::optional<Cache::Document> RemoteTransformerManager::transformer(const QString& name, int version,
                                                                     int nameMatch) const
{
    // Any nameMatch other than kNameIgnoringCase is treated as an exact comparison.
    const Qt::CaseSensitivity cs = nameMatch == kNameIgnoringCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    std::optional<Cache::Document> found;
    if (cs == Qt::CaseSensitive) {
        if (!Cache::instance_)
            return found;
        for (const Cache::Document* document : Cache::instance_->documentsNamed(Cache::kTransformerDocument, name)) {
            if (version == kNewestVersion) {
                // A strict comparison keeps the first of equal versions: with 2, 5 and 5 the
                // result is the first 5. A specific version instead returns at its first match.
                if (!found || document->versionNumber() > found->versionNumber())
                    found = *document;
            } else if (document->versionNumber() == version) {
                return *document;
            }
        }
        return found;
    }
    // The catalogue is walked without copying it (a shared list iterated as non-const would detach).
    const QList<Cache::Document> all = transformers();
    // Names differing only in case compete here as one: for "Foo" version 3 and "foo" version 4,
    // kNewestVersion gives "foo".
    for (const Cache::Document& document : all) {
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
