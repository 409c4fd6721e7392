// Datasets a reader takes from the web: a GeoJSON or JSON document at an http or https address, fetched
// whole (bounded in size and time) with the bearer token of the dataset's web connection, when it has one.
// The token comes from the named connection the dataset names (its secrets opened from the user's store)
// or from the dataset's own embedded token (opened from its seal); it goes into the request's
// Authorization header only, never into a log line, an error or the address. https certificates are
// checked; plain http is taken on the loopback only; redirects are followed only within the address's
// origin, so the token never reaches another host.
#pragma once

#include "engine/zyvdatasetsource.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QUrl>

#include <memory>

class DatasetMgr;

class ZYVWebDataset
{
public:
    static constexpr qint64 kMaxBytes = qint64(512) << 20;
    static constexpr int kTimeoutMs = 60000;

    // Whether a dataset value is a web address (http or https) rather than a path.
    static bool isWebAddress(const QString& value);
    // Whether the engine reads from the address: https, or http on the loopback; no user information.
    static bool isAllowedAddress(const QUrl& url);
    // The address as logs and errors show it: no user information, no query.
    static QString displayAddress(const QUrl& url);

    // The token a dataset's web connection gives, empty when it has no web connection. Throws
    // ZYVEngineError when its named connection is not stored or a seal does not open. `connectionName`
    // receives the named connection's name, if any.
    static QString tokenOf(const DatasetMgr& dataset, QString* connectionName = nullptr);
    // Fetches the document; throws ZYVEngineError (the address shown without its query, and the reason).
    static QByteArray fetch(const QUrl& url, const QString& token);
    // A source of the format ("GEOJSON" or "JSON") over the document at the address; its feature type is
    // named after the address's last path segment without suffix.
    static std::unique_ptr<ZYVDatasetSource> open(const QString& format, const QString& address, const QString& token,
                                                  const QStringList& attributeOrder);
};
