#include "engine/zyvkdqfeature.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"

void ZYVKdqFeature::reset()
{
    feature_ = ZYVFeature();
    coordSys_.clear();
    error_.clear();
}

bool ZYVKdqFeature::deserialize(const QByteArray& bytes, const QStringList& options)
{
    Q_UNUSED(options); // our geometries carry no sidecar data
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
