/*
 * Has raster bands and point clouds delete their source data, going on to the remaining parts or
 * bands after a failure.
 */
#include "run/deletesourcevisitor.h"

int DeleteSourceVisitor::visitAggregate(zyv::v1_1::IGeometry& aggregate)
{
    // Every part deletes its source, even after one failed: none keeps its data for nothing.
    int result = 0;
    for (int i = 0; i < aggregate.partCount(); ++i) {
        zyv::v1_1::IGeometry* part = aggregate.part(i);
        // accept leads back into this visitor, so nested aggregates are handled by recursion; a
        // null part counts as 0.
        const int status = part ? part->accept(*this) : 0;
        if (result == 0)
            result = status;
    }
    return result;
}

int DeleteSourceVisitor::visitRaster(zyv::v1_1::IRaster& raster)
{
    int result = 0;
    // Bands answering 3, 0, 5 give 5 here, where visitAggregate would give 3.
    for (int i = 0; i < raster.bandCount(); ++i)
        if (zyv::v1_1::IRasterBand* band = raster.band(i))
            if (const int status = band->deleteSource(true); status != 0)
                result = status;
    return result;
}

int DeleteSourceVisitor::visitPointCloud(zyv::v1_1::IPointCloud& pointCloud)
{
    return pointCloud.deleteSource() ? 0 : 1;
}
