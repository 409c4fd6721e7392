#include "cataloguefolders.h"

CatalogueFolders::CatalogueFolders(ResourceType userType)
    : m_userType(userType)
{
}

void CatalogueFolders::set(const QString& bundledCatalogue, const QString& user)
{
    QWriteLocker locker(&m_lock);
    m_bundled = bundledCatalogue;
    m_user = user;
    m_set = true;
}

QString CatalogueFolders::bundled() const
{
    QReadLocker locker(&m_lock);
    return m_set ? m_bundled : ZYV_bundledCatalogueDirectory();
}

QString CatalogueFolders::user() const
{
    QReadLocker locker(&m_lock);
    return m_set ? m_user : ZYV_userResourceDirectory(m_userType);
}
