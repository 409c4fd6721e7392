/*
 * Hands out both folders under a read-write lock; set_ rather than an empty path decides between
 * defaults and given paths, so empty paths passed to set() count.
 */
#include "cataloguefolders.h"

CatalogueFolders::CatalogueFolders(ResourceType userType) : userType_(userType) { }

void CatalogueFolders::set(const QString& bundledCatalogue, const QString& user)
{
    QWriteLocker locker(&lock_);
    bundled_ = bundledCatalogue;
    user_ = user;
    set_ = true;
}

QString CatalogueFolders::bundled() const
{
    QReadLocker locker(&lock_);
    return set_ ? bundled_ : ZYV_bundledCatalogueDirectory();
}

QString CatalogueFolders::user() const
{
    QReadLocker locker(&lock_);
    return set_ ? user_ : ZYV_userResourceDirectory(userType_);
}
