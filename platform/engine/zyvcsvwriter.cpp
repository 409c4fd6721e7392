/*
 * Turns each feature into the bytes of one CSV row, collects the rows in the spool body_, and
 * makes the output file only in commit(). columnsOf() maps a feature's attributes to columns and,
 * when the columns are not fixed, appends those it has not met. Each growth of the column list
 * starts a new entry in epochs_, holding the spool offset and the field count from there on.
 * commit() uses these entries to widen the earlier rows, and that relies on the quoting done by
 * appendField().
 */
#include "engine/zyvcsvwriter.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvoutputfile.h"

#include <QtCore/QFileInfo>

namespace {

// Appends the bytes of a separator or line end to a row: a single byte as a byte, which costs a small
// part of QByteArray's general insertion that appending one array to another goes through.
void csvWriterAppendBytes(QByteArray& row, const QByteArray& bytes)
{
    if (bytes.size() == 1)
        row.append(bytes.front());
    else
        row.append(bytes);
}

} // namespace

ZYVCsvWriter::ZYVCsvWriter(QString path, const ZYVCsvSettings& settings, const QStringList& columns)
    : path_(std::move(path)), settings_(settings), fixed_(!columns.isEmpty()), columns_(columns),
      body_(QFileInfo(path_).absolutePath(), path_)
{
    ZYVOutputFile::checkReplaceable(path_);
    // A name listed twice keeps its first position: with a, b, a the value of a goes to column 0
    // and column 2 stays empty.
    for (qsizetype i = 0; i < columns_.size(); ++i)
        if (!columnIndex_.contains(columns_.at(i)))
            columnIndex_.insert(columns_.at(i), int(i));
    separator_ = *ZYVTextCodec::encode(settings_.encoding, QStringView(&settings_.separator, 1));
    quote_ = *ZYVTextCodec::encode(settings_.encoding, u"\"");
    lineEnd_ = *ZYVTextCodec::encode(settings_.encoding, u"\n");
    if (!ZYVTextCodec::encode(settings_.encoding, QStringView(&settings_.separator, 1)))
        throw ZYVEngineError(path_, 0, QStringLiteral("the separator cannot be written in %1").arg(ZYVTextCodec::nameOf(settings_.encoding)));
}

void ZYVCsvWriter::appendText(QByteArray& out, QStringView text, const QString& attribute)
{
    if (settings_.encoding == ZYVTextCodec::Encoding::Utf8) {
        // Plain ASCII is copied byte for byte.
        bool ascii = true;
        // One character outside ASCII sends the whole text through toUtf8(); otherwise each UTF-16
        // unit fits one byte, and the output grows once instead of per character.
        for (const QChar c : text)
            if (c.unicode() >= 0x80) {
                ascii = false;
                break;
            }
        if (ascii) {
            const qsizetype at = out.size();
            out.resize(at + text.size());
            char* to = out.data() + at;
            for (qsizetype k = 0; k < text.size(); ++k)
                to[k] = char(text.at(k).unicode());
        } else {
            out.append(text.toUtf8());
        }
        return;
    }
    qsizetype bad = -1;
    const std::optional<QByteArray> bytes = ZYVTextCodec::encode(settings_.encoding, text, &bad);
    if (!bytes) {
        const QChar c = text.at(bad);
        // count_ goes up only after a row is finished, so the feature being written is count_ + 1.
        // A null attribute name marks text of the header row.
        throw ZYVEngineError(path_, 0, QStringLiteral("feature %1, %2: the character '%3' (U+%4) cannot be written in %5")
                                           .arg(count_ + 1)
                                           .arg(attribute.isNull() ? QStringLiteral("the field names") : QStringLiteral("attribute '%1'").arg(attribute))
                                           .arg(QString(c))
                                           .arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0')))
                                           .arg(ZYVTextCodec::nameOf(settings_.encoding)));
    }
    out.append(*bytes);
}

void ZYVCsvWriter::appendField(QByteArray& out, QStringView text, const QString& attribute)
{
    const qsizetype n = text.size();
    // Front and back are read only when there is text; an empty field is never quoted here.
    bool quote = n > 0 && (text.front().isSpace() || text.back().isSpace());
    for (qsizetype k = 0; k < n && !quote; ++k) {
        const QChar c = text.at(k);
        quote = c == settings_.separator || c == QLatin1Char('"') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
    }
    if (!quote) {
        appendText(out, text, attribute);
        return;
    }
    // The value a"b is written as "a""b". Quoting the whole field is what lets commit() tell a
    // line break inside a value from the end of a row.
    QString escaped = text.toString();
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    out.append(quote_);
    appendText(out, escaped, attribute);
    out.append(quote_);
}

