#include "engine/igeometryvisitor.h"

namespace zyv::v1_1 {

int IGeometry::accept(IGeometryVisitor& visitor)
{
    return visitor.visit(*this);
}

int IGeometryVisitor::visit(IGeometry& geometry)
{
    using Kind = IGeometry::Kind;
    switch (geometry.kind()) {
    case Kind::Aggregate: return visitAggregate(geometry);
    case Kind::Point: return visitPoint(geometry);
    case Kind::MultiPoint: return visitMultiPoint(geometry);
    case Kind::Arc: return visitArc(geometry);
    case Kind::Line: return visitLine(geometry);
    case Kind::Path: return visitPath(geometry);
    case Kind::MultiCurve: return visitMultiCurve(geometry);
    case Kind::MultiArea: return visitMultiArea(geometry);
    case Kind::Polygon: return visitPolygon(geometry);
    case Kind::Donut: return visitDonut(geometry);
    case Kind::Text: return visitText(geometry);
    case Kind::MultiText: return visitMultiText(geometry);
    case Kind::Ellipse: return visitEllipse(geometry);
    case Kind::Null: return visitNull(geometry);
    case Kind::Raster:
        // A geometry that says it is a raster but has no bands to offer cannot be visited as one.
        if (auto* raster = dynamic_cast<IRaster*>(&geometry))
            return visitRaster(*raster);
        return 1;
    case Kind::Face: return visitFace(geometry);
    case Kind::TriangleStrip: return visitTriangleStrip(geometry);
    case Kind::TriangleFan: return visitTriangleFan(geometry);
    case Kind::Box: return visitBox(geometry);
    case Kind::Extrusion: return visitExtrusion(geometry);
    case Kind::BRepSolid: return visitBRepSolid(geometry);
    case Kind::CompositeSurface: return visitCompositeSurface(geometry);
    case Kind::RectangleFace: return visitRectangleFace(geometry);
    case Kind::MultiSurface: return visitMultiSurface(geometry);
    case Kind::MultiSolid: return visitMultiSolid(geometry);
    case Kind::CompositeSolid: return visitCompositeSolid(geometry);
    case Kind::CSGSolid: return visitCSGSolid(geometry);
    case Kind::Mesh: return visitMesh(geometry);
    case Kind::PointCloud:
        if (auto* cloud = dynamic_cast<IPointCloud*>(&geometry))
            return visitPointCloud(*cloud);
        return 1;
    case Kind::FeatureTable: return visitFeatureTable(geometry);
    case Kind::OrientedArc: return visitOrientedArc(geometry);
    case Kind::Clothoid: return visitClothoid(geometry);
    case Kind::VoxelGrid: return visitVoxelGrid(geometry);
    case Kind::Pipe: return visitPipe(geometry);
    case Kind::GeometryInstance: return visitGeometryInstance(geometry);
    case Kind::BSpline: return visitBSpline(geometry);
    }
    return 1;
}

} // namespace zyv::v1_1
