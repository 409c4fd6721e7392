/*
 * Turns workspace names into definitions PROJ accepts and moves positions between two systems. A
 * Transformation passes both names through definition() first, then builds one PROJ object that
 * transform() uses for each position. Failures come back as return values and optional error
 * texts, not as exceptions.
 */
#include "engine/zyvcoordinatesystems.h"

#include <QtCore/QRegularExpression>

#include <proj.h>

#include <cmath>

namespace {

PJ_CONTEXT* newContext()
{
    PJ_CONTEXT* ctx = proj_context_create();
    proj_context_set_enable_network(ctx, 0);
    // With logging off, PROJ prints nothing, so callers learn of a failure through the results
    // alone.
    proj_log_level(ctx, PJ_LOG_NONE);
    return ctx;
}

// The engine's own short names for common systems; anything else goes to PROJ as it is.
QString projName(const QString& name)
{
    const QString n = name.trimmed();
    if (n.compare(QLatin1String("LL84"), Qt::CaseInsensitive) == 0 || n.compare(QLatin1String("LL-WGS84"), Qt::CaseInsensitive) == 0
        || n.compare(QLatin1String("WGS84"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("EPSG:4326");
    static const QRegularExpression utm(QStringLiteral("^UTM84-(\\d{1,2})([NS])$"), QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = utm.match(n); m.hasMatch()) {
        const int zone = m.captured(1).toInt();
        // UTM84-33N becomes EPSG:32633 and UTM84-33S becomes EPSG:32733. A zone such as 61 goes on
        // to PROJ unchanged.
        if (zone >= 1 && zone <= 60)
            return QStringLiteral("EPSG:%1").arg((m.captured(2).toUpper() == QLatin1String("N") ? 32600 : 32700) + zone);
    }
    return n;
}

} // namespace

std::optional<QString> ZYVCoordinateSystems::definition(const QString& name, QString* error)
{
    const QString n = projName(name);
    if (n.isEmpty()) {
        if (error)
            *error = QStringLiteral("no coordinate system is given");
        return std::nullopt;
    }
    PJ_CONTEXT* ctx = newContext();
    PJ* pj = proj_create(ctx, n.toUtf8().constData());
    // proj_create() also accepts things that are not coordinate systems, such as pipelines, so
    // success alone is not enough.
    const bool crs = pj && proj_is_crs(pj);
    if (pj)
        proj_destroy(pj);
    proj_context_destroy(ctx);
    if (!crs) {
        if (error)
            *error = QStringLiteral("is a coordinate system PROJ does not know");
        return std::nullopt;
    }
    return n;
}

ZYVCoordinateSystems::Transformation::Transformation(const QString& from, const QString& to, QString* error)
{
    const std::optional<QString> source = definition(from, error);
    // The target is checked only once the source is good, so the error speaks of the first bad
    // name.
    const std::optional<QString> target = source ? definition(to, error) : std::nullopt;
    if (!source || !target)
        return;
    context_ = newContext();
    PJ* raw = proj_create_crs_to_crs(context_, source->toUtf8().constData(), target->toUtf8().constData(), nullptr);
    if (raw) {
        // Normalizing returns a new object, so the raw one is destroyed here whether or not that
        // worked.
        pj_ = proj_normalize_for_visualization(context_, raw);
        proj_destroy(raw);
    }
    if (!pj_ && error)
        *error = QStringLiteral("PROJ has no transformation from %1 to %2").arg(from, to);
}

ZYVCoordinateSystems::Transformation::~Transformation()
{
    // The PROJ object goes before the context it was created in. Both are null if a name was
    // rejected.
    if (pj_)
        proj_destroy(pj_);
    if (context_)
        proj_context_destroy(context_);
}

bool ZYVCoordinateSystems::Transformation::transform(double& x, double& y) const
{
    if (!pj_)
        return false;
    const PJ_COORD out = proj_trans(pj_, PJ_FWD, proj_coord(x, y, 0, 0));
    // PROJ marks a failed position with infinite coordinates. Checking before assigning leaves x
    // and y as they were on failure.
    if (!std::isfinite(out.xy.x) || !std::isfinite(out.xy.y))
        return false;
    x = out.xy.x;
    y = out.xy.y;
    return true;
}
