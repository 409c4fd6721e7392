// The engine interface's geometry, as a feature hands it out (IFeature::takeGeometry) and takes it back:
// its kind, its parts when it is an aggregate, and a visitor entry that calls the visit of its kind.
// Raster and point-cloud geometries may keep their data in source files beside the feature (the sidecar
// of a paused feature); their facets below let a visitor tell them to delete that source data.
#pragma once

#include <QtCore/QString>

namespace zyv::v1_1 {

class IGeometryVisitor;

class IGeometry
{
public:
    // One kind per visit operation of IGeometryVisitor.
    enum class Kind {
        Aggregate, Point, MultiPoint, Arc, Line, Path, MultiCurve, MultiArea, Polygon, Donut, Text, MultiText,
        Ellipse, Null, Raster, Face, TriangleStrip, TriangleFan, Box, Extrusion, BRepSolid, CompositeSurface,
        RectangleFace, MultiSurface, MultiSolid, CompositeSolid, CSGSolid, Mesh, PointCloud, FeatureTable,
        OrientedArc, Clothoid, VoxelGrid, Pipe, GeometryInstance, BSpline
    };

    virtual ~IGeometry() = default;

    virtual Kind kind() const = 0;
    // The parts of an aggregate, in order; none for any other kind.
    virtual int partCount() const { return 0; }
    virtual IGeometry* part(int index)
    {
        Q_UNUSED(index)
        return nullptr;
    }
    // Calls the visitor's operation for this geometry's kind (IGeometryVisitor::visit); its status (0 for
    // success).
    virtual int accept(IGeometryVisitor& visitor);

protected:
    IGeometry() = default;
};

// One band of a raster geometry.
class IRasterBand
{
public:
    virtual ~IRasterBand() = default;
    // Deletes the band's source data (with `deleteFiles`, its files too); 0 for success.
    virtual int deleteSource(bool deleteFiles) = 0;

protected:
    IRasterBand() = default;
};

class IRaster : public IGeometry
{
public:
    Kind kind() const override { return Kind::Raster; }
    virtual int bandCount() const = 0;
    virtual IRasterBand* band(int index) = 0;
};

class IPointCloud : public IGeometry
{
public:
    Kind kind() const override { return Kind::PointCloud; }
    // Deletes the point cloud's source data; false when it could not.
    virtual bool deleteSource() = 0;
};

} // namespace zyv::v1_1
