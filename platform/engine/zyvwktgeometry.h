// Our engine's geometry as the engine interface hands it out: the well-known text a feature carries,
// kept verbatim, with the kind that text names (POINT, LINESTRING, POLYGON with or without holes, the
// MULTI forms, curves, triangles, surfaces, collections) and, for a collection, its parts. Our features
// carry their geometry in the text alone: there are no rasters or point clouds, and no source data to
// delete. Empty text, "EMPTY" and text of no known kind are the null geometry.
#pragma once

#include "engine/igeometry.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class ZYVWktGeometry final : public zyv::v1_1::IGeometry
{
public:
    explicit ZYVWktGeometry(const QString& wkt);

    Kind kind() const override { return kind_; }
    int partCount() const override { return int(parts_.size()); }
    IGeometry* part(int index) override;
    QString wkt() const { return wkt_; }

private:
    QString wkt_;
    Kind kind_ = Kind::Null;
    std::vector<std::unique_ptr<ZYVWktGeometry>> parts_;
};
