// The engine interface's geometry visitor: one operation per geometry kind, each answering a status
// (0 for success). A geometry's accept() calls the operation of its kind. The operations for feature
// tables and voxel grids are deprecated: they answer true unless a visitor says otherwise.
#pragma once

#include "engine/igeometry.h"

namespace zyv::v1_1 {

class IGeometryVisitor
{
public:
    virtual ~IGeometryVisitor() = default;

    virtual int getVersion() const = 0;

    virtual int visitAggregate(IGeometry& aggregate) = 0;
    virtual int visitPoint(IGeometry& point) = 0;
    virtual int visitMultiPoint(IGeometry& multiPoint) = 0;
    virtual int visitArc(IGeometry& arc) = 0;
    virtual int visitLine(IGeometry& line) = 0;
    virtual int visitPath(IGeometry& path) = 0;
    virtual int visitMultiCurve(IGeometry& multiCurve) = 0;
    virtual int visitMultiArea(IGeometry& multiArea) = 0;
    virtual int visitPolygon(IGeometry& polygon) = 0;
    virtual int visitDonut(IGeometry& donut) = 0;
    virtual int visitText(IGeometry& text) = 0;
    virtual int visitMultiText(IGeometry& multiText) = 0;
    virtual int visitEllipse(IGeometry& ellipse) = 0;
    virtual int visitNull(IGeometry& null) = 0;
    virtual int visitRaster(IRaster& raster) = 0;
    virtual int visitFace(IGeometry& face) = 0;
    virtual int visitTriangleStrip(IGeometry& strip) = 0;
    virtual int visitTriangleFan(IGeometry& fan) = 0;
    virtual int visitBox(IGeometry& box) = 0;
    virtual int visitExtrusion(IGeometry& extrusion) = 0;
    virtual int visitBRepSolid(IGeometry& solid) = 0;
    virtual int visitCompositeSurface(IGeometry& surface) = 0;
    virtual int visitRectangleFace(IGeometry& face) = 0;
    virtual int visitMultiSurface(IGeometry& surfaces) = 0;
    virtual int visitMultiSolid(IGeometry& solids) = 0;
    virtual int visitCompositeSolid(IGeometry& solid) = 0;
    virtual int visitCSGSolid(IGeometry& solid) = 0;
    virtual int visitMesh(IGeometry& mesh) = 0;
    virtual int visitPointCloud(IPointCloud& pointCloud) = 0;
    virtual int visitFeatureTable(IGeometry& table) { Q_UNUSED(table) return true; }
    virtual int visitOrientedArc(IGeometry& arc) = 0;
    virtual int visitClothoid(IGeometry& clothoid) = 0;
    virtual int visitVoxelGrid(IGeometry& grid) { Q_UNUSED(grid) return true; }
    virtual int visitPipe(IGeometry& pipe) = 0;
    virtual int visitGeometryInstance(IGeometry& instance) = 0;
    virtual int visitBSpline(IGeometry& spline) = 0;

    // Calls the operation for the geometry's kind (what a geometry's accept() does).
    int visit(IGeometry& geometry);

protected:
    IGeometryVisitor() = default;
};

} // namespace zyv::v1_1
