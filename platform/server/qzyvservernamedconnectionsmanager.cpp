/*
 * Collects connection references in order of arrival and, apart from them, a set of names uploaded
 * by default; marking a name does not need a reference to it.
 */
#include "qzyvservernamedconnectionsmanager.h"

#include <algorithm>

void QZYVServerNamedConnectionsManager::addReference(const QString& type, const QString& name, int referenceType,
                                                     const QString& family)
{
    // Type and family are not compared: a database and a web connection may both be called "Main",
    // but a second database "Main" is dropped.
    const bool held = std::any_of(references_.cbegin(), references_.cend(), [&](const Reference& r) {
        return r.name == name && r.referenceType == referenceType;
    });
    if (!held && !name.isEmpty())
        references_.append({type, name, referenceType, family});
}

bool QZYVServerNamedConnectionsManager::hasReference(const QString& name) const
{
    return std::any_of(references_.cbegin(), references_.cend(), [&](const Reference& r) { return r.name == name; });
}

void QZYVServerNamedConnectionsManager::updateDefaultUploadForConnection(const QString& name, bool upload)
{
    if (upload)
        uploadedByDefault_.insert(name);
    else
        uploadedByDefault_.remove(name);
}
