/*
 * Translates geometry types both ways between a format's own names and the generic kinds, using
 * one ordered list of rows. The constructor copies the rows of a known format from the catalogue
 * and addGeomType() appends to them, so catalogue rows win wherever the first match is taken.
 * Going to the format may widen the kind; going back to the generic kind does not.
 */
#include "zyvgeomtypemgr.h"

#include "formatutil.h"

namespace {

// Wider kinds to try, in order, when a format lacks a geometry kind.
QStringList wider(const QString& kind)
{
    static const QHash<QString, QStringList> table{
        {QStringLiteral("zyv_point"),
         {QStringLiteral("zyv_multipoint"), QStringLiteral("zyv_collection"), QStringLiteral("zyv_any")}},
        {QStringLiteral("zyv_line"),
         {QStringLiteral("zyv_multiline"), QStringLiteral("zyv_collection"), QStringLiteral("zyv_any")}},
        {QStringLiteral("zyv_polygon"),
         {QStringLiteral("zyv_multipolygon"), QStringLiteral("zyv_collection"), QStringLiteral("zyv_any")}},
        {QStringLiteral("zyv_multipoint"), {QStringLiteral("zyv_collection"), QStringLiteral("zyv_any")}},
        {QStringLiteral("zyv_multiline"), {QStringLiteral("zyv_collection"), QStringLiteral("zyv_any")}},
        {QStringLiteral("zyv_multipolygon"), {QStringLiteral("zyv_collection"), QStringLiteral("zyv_any")}},
        {QStringLiteral("zyv_collection"), {QStringLiteral("zyv_any")}},
    };
    // A kind without an entry, such as zyv_any, gives an empty list, so just the kind itself is
    // tried.
    return table.value(kind);
}

} // namespace

ZYVGeomTypeMgr::ZYVGeomTypeMgr(const QString& format, bool isSource) : format_(format), source_(isSource)
{
    if (const auto def = ui::param::model::FormatUtil::instance().definition(format)) {
        valid_ = true;
        // The definition's name replaces the one passed in; an unknown format keeps the caller's
        // text and stays invalid with no catalogue rows.
        format_ = def->name;
        mappings_ = def->geometryTypes;
    }
}

std::unique_ptr<ZYVGeomTypeMgr> ZYVGeomTypeMgr::create(const QString& format, bool isSource)
{
    auto mgr = std::make_unique<ZYVGeomTypeMgr>(format, isSource);
    if (!mgr->isValid())
        return nullptr;
    return mgr;
}

void ZYVGeomTypeMgr::addGeomType(const QString& formatGeom, const QString& zyvGeom)
{
    const FormatDefinition::TypeMapping row{formatGeom.trimmed(), zyvGeom.trimmed()};
    if (row.format.isEmpty() || row.zyv.isEmpty() || mappings_.contains(row))
        return;
    mappings_.append(row);
}

QString ZYVGeomTypeMgr::makeFormatSpecific(bool allowsSeveral, const QString& zyvGeom) const
{
    QStringList kinds{zyvGeom.trimmed()};
    kinds.append(wider(zyvGeom.trimmed()));
    for (const QString& kind : kinds) {
        QStringList names;
        for (const auto& row : mappings_) {
            if (row.zyv == kind && !names.contains(row.format))
                names.append(row.format);
        }
        // The first kind with a name ends the search, so names of different kinds are not mixed: a
        // format with rows for zyv_multipoint and zyv_any gives just the zyv_multipoint names for
        // zyv_point.
        if (!names.isEmpty())
            return allowsSeveral ? names.join(QLatin1Char(' ')) : names.first();
    }
    return QString();
}

QString ZYVGeomTypeMgr::makeGeneric(const QString& formatGeom) const
{
    for (const auto& row : mappings_) {
        if (row.format.compare(formatGeom.trimmed(), Qt::CaseInsensitive) == 0)
            return row.zyv;
    }
    return QString();
}

QStringList ZYVGeomTypeMgr::geomTypeNames() const
{
    QStringList out;
    for (const auto& row : mappings_) {
        if (!out.contains(row.format))
            out.append(row.format);
    }
    return out;
}
