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
    const ResourceType userType_;
    mutable QReadWriteLock lock_;
    QString bundled_;
    QString user_;
    bool set_ = false;
};
