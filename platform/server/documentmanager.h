// Base of the managers over the downloaded Pellox catalogue (transformers, formats, packages): refresh
// reads the catalogue again and announces it on every manager; publisher gives an entry's publisher.
// The managers exist only while Cache::instance_ does. GUI thread only.
#pragma once

#include "server/cache.h"

#include <QtCore/QObject>

namespace zyv::pellox_rest_api {

class DocumentManager : public QObject
{
    Q_OBJECT

public:
    // Reads catalogue.json again; every manager then emits documentsChanged (also when it is gone).
    void refresh();
    Cache::Publisher publisher(const Cache::Document& entry) const;

Q_SIGNALS:
    void documentsChanged();

protected:
    DocumentManager() = default;
    // The managers announced by refresh: those made so far.
    static void announceAll();
};

} // namespace zyv::pellox_rest_api
