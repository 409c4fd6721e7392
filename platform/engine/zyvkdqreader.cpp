/*
 * Reads line-based JSON into features, batch by batch. nextLine cuts lines out of buffer_,
 * refilling it from the file, and read parses each as a schema line or a feature. The line number,
 * the current schema and the last name list live in members, so a batch can start in the middle of
 * a segment. Once a batch is gathered its geometries are checked together, so read can throw with
 * features already added to out.
 */
#include "engine/zyvkdqreader.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvgeos.h"
#include "engine/zyvjsontext.h"
#include "engine/zyvparallel.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QJsonParseError>

namespace {

constexpr qint64 kKdqPieceBytes = qint64(1) << 20;

// The column (from 1, in characters) where the geometry's text starts in a feature's line; 0 when the
// line does not show it plainly.
int kdqGeometryColumn(const QByteArray& line)
{
    // The last occurrence is taken because an attribute may have the same name, and the writer
    // puts the geometry after the attributes.
    qsizetype at = line.lastIndexOf("\"geometry\"");
    if (at < 0)
        return 0;
    // Ten is the length of the key with its two quotes.
    at += 10;
    while (at < line.size() && (line.at(at) == ':' || line.at(at) == ' '))
        ++at;
    if (at >= line.size() || line.at(at) != '"')
        return 0;
    int column = 1;
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so the column is in characters. In
    // {"geometry":"POINT(1 2)"} the opening quote is the 13th character and the result is 14, the
    // column of the P.
    for (qsizetype i = 0; i <= at; ++i)
        if ((static_cast<unsigned char>(line.at(i)) & 0xC0) != 0x80)
            ++column;
    return column;
}

} // namespace

ZYVKdqReader::ZYVKdqReader(const QString& path) : path_(path), file_(std::make_unique<QFile>(path))
{
    ZYVDatasetIO::openForReading(*file_, path);
}

// Marked as ended from the start, so nextLine never touches file_, which is null here.
ZYVKdqReader::ZYVKdqReader(QByteArray text, const QString& source) : path_(source), buffer_(std::move(text)), ended_(true) { }

bool ZYVKdqReader::nextLine(QByteArray& line)
{
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n', pos_);
        if (end >= 0) {
            line = buffer_.mid(pos_, end - pos_);
            pos_ = end + 1;
            return true;
        }
        if (ended_) {
            // The last line may lack a line end; it is returned once, and the next call finds pos_
            // at the end.
            if (pos_ >= buffer_.size())
                return false;
            line = buffer_.mid(pos_);
            pos_ = buffer_.size();
            return true;
        }
        // A line longer than a piece is read with larger pieces.
        buffer_.remove(0, pos_);
        pos_ = 0;
        // At least as much is read as is already waiting: with 3 MiB of an unfinished line in the
        // buffer the next read asks for 3 MiB. The buffer can so double each time, which keeps the
        // repeated searches from the line's start few.
        const QByteArray more = file_->read(std::max(kKdqPieceBytes, qint64(buffer_.size())));
        if (more.isEmpty() && file_->error() != QFileDevice::NoError)
            throw ZYVEngineError(path_, 0, QStringLiteral("cannot be read: %1").arg(file_->errorString()));
        ended_ = more.isEmpty() || file_->atEnd();
        buffer_.append(more);
    }
}

bool ZYVKdqReader::read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes)
{
    qsizetype n = 0;
    qsizetype bytes = 0;
    QByteArray text;
    // Where each feature of the batch with geometry is: its line and the column of its geometry.
    std::vector<std::pair<qsizetype, std::pair<int, int>>> placed;
    // nextLine comes last in the condition: asked earlier, it would take a line from a batch
    // already full and lose it. The byte limit is tested between features, so a batch may pass it
    // by its last one.
    while (n < maxFeatures && bytes < maxBytes && nextLine(text)) {
        // Blank and schema lines are counted too, so errors name the line as an editor shows it.
        ++line_;
        if (line_ == 1 && text.startsWith("\xEF\xBB\xBF"))
            text.remove(0, 3);
        text = text.trimmed();
        if (text.isEmpty())
            continue;
        QJsonParseError parseError;
        const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
        if (parseError.error != QJsonParseError::NoError || !doc.isObject())
            throw ZYVEngineError(path_, line_,
                                 parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                              : QStringLiteral("not a JSON object"));
        const QJsonObject o = doc.object();
        // A line with this member is a schema line, wherever it stands; it replaces the type and
        // the order for the features after it and does not count towards the batch.
        if (o.contains(QLatin1String("featureType"))) {
            featureType_ = o.value(QLatin1String("featureType")).toString();
            order_.clear();
            for (const QJsonValue& a : o.value(QLatin1String("attributes")).toArray())
                order_.append(a.toObject().value(QLatin1String("name")).toString());
            haveSchema_ = true;
            continue;
        }
        if (!haveSchema_)
            throw ZYVEngineError(path_, line_, QStringLiteral("a feature comes before the schema line"));
        ZYVFeature f;
        f.featureType = featureType_;
        const QJsonObject attrs = o.value(QLatin1String("attributes")).toObject();
        // Attributes the schema names but the feature lacks are left unset, not set to empty.
        for (const QString& name : std::as_const(order_)) {
            const auto it = attrs.constFind(name);
            if (it != attrs.constEnd())
                f.set(name, ZYVJsonText::valueText(it.value()));
        }
        // QJsonObject iterates in key order, which puts the attributes outside the schema in name
        // order.
        for (auto it = attrs.constBegin(); it != attrs.constEnd(); ++it)
            if (order_.isEmpty() || !f.has(it.key()))
                f.set(it.key(), ZYVJsonText::valueText(it.value()));
        f.geometry = o.value(QLatin1String("geometry")).toString().toUtf8();
        // The index is taken before the append, so it is the feature's position in out even when
        // out held features already.
        if (!f.geometry.isEmpty())
            placed.push_back({out.size(), {line_, kdqGeometryColumn(text)}});
        // Features with the same names share one list of them.
        if (f.names == lastNames_)
            f.names = lastNames_;
        else
            lastNames_ = f.names;
        bytes += f.bytes();
        out.append(std::move(f));
        ++n;
    }
    // Reached for input with no lines or only blank ones; a store with a schema and no features is
    // valid.
    if (n == 0 && !haveSchema_)
        throw ZYVEngineError(path_, 1, QStringLiteral("the feature store has no schema line"));
    // Geometry text the engine cannot read fails the read where it is, as the other faults of a line do.
    std::vector<QString> problems(placed.size());
    // Each call writes only its own element of problems, so the parallel calls need no lock.
    ZYVParallel::forEach(placed.size(), [&](size_t i) { problems[i] = ZYVGeos::problem(out.at(placed[i].first).geometry); }, 256);
    // Going through them in order reports the first bad geometry of the batch, whichever check
    // finished first.
    for (size_t i = 0; i < placed.size(); ++i)
        if (!problems[i].isEmpty())
            throw ZYVEngineError(path_, placed[i].second.first, placed[i].second.second,
                                 QStringLiteral("the geometry cannot be read: ") + problems[i]);
    return n > 0;
}
