// The package entries of the downloaded Pellox catalogue.
#pragma once

#include "server/documentmanager.h"

namespace zyv::pellox_rest_api {

class RemotePackageManager : public DocumentManager
{
    Q_OBJECT

public:
    // Null while there is no catalogue.
    static RemotePackageManager* instance();
    static RemotePackageManager* object();

    QList<Cache::Document> packages() const;
    // Fills document with the package of that identifier and version (any version when empty); false
    // (document untouched) when the catalogue has none.
    bool package(const QString& packageId, const QString& packageVersion, Cache::Document& document) const;

private:
    RemotePackageManager() = default;
};

} // namespace zyv::pellox_rest_api
