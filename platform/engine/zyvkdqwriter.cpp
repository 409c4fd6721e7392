/*
 * Writes features as a feature store whose schema lines depend on the values after them. So add
 * puts the feature lines in body_ and keeps for each run of one type a segment: its range in body_
 * and what note has learnt of its columns. Only text and commitAll, through writeTo, put each
 * schema line before its segment's range.
 */
#include "engine/zyvkdqwriter.h"

#include "engine/zyvjsontext.h"
#include "engine/zyvoutputfile.h"

#include <QtCore/QFileInfo>

namespace {

bool isInteger(QStringView v)
{
    // Up to 18 digits, with a sign at most, always fit; other texts are read the general way.
    bool ok = v.size() <= 18;
    // A sign counts only in first place and with something after it; a lone minus goes on to
    // toLongLong, which refuses it.
    for (qsizetype c = 0; ok && c < v.size(); ++c) {
        const char16_t u = v.at(c).unicode();
        ok = (u >= u'0' && u <= u'9') || (c == 0 && v.size() > 1 && (u == u'-' || u == u'+'));
    }
    // Also settles the range: 9223372036854775807 is accepted, one more overflows and is not an
    // integer.
    if (!ok)
        v.toLongLong(&ok);
    return ok;
}

// The first word of the well-known text, in lower case: POINT Z (1 2 3) gives point, LINESTRING(0
// 0, 1 1) gives linestring.
QString kindOf(const QByteArray& wkt)
{
    qsizetype end = 0;
    while (end < wkt.size() && wkt.at(end) != ' ' && wkt.at(end) != '(')
        ++end;
    return QString::fromLatin1(wkt.left(end)).toLower();
}

} // namespace

ZYVKdqWriter::ZYVKdqWriter(QString path)
    : path_(std::move(path)), body_(path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath(), path_)
{
    if (!path_.isEmpty())
        ZYVOutputFile::checkReplaceable(path_);
}

void ZYVKdqWriter::note(Segment& segment, const ZYVFeature& feature)
{
    // While features share one name list the mapping from attribute position to column is reused,
    // sparing a lookup by name for each value.
    if (!haveLast_ || feature.names.identity() != lastNames_.identity()) {
        lastNames_ = feature.names;
        haveLast_ = true;
        lastColumns_.assign(size_t(feature.names.size()), -1);
        for (qsizetype a = 0; a < feature.names.size(); ++a) {
            const QString& name = feature.names.at(a);
            auto it = segment.index.constFind(name);
            if (it == segment.index.cend()) {
                it = segment.index.insert(name, int(segment.columns.size()));
                segment.columns.push_back({name});
            }
            lastColumns_[size_t(a)] = it.value();
        }
    }
    for (qsizetype a = 0; a < feature.names.size(); ++a) {
        Column& column = segment.columns[size_t(lastColumns_[size_t(a)])];
        if (!column.allInt && !column.allNumber)
            continue;
        const QStringView v = feature.values.at(a);
        // An empty value says nothing about the type; a column with no other values keeps any
        // false and is written as buffer.
        if (v.isEmpty())
            continue;
        column.any = true;
        // The types only ever widen. With 1 the column stays int64, 2.5 then makes it real64, and
        // abc makes it buffer, after which its values are no longer looked at.
        if (column.allInt && !isInteger(v))
            column.allInt = false;
        if (!column.allInt && column.allNumber && !ZYVJsonText::isNumber(v))
            column.allNumber = false;
    }
    // The first geometry that is not empty names the kind for the whole segment.
    if (segment.geometryKind == QLatin1String("none") && !feature.geometry.isEmpty())
        segment.geometryKind = kindOf(feature.geometry);
}

