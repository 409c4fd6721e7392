// The transformer entries of the downloaded Pellox catalogue.
#pragma once

#include "server/documentmanager.h"

#include <QtCore/QSet>

#include <optional>

namespace zyv::pellox_rest_api {

class RemoteTransformerManager : public DocumentManager
{
    Q_OBJECT

public:
    static constexpr int kNewestVersion = -1;
    // How transformer() compares names: 0 exactly, 1 ignoring letter case.
    enum NameMatch : int { kExactName = 0, kNameIgnoringCase = 1 };

    // Null while there is no catalogue.
    static RemoteTransformerManager* instance();
    // The manager object whether or not a catalogue exists (for signal connections).
    static RemoteTransformerManager* object();

    // Every transformer entry, in catalogue order.
    QList<Cache::Document> transformers() const;
    // The entries carrying the tag.
    QList<Cache::Document> transformers(const QString& tag) const;
    // Every tag of every entry.
    QSet<QString> categories() const;
    // The entry of that name and version (the highest version for kNewestVersion), or none.
    std::optional<Cache::Document> transformer(const QString& name, int version, int nameMatch) const;

private:
    RemoteTransformerManager() = default;
};

} // namespace zyv::pellox_rest_api
