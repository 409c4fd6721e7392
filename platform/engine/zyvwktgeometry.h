// Our engine's geometry as the engine interface hands it out: the well-known text a feature carries,
// kept verbatim, with the kind that text names (POINT, LINESTRING, POLYGON with or without holes, the
// MULTI forms, curves, triangles, surfaces, collections) and, for a collection, its parts. Our features
// carry their geometry in the text alone: there are no rasters or point clouds, and no source data to
// delete. Empty text, "EMPTY" and text of no known kind are the null geometry; so is text nested deeper
// than kMaxNesting levels of parentheses, which also says so in error().
#pragma once

#include "engine/igeometry.h"

#include <QtCore/QString>

#include <memory>
#include <vector>

class ZYVWktGeometry final : public zyv::v1_1::IGeometry
{
public:
    // The deepest nesting of parentheses (lists and collections) any reader of geometry text accepts;
    // a multi-polygon with Z takes three.
    static constexpr int kMaxNesting = 64;
    // The reason given for text nested deeper.
    static QString nestingError();
    // nestingError() when the text is nested deeper, else empty: the check for readers that recurse
    // through the text without a bound of their own.
    static QString nestingProblem(QStringView text);
    static QString nestingProblem(QByteArrayView text);

    explicit ZYVWktGeometry(const QString& wkt);

    Kind kind() const override { return kind_; }
    int partCount() const override { return int(parts_.size()); }
    IGeometry* part(int index) override;
    QString wkt() const { return wkt_; }
    // Why the text gave the null geometry when it was not plainly empty or of no known kind.
    QString error() const { return error_; }

private:
    ZYVWktGeometry(const QString& wkt, int depth);

    QString wkt_;
    QString error_;
    Kind kind_ = Kind::Null;
    std::vector<std::unique_ptr<ZYVWktGeometry>> parts_;
};