void ZYVKdqWriter::add(const ZYVFeature& feature)
{
    // Tested for null, not for empty: a forced type that is empty but not null still applies.
    const QString& type = forcedType_.isNull() ? feature.featureType : forcedType_;
    // Only the last segment is compared, so types coming as A, B, A give three segments and the
    // features keep their order.
    if (segments_.empty() || segments_.back().featureType != type) {
        Segment segment;
        segment.featureType = type;
        segment.start = body_.size();
        segments_.push_back(std::move(segment));
        // The cached positions belong to the old segment; kept, they would point past the end of
        // the new one's empty column list when the next feature shares the same names.
        haveLast_ = false;
    }
    // Taken after the push above, which may move the segments in memory.
    Segment& segment = segments_.back();
    // A segment's columns change when a new one starts: the cached mapping is the last segment's.
    note(segment, feature);
    line_.clear();
    line_.append("{\"attributes\":{");
    for (qsizetype a = 0; a < feature.names.size(); ++a) {
        if (a)
            line_.append(',');
        ZYVJsonText::appendString(line_, feature.names.at(a));
        line_.append(':');
        // Values are written as strings whatever their column's type, which is not settled until
        // the segment is complete.
        ZYVJsonText::appendString(line_, feature.values.at(a));
    }
    line_.append("},\"geometry\":");
    ZYVJsonText::appendUtf8String(line_, feature.geometry);
    line_.append("}\n");
    body_.append(line_);
    // Moved on after each feature, so the range covers whole lines and body_ can be written out at
    // any point between adds.
    segment.end = body_.size();
    ++count_;
}

void ZYVKdqWriter::add(ZYVFeatureList& features)
{
    for (const ZYVFeature& f : std::as_const(features))
        add(f);
    features.clear();
}

QByteArray ZYVKdqWriter::schemaLine(const Segment& segment)
{
    QByteArray out("{\"featureType\":");
    ZYVJsonText::appendString(out, segment.featureType);
    out.append(",\"attributes\":[");
    for (size_t a = 0; a < segment.columns.size(); ++a) {
        const Column& c = segment.columns[a];
        if (a)
            out.append(',');
        out.append("{\"name\":");
        ZYVJsonText::appendString(out, c.name);
        out.append(",\"type\":");
        // The missing-values case is tested first, since both type flags are still set on a column
        // that had none.
        out.append(!c.any ? "\"buffer\"" : c.allInt ? "\"int64\"" : c.allNumber ? "\"real64\"" : "\"buffer\"");
        out.append('}');
    }
    out.append("],\"geometry\":");
    ZYVJsonText::appendString(out, segment.geometryKind);
    out.append("}\n");
    return out;
}

// With out null the text goes to memory, so one of the two must be given.
void ZYVKdqWriter::writeTo(ZYVOutputFile* out, QByteArray* memory) const
{
    for (const Segment& segment : segments_) {
        const QByteArray schema = schemaLine(segment);
        if (out)
            out->write(schema);
        else
            memory->append(schema);
        body_.copyTo(out, segment.start, segment.end, memory);
    }
}

QByteArray ZYVKdqWriter::text() const
{
    // Even an empty store gets a schema line, because the reader refuses one without.
    if (segments_.empty())
        return QByteArray("{\"featureType\":\"\",\"attributes\":[],\"geometry\":\"none\"}\n");
    QByteArray out;
    writeTo(nullptr, &out);
    return out;
}

// Joins the parts in the order given into one file. The empty schema line is written only when no
// part has a segment, so an empty part among others leaves no trace.
void ZYVKdqWriter::commitAll(const QString& path, const std::vector<const ZYVKdqWriter*>& parts)
{
    ZYVOutputFile out(path);
    bool any = false;
    for (const ZYVKdqWriter* part : parts) {
        part->writeTo(&out, nullptr);
        any = any || !part->segments_.empty();
    }
    if (!any)
        out.write("{\"featureType\":\"\",\"attributes\":[],\"geometry\":\"none\"}\n");
    out.commit();
}

void ZYVKdqWriter::commit()
{
    commitAll(path_, {this});
}
