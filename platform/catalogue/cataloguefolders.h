// The two folders a catalogue is read from: the bundled catalogue folder and the user's own folder of
// one resource kind. Until a caller sets them they follow the resource directories. Thread-safe.
#pragma once

#include "resourcedirectories.h"

#include <QReadWriteLock>
#include <QString>

class CatalogueFolders
{
public:
    explicit CatalogueFolders(ResourceType userType);

    void set(const QString& bundledCatalogue, const QString& user);
    QString bundled() const;
    QString user() const;

private:
    const ResourceType m_userType;
    mutable QReadWriteLock m_lock;
    QString m_bundled;
    QString m_user;
    bool m_set = false;
};
