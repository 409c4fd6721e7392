// The geometry and data types of the formats a super document writes and reads.
#include "tlsuperdoc.h"

#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvgeomtypemgr.h"

// Hands out type managers per format and direction, each made on the first call that asks for
// creation and then kept in the document's hash. Keys carry the direction, so one format has
// separate entries, such as R:X for reading and W:X for writing. The document keeps ownership;
// callers get a plain pointer, which can be null.
ZYVGeomTypeMgr* TLSuperDoc::zyvGeomTypeMgr(const QString& format, bool isSource, bool create) const
{
    const QString key = (isSource ? QStringLiteral("R:") : QStringLiteral("W:")) + format;
    if (const auto it = geomTypeMgrs_.constFind(key); it != geomTypeMgrs_.constEnd())
        return it->get();
    if (!create)
        return nullptr;
    std::shared_ptr<ZYVGeomTypeMgr> manager = ZYVGeomTypeMgr::create(format, isSource);
    geomTypeMgrs_.insert(key, manager);
    return manager.get();
}

ZYVDataTypeMgr* TLSuperDoc::zyvDataTypeMgr(const QString& format, bool isSource, bool create) const
{
    const QString key = (isSource ? QStringLiteral("R:") : QStringLiteral("W:")) + format;
    if (const auto it = dataTypeMgrs_.constFind(key); it != dataTypeMgrs_.constEnd())
        return it->get();
    if (!create)
        return nullptr;
    std::shared_ptr<ZYVDataTypeMgr> manager = ZYVDataTypeMgr::create(format, isSource);
    // A failed creation is not stored, so a later call tries again.
    if (!manager)
        return nullptr;
    dataTypeMgrs_.insert(key, manager);
    return manager.get();
}
