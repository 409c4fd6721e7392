/*
 * Reads a CSV file piece by piece and turns its rows into features. next() draws rows from rows_
 * and calls readPiece() when they run out, which decodes more bytes and feeds them in. The first
 * row that is not blank settles the column names, and later rows must have as many fields. Errors
 * are thrown with the path, and with the line where a row is at fault.
 */
#include "engine/zyvcsvreader.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"

#include <QtCore/QFileInfo>
#include <QtCore/QSet>

namespace {

constexpr qint64 kCsvPieceBytes = qint64(1) << 20;

} // namespace

ZYVCsvReader::ZYVCsvReader(const QString& path, const ZYVCsvSettings& settings)
    : path_(path), settings_(settings), file_(path), codec_(settings.encoding, path), rows_(QString(), path, settings.separator, false),
      featureType_(QFileInfo(path).completeBaseName())
{
    ZYVDatasetIO::openForReading(file_, path);
}

bool ZYVCsvReader::readPiece()
{
    if (ended_)
        return false;
    // A row longer than a piece is read with larger pieces, so that it is split once, not once a piece.
    const qint64 want = std::max(kCsvPieceBytes, qint64(rows_.pendingSize()) * 2);
    const QByteArray bytes = file_.read(want);
    if (bytes.isEmpty() && file_.error() != QFileDevice::NoError)
        throw ZYVEngineError(path_, 0, QStringLiteral("cannot be read: %1").arg(file_.errorString()));
    // The decoder and the splitter are both told when the input ends. The last piece still returns
    // true, even if empty, so next() asks for rows once more before it gives up.
    ended_ = file_.atEnd() || bytes.isEmpty();
    rows_.feed(codec_.decode(bytes, ended_), ended_);
    return true;
}

void ZYVCsvReader::takeHeader(const QStringList& row, int line)
{
    QStringList names;
    names.reserve(row.size());
    if (settings_.header) {
        QSet<QString> seen;
        seen.reserve(row.size());
        for (const QString& field : row) {
            // Names are compared after trimming, so "a" and " a" count as the same column.
            const QString name = field.trimmed();
            if (name.isEmpty())
                throw ZYVEngineError(path_, line, QStringLiteral("the header has an empty column name"));
            if (seen.contains(name))
                throw ZYVEngineError(path_, line, QStringLiteral("the column '%1' appears twice").arg(name));
            seen.insert(name);
            names.append(name);
        }
    } else {
        for (qsizetype c = 0; c < row.size(); ++c)
            names.append(QStringLiteral("col%1").arg(c));
    }
    names_ = ZYVAttributeNames(names);
    haveNames_ = true;
}

bool ZYVCsvReader::next(ZYVFeature& feature)
{
    int line = 0;
    ZYVAttributeValues values;
    // The header row as texts, the rows after it straight into attribute values.
    const auto nextRow = [&] { return haveNames_ ? rows_.next(values, line) : rows_.next(row_, line); };
    for (;;) {
        while (!nextRow()) {
            // A file without rows (what a writer leaves that had no features) holds no features.
            if (readPiece())
                continue;
            return false;
        }
        // Blank lines are skipped wherever they are, before the header too.
        if (rows_.blank())
            continue;
        if (!haveNames_) {
            takeHeader(row_, line);
            if (settings_.header)
                continue;
            // Without a header the first row is data as well: it has just set the names col0, col1
            // and so on, and now becomes the first feature.
            values = ZYVAttributeValues(row_);
        }
        if (values.size() != names_.size())
            throw ZYVEngineError(path_, line, QStringLiteral("expected %1 fields, found %2").arg(names_.size()).arg(values.size()));
        feature = ZYVFeature();
        feature.featureType = featureType_;
        feature.names = names_;
        feature.values = std::move(values);
        return true;
    }
}

bool ZYVCsvReader::read(ZYVFeatureList& out, qsizetype maxFeatures, qsizetype maxBytes)
{
    qsizetype bytes = 0;
    qsizetype n = 0;
    ZYVFeature f;
    // Limits are tested before each feature, so the last one may pass maxBytes: with a limit of
    // 1000 and features of 400 bytes, three are read. With limits above zero, false means the file
    // has no more features.
    while (n < maxFeatures && bytes < maxBytes && next(f)) {
        bytes += f.bytes();
        out.append(std::move(f));
        ++n;
    }
    return n > 0;
}
