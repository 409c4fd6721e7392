// The feature caches of a workspace's output ports: where they live, when one is complete and whether it
// still matches the workspace. The engine writes one feature store per output port of every node it runs
// and, when it finalises the run, a sidecar beside it that marks the store complete and records the
// upstream signature (what the port's features were made from). The editor and the engine compute the
// signature with the same function here, so a cache whose signature differs from the workspace's is stale.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>

class TLFeatPort;

class TLDataCacheManager
{
public:
    // The sidecar of a feature store: "<store>.info".
    static QString sidecarPath(const QString& featureStoreFile);
    // The signature of what reaches `port`: its node and every node upstream of it (type, enabled state,
    // parameter values, datasets) and the links between them, as a hexadecimal SHA-256.
    static QByteArray upstreamSignature(const TLFeatPort* port);
    // Writes the sidecar of a complete store; false when it cannot be written.
    static bool writeSidecar(const QString& featureStoreFile, const QByteArray& signature, qint64 features);
    // Reads a sidecar: whether it says the store is complete, with its signature and feature count.
    static bool readSidecar(const QString& featureStoreFile, QByteArray* signature = nullptr, qint64* features = nullptr);
};
