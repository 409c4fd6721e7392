/*
 * Reads just enough of a geometry's well-known text to tell its kind and, for a collection, to
 * split it into parts that are geometries of their own. Coordinates are neither parsed nor
 * checked. The public constructor starts at depth 0, where nesting is measured over the whole
 * text; only then does the private one recurse into a collection, so the recursion is bounded.
 */
#include "engine/zyvwktgeometry.h"

#include <QtCore/QHash>

namespace {

using Kind = zyv::v1_1::IGeometry::Kind;

// Kinds by the text's leading word; a collection's parts are read on their own.
Kind wktKind(QStringView word, bool holes)
{
    static const QHash<QString, Kind> kinds{
        {QStringLiteral("POINT"), Kind::Point},
        {QStringLiteral("MULTIPOINT"), Kind::MultiPoint},
        {QStringLiteral("LINESTRING"), Kind::Line},
        {QStringLiteral("CIRCULARSTRING"), Kind::Arc},
        {QStringLiteral("COMPOUNDCURVE"), Kind::Path},
        {QStringLiteral("MULTILINESTRING"), Kind::MultiCurve},
        {QStringLiteral("MULTICURVE"), Kind::MultiCurve},
        {QStringLiteral("POLYGON"), Kind::Polygon},
        {QStringLiteral("CURVEPOLYGON"), Kind::Polygon},
        {QStringLiteral("MULTIPOLYGON"), Kind::MultiArea},
        {QStringLiteral("MULTISURFACE"), Kind::MultiSurface},
        {QStringLiteral("TRIANGLE"), Kind::Face},
        {QStringLiteral("TIN"), Kind::Mesh},
        {QStringLiteral("POLYHEDRALSURFACE"), Kind::CompositeSurface},
        {QStringLiteral("GEOMETRYCOLLECTION"), Kind::Aggregate},
    };
    const Kind kind = kinds.value(word.toString().toUpper(), Kind::Null);
    // Only the polygon kinds turn into a donut; a multi-polygon keeps its kind whatever its rings.
    return kind == Kind::Polygon && holes ? Kind::Donut : kind;
}

// The text between the outer parentheses split at the commas of depth one.
QList<QStringView> topLevelParts(QStringView body)
{
    QList<QStringView> parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (c == QLatin1Char(',') && depth == 0) {
            parts.append(body.mid(start, i - start).trimmed());
            start = i + 1;
        }
    }
    parts.append(body.mid(start).trimmed());
    return parts;
}

} // namespace

QString ZYVWktGeometry::nestingError()
{
    return QStringLiteral("geometry text nested deeper than %1 levels").arg(kMaxNesting);
}

namespace {

template<typename Text>
QString nestingProblemOf(Text text)
{
    int level = 0;
    for (const auto c : text) {
        // The 64th open level still passes and the 65th gives the error.
        if (c == '(' && ++level > ZYVWktGeometry::kMaxNesting)
            return ZYVWktGeometry::nestingError();
        if (c == ')')
            --level;
    }
    return QString();
}

} // namespace

QString ZYVWktGeometry::nestingProblem(QStringView text)
{
    return nestingProblemOf(text);
}

QString ZYVWktGeometry::nestingProblem(QByteArrayView text)
{
    return nestingProblemOf(text);
}

ZYVWktGeometry::ZYVWktGeometry(const QString& wkt) : ZYVWktGeometry(wkt, 0) { }

ZYVWktGeometry::ZYVWktGeometry(const QString& wkt, int depth)
    : wkt_(wkt)
{
    // The views below point into the member wkt_, not into the argument, and stay valid throughout
    // the constructor.
    const QStringView text = QStringView(wkt_).trimmed();
    const qsizetype open = text.indexOf(QLatin1Char('('));
    QStringView head = (open < 0 ? text : text.left(open)).trimmed();
    if (head.endsWith(QLatin1String("EMPTY"), Qt::CaseInsensitive) || open < 0 || !text.endsWith(QLatin1Char(')')))
        return;
    // The whole text is measured once, at the top: the parts of a collection that fits fit too.
    if (depth == 0) {
        error_ = nestingProblem(text);
        if (!error_.isEmpty())
            return;
    }
    // The dimension markers (Z, M, ZM) follow the word.
    const qsizetype space = head.indexOf(QLatin1Char(' '));
    const QStringView word = space < 0 ? head : head.left(space);
    // For "POINT (1 2)" the parenthesis is at 6 and the size is 11, so 11 - 6 - 2 = 3 characters
    // are taken: "1 2".
    const QStringView body = text.mid(open + 1, text.size() - open - 2);
    const bool polygon = word.compare(QLatin1String("POLYGON"), Qt::CaseInsensitive) == 0
        || word.compare(QLatin1String("CURVEPOLYGON"), Qt::CaseInsensitive) == 0;
    // A polygon's first ring is its outline, so more than one part means holes. Other kinds skip
    // the split.
    kind_ = wktKind(word, polygon && topLevelParts(body).size() > 1);
    if (kind_ != Kind::Aggregate)
        return;
    // A part of unknown kind is kept as a null geometry and still counts in partCount(); only
    // blank parts are dropped. Plain new is used because make_unique cannot reach the private
    // constructor.
    for (QStringView part : topLevelParts(body))
        if (!part.isEmpty())
            parts_.push_back(std::unique_ptr<ZYVWktGeometry>(new ZYVWktGeometry(part.toString(), depth + 1)));
}

// The part stays owned by this geometry and must not be deleted by the caller; an index out of
// range gives null.
zyv::v1_1::IGeometry* ZYVWktGeometry::part(int index)
{
    return index >= 0 && index < int(parts_.size()) ? parts_[size_t(index)].get() : nullptr;
}
