// The engine's parsable-text form of texts that stand inside definition lines, parameter values and
// workspace headers: every character that could end a word or a list item is escaped ("<space>",
// "<comma>", "<quote>", "<u003a>", ...). Decoding an encoded text gives it back exactly, and the encoded
// form never contains a blank, comma, quote, slash or line break. A "<...>" that is no known escape
// decodes to itself, so decoding plain text is harmless.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ui::core {

QString zyvParsableTextEncode(const QString& text);
QString zyvParsableTextDecode(const QString& text);

// Splits at every occurrence of the separator, keeping empty parts, and decodes each part (an empty
// text gives no parts).
QStringList zyvParsableTextDecodedSplit(const QString& text, const QString& separator);
// Encodes each item and joins them with the separator: the reverse of zyvParsableTextDecodedSplit
// (except that a list of one empty item joins to the empty text, which splits into no items).
QString zyvParsableTextEncodedJoin(const QStringList& items, const QString& separator);

} // namespace ui::core

namespace qzyv {

// The parsable-text form of `text` in which the character `extra` is always written as `replacement`
// (a separator of the list the text goes into, such as ':' as "<u003a>").
QString zyvParsableTextEncodeExtra(const QString& text, QChar extra, const QString& replacement);

} // namespace qzyv