const std::vector<int>& ZYVCsvWriter::columnsOf(const ZYVFeature& feature)
{
    // The last mapping stays valid for features that share the same names, because columns are
    // only ever appended and never change position.
    if (haveLast_ && feature.names.identity() == lastNames_.identity())
        return lastColumns_;
    lastNames_ = feature.names;
    haveLast_ = true;
    lastColumns_.assign(size_t(feature.names.size()), -1);
    const qsizetype before = columns_.size();
    for (qsizetype a = 0; a < feature.names.size(); ++a) {
        const QString& name = feature.names.at(a);
        auto it = columnIndex_.constFind(name);
        if (it == columnIndex_.cend()) {
            // With fixed columns an attribute outside the list keeps -1 and is left out of the
            // row.
            if (fixed_)
                continue;
            it = columnIndex_.insert(name, int(columns_.size()));
            columns_.append(name);
        }
        lastColumns_[size_t(a)] = it.value();
    }
    // This runs before the feature's row reaches the spool, so body_.size() is the offset where
    // that row will begin. The first feature opens the first run even when no column was added.
    if (columns_.size() != before || epochs_.empty())
        epochs_.push_back({body_.size(), columns_.size()});
    return lastColumns_;
}

void ZYVCsvWriter::add(const ZYVFeature& feature)
{
    const std::vector<int>& columns = columnsOf(feature);
    // Sized only after columnsOf(), which may have added columns. With columns a, b and a feature
    // holding b, c, the list becomes a, b, c, the positions are 1, 2 and slot_ is -1, 0, 1, so the
    // row starts with an empty field. If a feature names a column twice, its first attribute wins.
    slot_.assign(size_t(columns_.size()), -1);
    for (size_t a = 0; a < columns.size(); ++a)
        if (columns[a] >= 0 && slot_[size_t(columns[a])] < 0)
            slot_[size_t(columns[a])] = int(a);
    row_.clear();
    for (size_t c = 0; c < slot_.size(); ++c) {
        if (c)
            csvWriterAppendBytes(row_, separator_);
        if (slot_[c] >= 0)
            appendField(row_, feature.values.at(slot_[c]), feature.names.at(slot_[c]));
    }
    // A row of one empty field is written quoted: a blank line is no row to a reader.
    if (slot_.size() == 1 && row_.isEmpty()) {
        row_.append(quote_);
        row_.append(quote_);
    }
    csvWriterAppendBytes(row_, lineEnd_);
    body_.append(row_);
    ++count_;
}

void ZYVCsvWriter::add(ZYVFeatureList& features)
{
    for (const ZYVFeature& f : std::as_const(features))
        add(f);
    features.clear();
}

// The header can be written only now, since without fixed columns the last feature may still have
// added one.
void ZYVCsvWriter::commit()
{
    ZYVOutputFile out(path_);
    QByteArray head = ZYVTextCodec::fileStart(settings_.encoding);
    if (settings_.header) {
        for (qsizetype i = 0; i < columns_.size(); ++i) {
            if (i)
                head.append(separator_);
            appendField(head, columns_.at(i), QString());
        }
        head.append(lineEnd_);
    }
    out.write(head);
    const qsizetype all = columns_.size();
    for (size_t e = 0; e < epochs_.size(); ++e) {
        const qint64 from = epochs_[e].start;
        // A run ends where the next begins, and the last one at the end of the spool. The last run
        // has every column, so its rows are copied unchanged.
        const qint64 to = e + 1 < epochs_.size() ? epochs_[e + 1].start : body_.size();
        const qsizetype missing = all - epochs_[e].columns;
        if (missing <= 0) {
            body_.copyTo(&out, from, to);
            continue;
        }
        // The rows of a run written before the last columns appeared: their empty fields go before each
        // line end outside quotes (what this writer quotes it quotes whole, doubling quotes inside).
        QByteArray padding;
        // Rows of 2 fields in a file that ended with 4 columns get two separators, so "1,2"
        // becomes "1,2,,".
        for (qsizetype k = 0; k < missing; ++k)
            padding.append(separator_);
        // The scan moves by whole code units, 2 bytes in UTF-16 and 1 in UTF-8, so the second byte
        // of one character and the first of the next are never taken for a line end.
        const qsizetype unit = lineEnd_.size();
        bool inQuotes = false;
        // A spool piece may end inside a code unit; the odd bytes wait here for the next piece.
        // inQuotes likewise lives outside the callback, since a quoted field may span pieces.
        QByteArray carry;
        QByteArray piece;
        body_.forEachPiece(from, to, [&](QByteArrayView bytes) {
            piece = carry;
            piece.append(bytes.data(), bytes.size());
            const qsizetype whole = piece.size() - piece.size() % unit;
            carry = piece.mid(whole);
            qsizetype copied = 0;
            for (qsizetype i = 0; i < whole; i += unit) {
                const QByteArrayView u(piece.constData() + i, unit);
                if (u == QByteArrayView(quote_)) {
                    // A doubled quote flips the flag twice in a row and so leaves it as it was.
                    inQuotes = !inQuotes;
                } else if (!inQuotes && u == QByteArrayView(lineEnd_)) {
                    out.write(QByteArrayView(piece.constData() + copied, i - copied));
                    out.write(padding);
                    // The line end itself is not yet written; it opens the next stretch and so
                    // lands after the padding.
                    copied = i;
                }
            }
            out.write(QByteArrayView(piece.constData() + copied, whole - copied));
        });
    }
    out.commit();
}
