// Tells the parts of a deserialised geometry that keep their data in source files (raster bands, point
// clouds: their data comes from the paused feature's sidecar) to delete that source data, once the
// breakpoint inspector has the feature. Every other kind has nothing to delete and answers 0; so does
// every geometry of our own engine, whose features carry their geometry as text.
#pragma once

#include "engine/igeometryvisitor.h"

class DeleteSourceVisitor final : public zyv::v1_1::IGeometryVisitor
{
public:
    int getVersion() const override { return 10; }

    // Visits every part; the first non-zero status of a part, or 0.
    int visitAggregate(zyv::v1_1::IGeometry& aggregate) override;
    // Every band, in order, deletes its source with its files; the last non-zero result, or 0.
    int visitRaster(zyv::v1_1::IRaster& raster) override;
    // 0 when the point cloud deleted its source, else 1.
    int visitPointCloud(zyv::v1_1::IPointCloud& pointCloud) override;

    int visitPoint(zyv::v1_1::IGeometry&) override { return 0; }
    int visitMultiPoint(zyv::v1_1::IGeometry&) override { return 0; }
    int visitArc(zyv::v1_1::IGeometry&) override { return 0; }
    int visitLine(zyv::v1_1::IGeometry&) override { return 0; }
    int visitPath(zyv::v1_1::IGeometry&) override { return 0; }
    int visitMultiCurve(zyv::v1_1::IGeometry&) override { return 0; }
    int visitMultiArea(zyv::v1_1::IGeometry&) override { return 0; }
    int visitPolygon(zyv::v1_1::IGeometry&) override { return 0; }
    int visitDonut(zyv::v1_1::IGeometry&) override { return 0; }
    int visitText(zyv::v1_1::IGeometry&) override { return 0; }
    int visitMultiText(zyv::v1_1::IGeometry&) override { return 0; }
    int visitEllipse(zyv::v1_1::IGeometry&) override { return 0; }
    int visitNull(zyv::v1_1::IGeometry&) override { return 0; }
    int visitFace(zyv::v1_1::IGeometry&) override { return 0; }
    int visitTriangleStrip(zyv::v1_1::IGeometry&) override { return 0; }
    int visitTriangleFan(zyv::v1_1::IGeometry&) override { return 0; }
    int visitBox(zyv::v1_1::IGeometry&) override { return 0; }
    int visitExtrusion(zyv::v1_1::IGeometry&) override { return 0; }
    int visitBRepSolid(zyv::v1_1::IGeometry&) override { return 0; }
    int visitCompositeSurface(zyv::v1_1::IGeometry&) override { return 0; }
    int visitRectangleFace(zyv::v1_1::IGeometry&) override { return 0; }
    int visitMultiSurface(zyv::v1_1::IGeometry&) override { return 0; }
    int visitMultiSolid(zyv::v1_1::IGeometry&) override { return 0; }
    int visitCompositeSolid(zyv::v1_1::IGeometry&) override { return 0; }
    int visitCSGSolid(zyv::v1_1::IGeometry&) override { return 0; }
    int visitMesh(zyv::v1_1::IGeometry&) override { return 0; }
    int visitOrientedArc(zyv::v1_1::IGeometry&) override { return 0; }
    int visitClothoid(zyv::v1_1::IGeometry&) override { return 0; }
    int visitPipe(zyv::v1_1::IGeometry&) override { return 0; }
    int visitGeometryInstance(zyv::v1_1::IGeometry&) override { return 0; }
    int visitBSpline(zyv::v1_1::IGeometry&) override { return 0; }
};
