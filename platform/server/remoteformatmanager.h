// The format entries of the downloaded Pellox catalogue.
#pragma once

#include "server/documentmanager.h"

#include <optional>

namespace zyv::pellox_rest_api {

class RemoteFormatManager : public DocumentManager
{
    Q_OBJECT

public:
    // Null while there is no catalogue.
    static RemoteFormatManager* instance();
    static RemoteFormatManager* object();

    QList<Cache::Document> formats() const;
    // The entry of that format short name (exact), or none.
    std::optional<Cache::Document> format(const QString& name) const;

private:
    RemoteFormatManager() = default;
};

} // namespace zyv::pellox_rest_api
