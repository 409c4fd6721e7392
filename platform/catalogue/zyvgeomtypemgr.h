// The geometry types of one format on one side: the format's geometry names and the generic
// geometry kinds they stand for ("geojson_point" is zyv_point). Built from the format catalogue; a
// workspace's mapping lines can add rows.
#pragma once

#include "formatdefinition.h"

#include <memory>

class ZYVGeomTypeMgr
{
public:
    ZYVGeomTypeMgr(const QString& format, bool isSource);

    static std::unique_ptr<ZYVGeomTypeMgr> create(const QString& format, bool isSource);

    const QString& format() const { return format_; }
    bool isSource() const { return source_; }
    bool isValid() const { return valid_; }

    // Adds a row (format geometry name, generic kind) after the catalogue's rows; a row already
    // present is not repeated.
    void addGeomType(const QString& formatGeom, const QString& zyvGeom);

    // This format's name(s) for a generic kind. allowsSeveral: every name of the kind, blank-separated
    // (for formats that keep several geometry types per feature type); otherwise the first. A kind
    // the format lacks falls back to a wider one (a point to a multi-point, then a collection, then
    // any). Empty when nothing fits.
    QString makeFormatSpecific(bool allowsSeveral, const QString& zyvGeom) const;
    // The generic kind of a format geometry name; empty when unknown.
    QString makeGeneric(const QString& formatGeom) const;

    // The format's geometry names in table order.
    QStringList geomTypeNames() const;

private:
    QString format_;
    bool source_ = false;
    bool valid_ = false;
    QList<FormatDefinition::TypeMapping> mappings_;
};
