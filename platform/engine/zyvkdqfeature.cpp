/*
 * Holds one feature parsed from feature-store text and lends its geometry out as an object. Parse
 * errors are caught here and kept as text, so callers see only a false result.
 */
#include "engine/zyvkdqfeature.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvwktgeometry.h"

void ZYVKdqFeature::reset()
{
    feature_ = ZYVFeature();
    coordSys_.clear();
    error_.clear();
}

bool ZYVKdqFeature::deserialize(const QByteArray& bytes, const QStringList& options)
{
    Q_UNUSED(options); // our geometries carry no sidecar data
    // Cleared first, so a failed call leaves an empty feature rather than the previous one.
    reset();
    try {
        const ZYVFeatureList features = ZYVDatasetIO::parseKdq(bytes, QStringLiteral("feature"));
        if (features.isEmpty()) {
            error_ = QStringLiteral("no feature");
            return false;
        }
        feature_ = features.first();
        return true;
    } catch (const ZYVEngineError& e) {
        error_ = e.message();
        return false;
    }
}

std::unique_ptr<zyv::v1_1::IGeometry> ZYVKdqFeature::takeGeometry()
{
    if (feature_.geometry.isEmpty())
        return nullptr;
    auto geometry = std::make_unique<ZYVWktGeometry>(feature_.geometry);
    // The geometry is handed over, not shared: a second take returns null until one is set again.
    feature_.geometry.clear();
    return geometry;
}

bool ZYVKdqFeature::setGeometry(std::unique_ptr<zyv::v1_1::IGeometry>& geometry)
{
    // A null pointer or another geometry type fails the cast; the caller then still owns its
    // geometry and the feature is unchanged.
    const auto* wkt = dynamic_cast<const ZYVWktGeometry*>(geometry.get());
    if (!wkt)
        return false;
    feature_.geometry = wkt->wkt().toUtf8();
    geometry.reset();
    return true;
}
