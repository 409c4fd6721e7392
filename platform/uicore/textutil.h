// Splitting, joining and quoting of the short texts that travel inside definition lines, parameter
// values, command lines and settings: word lists, comma lists, path lists, quoted items.
//
// One quoting convention runs through all of them:
//  - an item is quoted by wrapping it in double quotes and doubling every double quote inside it
//    (  say "hi"  ->  "say ""hi"""  );
//  - when reading, a double quote is special only where an item starts: the item then runs to the
//    matching closing quote ("" inside stands for one quote), and whatever follows the closing quote up
//    to the next separator is appended as written. A quote anywhere else is an ordinary character, and
//    an opening quote that is never closed is an ordinary character too (the item is read unquoted);
//  - an empty item is written as "" so that it survives the trip; an empty text reads as no items.
// Every writer here quotes exactly the items its reader needs quoted, so reading what was written gives
// the list back.
#pragma once

#include <QtCore/QChar>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QRegularExpression;

namespace ui::core {

// --- Tokens of a line ---------------------------------------------------------------------------------
// Splits a line into tokens.
//  separator    where tokens end: null (or an invalid or empty expression) means runs of white space,
//               with blanks at both ends of the line ignored; otherwise every non-empty match of the expression (empty
//               matches separate nothing).
//  keepEmpty    keep the empty tokens between two separators (and before a leading or after a trailing
//               one); without it only quoted empty tokens ("") are kept. With the white-space default
//               there are no unquoted empty tokens.
//  honourQuotes double-quoted tokens may hold separators (see the convention above); without it a quote
//               is an ordinary character.
//  keepQuotes   quoted tokens keep their text exactly as written, quotes included.
// Definition lines are read with tokenizeLine(line, nullptr, false, true, false).
QStringList tokenizeLine(const QString& line, const QRegularExpression* separator = nullptr, bool keepEmpty = false,
                         bool honourQuotes = true, bool keepQuotes = false);

// The tokens of a text file, line by line as tokenizeLine reads a line (quotes honoured and removed).
// The file is UTF-8; lines that begin with "#" (a first "#! encoding" line among them) are comments.
// False, with the reason in `error`, for a file that cannot be read, is larger than kMaxTokenFileSize or
// holds a zero byte (not a text).
inline constexpr qint64 kMaxTokenFileSize = 16 * 1024 * 1024;
bool tokenizeFile(const QString& path, QStringList& tokens, QString* error = nullptr);

// --- Lists with a one-character separator ------------------------------------------------------------
// Reads a list written by listToSdfString (double quotes as the quote character). With a blank (' ') as
// separator, runs of blanks separate and blanks at both ends are ignored, so only quoted items can be
// empty; with any other separator every separator ends an item and empty items are kept ("a,,b" gives
// a, empty, b; "a," gives a, empty). An empty text gives no items.
QStringList sdfStringToList(const QString& text, char separator);
QStringList sdfStringToList(const QString& text, QChar separator);

// Flags of listToSdfString.
inline constexpr unsigned kSdfQuoteAll = 0x1; // quote every item, needed or not

// Joins items with the separator. An item is quoted when it is empty, contains the separator or the
// quote character, or contains one of extraSpecialChars (null for none); with kSdfQuoteAll always.
// quote is the quote character (its first character; null or empty: no quoting at all, items are joined
// as they are). The usual call is listToSdfString(list, ',', 0, nullptr, "\"").
QString listToSdfString(const QStringList& items, char separator, unsigned flags = 0,
                        const char* extraSpecialChars = nullptr, const char* quote = "\"");

// --- Lists with a text separator ---------------------------------------------------------------------
// Options of stringToList.
struct StringToListOptions
{
    int maxItems = 0; // above 0: at most this many items, the last one holding the rest as written
    bool keepEmpty = false; // keep unquoted empty items (two separators in a row, or at either end)
};

// Splits at every occurrence of the whole separator (case-sensitive), honouring quoted items; empty
// unquoted items are dropped unless the options keep them. An empty separator gives the whole text as
// one item (none for an empty text).
QStringList stringToList(const QString& text, const QString& separator,
                         const StringToListOptions& options = StringToListOptions());

// Joins items with the separator. quoteWhenNeeded: items that are empty, start with a double quote or
// contain the separator, a double quote or white space are quoted, so that stringToList reads the list
// back. quoteAll: every item is quoted. Neither: the items are joined as they are.
QString listToString(const QStringList& items, const QString& separator, bool quoteWhenNeeded, bool quoteAll);

// --- Paths -------------------------------------------------------------------------------------------
// Splits a list of paths at the separator (runs of it count as one), keeping quoted paths whole: with a
// blank and the double quote, 'a.csv "my data/b.csv"' gives a.csv and my data/b.csv.
QStringList pathSplitter(const QString& text, QChar separator, QChar quote);
// The reverse: paths that are empty or contain the separator or the quote character are quoted.
QString pathJoiner(const QStringList& paths, QChar separator, QChar quote);

// Items joined with ","; an item containing a comma, a double quote or a space is wrapped in double
// quotes with its own double quotes doubled (read back by sdfStringToList(text, ',')).
QString commaText(const QStringList& items);

// --- Quoting one text --------------------------------------------------------------------------------
// Quotes the text when it contains white space or a double quote (forceQuotes: always); an empty text
// becomes "" when quoteEmpty is set and stays empty otherwise. Used for command-line words of the engine.
QString quotifyString(const QString& text, bool forceQuotes, bool quoteEmpty);
// Quotes the text when it is empty or contains a double quote or any character of specialChars
// (quotifyString(description, " ") for an item of a definition-line list).
QString quotifyString(const QString& text, const QString& specialChars);
// Removes one pair of surrounding double quotes and undoubles the quotes inside; a text that is not
// wrapped in quotes (fewer than two characters, or not starting and ending with one) comes back as it
// is. trimWhitespace: blanks around the quotes are removed first (and from an unquoted text too).
QString deQuotifyString(const QString& text, bool trimWhitespace = false);

// --- Small conversions -------------------------------------------------------------------------------
// "true", "yes", "on", "1" are true and "false", "no", "off", "0" false, in any letter case and with
// blanks around; anything else is false with *ok set to false.
bool stringToBoolean(const QString& text, bool* ok = nullptr);

// A name that is not in existingNames (exact comparison): the name itself when free; otherwise the name's
// stem, the separator and the first free number. The stem is the name without a trailing
// "<separator><digits>" suffix, and counting starts at startNumber when it is above 0, else one above the
// suffix's number when the name has one, else at 1: with "Output" and "Output_1" taken,
// findNewName("Output", names, 0, '_') is "Output_2", and findNewName("Output_1", ...) also "Output_2".
QString findNewName(const QString& name, const QSet<QString>& existingNames, int startNumber = 0,
                    QChar separator = QLatin1Char('_'));
// The same, asking `taken` whether a name is in use (for names held in an index of their own).
QString findNewName(const QString& name, const std::function<bool(const QString&)>& taken, int startNumber = 0,
                    QChar separator = QLatin1Char('_'));

// The plain text of a rich text (tags dropped, entities decoded); a plain text comes back unchanged.
QString plainTextFromHtml(const QString& text);

// A text no longer than `width` characters: a longer one keeps its start and end around "..." in the
// middle.
QString truncateMiddle(const QString& text, int width);

// A list of names and values (name, value, name, value...) as a hash. `decode`: values are parsable
// text and are decoded; `keepEmpty` false drops names whose value is empty. A trailing name without a
// value is dropped; `error`, when given, says so.
QHash<QString, QString> nameValuePairListToDict(const QStringList& list, bool decode, bool keepEmpty, QString* error);
// A text of names and values separated by `separator` ("NAME,value,NAME,value") as a hash; empty
// parts are kept, a trailing name without a value is dropped. `decode`: values are parsable text.
QHash<QString, QString> stringToStringDict(const QString& text, const QString& separator, bool decode);

// Whether a value is a conditional value rather than a literal: the stored condition text of the
// parameter library ({"conditions": [{"if": CONDITION, "then": VALUE}, ...], "else": VALUE}, see
// docs/formats/conditions.md) with at least one clause. Leading and trailing blanks are allowed; any
// other text, a JSON text included, is a literal.
bool isConditionalExpression(const QString& value);

} // namespace ui::core
