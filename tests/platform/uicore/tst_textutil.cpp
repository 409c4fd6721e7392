/*
 * Checks the text helpers of ui::core: readers that split a line into items, writers that join
 * items with quotes where needed, and smaller helpers for names, booleans, HTML, shortening and
 * name-value pairs. A slot ending in _data fills a table, and the slot of the same name without
 * that ending runs once per row, fetches the columns and compares one call with the expected
 * value. The round-trip slots have no table. They send awkwardLists() through a writer and then
 * the matching reader, and expect the same list back, so a change to a quoting rule on one side
 * has to be matched on the other.
 */
#include "zyvtest.h"

#include <QTextDocumentFragment>

#include "uicore/textutil.h"

#include <QRegularExpression>
#include <QSet>

using namespace ui::core;

namespace {

using Lists = QList<QStringList>;

// Lists that stress every writer: empty items, quotes at the start, in the middle and at the end,
// separators, blanks, tabs and line breaks inside items.
Lists awkwardLists()
{
    // The first three lists differ only in how many empty items they hold: none, one and two. A
    // writer that leaves empty items unquoted would give the same empty text for the first and the
    // second, and no reader could tell them apart again.
    return {
        {},
        {""},
        {"", ""},
        {"a"},
        {"a b", "c"},
        {"\"", "\"\"", "x\"y", "\"lead", "trail\""},
        {" lead", "trail ", "  "},
        {",", ";", "%", "|", ", "},
        {"a\tb", "line\nbreak", "cr\r"},
        {"CSV (Comma Separated Value)", "Esri Shapefile", "", "GeoJSON"},
        {"Straße", "日本", "Ωμέγα"},
    };
}

} // namespace

// Qt Test finds the tests through the meta-object, so they have to stay private slots under
// Q_OBJECT. As the class is defined in a .cpp file, the moc output is included at the end, and its
// name follows the name of the source file. There are no fields, so no test depends on another
// having run before it.
class TestTextUtil : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokenizeLine_data()
    {
        // QFETCH finds a column by name and checks its type, so names and types here must match
        // the variables in tokenizeLine(). The values of a row go in by position, in the order in
        // which the columns are added.
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("separator"); // empty: no expression
        QTest::addColumn<bool>("keepEmpty");
        QTest::addColumn<bool>("honourQuotes");
        QTest::addColumn<bool>("keepQuotes");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("words") << "GUI TEXT NAME Name:"
                               << "" << false << true << false << QStringList{"GUI", "TEXT", "NAME", "Name:"};
        QTest::newRow("runs of blanks and tabs") << "  a \t b   c  "
                                                 << "" << false << true << false << QStringList{"a", "b", "c"};
        QTest::newRow("empty line") << ""
                                    << "" << false << true << false << QStringList{};
        QTest::newRow("blank line") << " \t "
                                    << "" << false << true << false << QStringList{};
        // Without an expression a run of blanks is one separator, and blanks at either end make no
        // token, even when empty tokens are to be kept.
        QTest::newRow("keepEmpty has no effect on blanks") << " a  b "
                                                           << "" << true << true << false << QStringList{"a", "b"};
        QTest::newRow("quoted token") << "\"GUI TEXT NAME Name:\" default"
                                      << "" << false << true << false << QStringList{"GUI TEXT NAME Name:", "default"};
        // Inside quotes a pair of quotes stands for one. In the three quotes that end the token,
        // the first two give the quote after hi and the third closes the token.
        QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\" x"
                                        << "" << false << true << false << QStringList{"say \"hi\"", "x"};
        // An empty token written as two quotes is kept although keepEmpty is false, which is how
        // an empty item survives a list separated by blanks.
        QTest::newRow("empty quoted token") << "a \"\" b"
                                            << "" << false << true << false << QStringList{"a", "", "b"};
        // A quote opens a quoted part only at the start of a token. Here both quotes are plain
        // characters, so the blank between them still separates.
        QTest::newRow("quote inside a word") << "a\"b c\"d"
                                             << "" << false << true << false << QStringList{"a\"b", "c\"d"};
        // A quote that is not closed counts as an ordinary character. It stays in the token, and
        // the blank after abc separates as usual instead of being swallowed up to the end of the
        // line.
        QTest::newRow("unterminated quote") << "\"abc def"
                                            << "" << false << true << false << QStringList{"\"abc", "def"};
        // The closing quote does not end the token, only a separator does. The c is therefore
        // appended to a b, giving a bc.
        QTest::newRow("text after closing quote") << "\"a b\"c d"
                                                  << "" << false << true << false << QStringList{"a bc", "d"};
        QTest::newRow("quote closing at line end") << "x \"a b\""
                                                   << "" << false << true << false << QStringList{"x", "a b"};
        QTest::newRow("keep quotes") << "\"a b\" c"
                                     << "" << false << true << true << QStringList{"\"a b\"", "c"};
        // With keepQuotes the token comes back as written: the outer quotes stay and the doubled
        // quotes are not reduced to single ones.
        QTest::newRow("keep doubled quotes") << "\"a \"\"b\"\"\" c"
                                             << "" << false << true << true << QStringList{"\"a \"\"b\"\"\"", "c"};
        QTest::newRow("quotes not honoured") << "\"a b\""
                                             << "" << false << false << false << QStringList{"\"a", "b\""};
        QTest::newRow("expression drops empties") << "a,,b,"
                                                  << "," << false << true << false << QStringList{"a", "b"};
        // With an expression, keepEmpty does matter: the four commas bound five tokens, including
        // the empty ones at the start, in the middle and at the end.
        QTest::newRow("expression keeps empties") << ",a,,b,"
                                                  << "," << true << true << false << QStringList{"", "a", "", "b", ""};
        QTest::newRow("expression with quotes") << "\"a,b\",c"
                                                << "," << false << true << false << QStringList{"a,b", "c"};
        QTest::newRow("expression alternatives") << "a;b|c"
                                                 << "[;|]" << false << true << false << QStringList{"a", "b", "c"};
        // Once an expression is given, blanks are ordinary text and are not trimmed from the
        // tokens.
        QTest::newRow("expression keeps blanks") << " a ; b "
                                                 << ";" << false << true << false << QStringList{" a ", " b "};
        // The pattern x* matches the empty string at every position of this line. Matches of no
        // length are passed over, otherwise the line would fall apart into characters or the
        // search would not advance.
        QTest::newRow("empty matches separate nothing") << "a b"
                                                        << "x*" << false << true << false << QStringList{"a b"};
        // A pattern that does not compile is treated like no expression at all, so the line is
        // split at blanks.
        QTest::newRow("invalid expression means blanks") << "a b"
                                                         << "(" << false << true << false << QStringList{"a", "b"};
    }
    void tokenizeLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, separator);
        QFETCH(bool, keepEmpty);
        QFETCH(bool, honourQuotes);
        QFETCH(bool, keepQuotes);
        QFETCH(QStringList, expected);
        const QRegularExpression expression(separator);
        // The null pointer is needed for rows without a separator. An empty pattern is a valid
        // expression with nothing but empty matches, and as those separate nothing, the line would
        // come back in one piece.
        QCOMPARE(ui::core::tokenizeLine(line, separator.isEmpty() ? nullptr : &expression, keepEmpty, honourQuotes,
                                        keepQuotes),
                 expected);
    }

    // A definition-line parameter pair list holds quoted GUI lines whose own items are quoted again.
    void tokenizeNestedDefinitionLines()
    {
        // The fourth word holds a blank and so gets quotes when the line is put together. That
        // makes it the part which has to survive two levels of quoting.
        const QStringList guiLine{"GUI", "CHOICE", "MODE", "a b%c", "Mode:"};
        QStringList quotedWords;
        for (const QString& word : guiLine)
            quotedWords << ui::core::quotifyString(word, false, true);
        const QString line = quotedWords.join(u' ');
        // Quoting the whole line doubles the quotes already in it: "a b%c" becomes ""a b%c""
        // inside the outer pair. The second item shows that the reader finds the real end of the
        // first one and not one of the doubled quotes.
        const QString pairs = ui::core::quotifyString(line, false, true) + QStringLiteral(" ")
            + ui::core::quotifyString("a b", false, true);

        // The first pass removes the outer quotes and halves the doubled ones, which restores the
        // line exactly. The second pass then splits that line into words. QCOMPARE leaves the slot
        // on a mismatch, so tokens[0] is reached only when both tokens are there.
        const QStringList tokens = ui::core::tokenizeLine(pairs, nullptr, false, true, false);
        QCOMPARE(tokens, (QStringList{line, "a b"}));
        const QStringList words = ui::core::tokenizeLine(tokens[0], nullptr, false, true, false);
        QCOMPARE(words, guiLine);
        QCOMPARE(words[2], QStringLiteral("MODE"));
    }

    void tokenizeLineReadsQuotifiedWords()
    {
        // quoteEmpty has to be true here. A list of one empty item would otherwise join to an
        // empty line, which reads back as no tokens.
        for (const QStringList& list : awkwardLists()) {
            QStringList words;
            for (const QString& item : list)
                words << ui::core::quotifyString(item, false, true);
            // The other arguments are left at their defaults, so this also pins those down: split
            // at blanks, honour quotes and remove them from the tokens.
            QCOMPARE(ui::core::tokenizeLine(words.join(u' ')), list);
        }
    }

    void sdfStringToList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("comma list") << "a,b,c"
                                    << "," << QStringList{"a", "b", "c"};
        QTest::newRow("empty middle item") << "a,,b"
                                           << "," << QStringList{"a", "", "b"};
        // A separator at the end announces one more item, which is empty. In the same way a lone
        // comma yields two empty items.
        QTest::newRow("trailing separator") << "a,"
                                            << "," << QStringList{"a", ""};
        QTest::newRow("separator only") << ","
                                        << "," << QStringList{"", ""};
        // Empty text is the exception to counting separators plus one: it gives no items rather
        // than one empty item. A list with a single empty item therefore has to be written as two
        // quotes.
        QTest::newRow("empty text") << ""
                                    << "," << QStringList{};
        // Names and values are told apart by position alone. Dropping the empty value of A would
        // make B its value and shift the pairs after it.
        QTest::newRow("macro pairs keep empty values") << "A,,B,v"
                                                       << "," << QStringList{"A", "", "B", "v"};
        QTest::newRow("quoted separator") << "\"a,b\",c"
                                          << "," << QStringList{"a,b", "c"};
        QTest::newRow("doubled quotes") << "DEF_PARAM:x,\"my \"\"name\"\"\""
                                        << "," << QStringList{"DEF_PARAM:x", "my \"name\""};
        // Quotes have a meaning only at the start of an item. After a and a blank they are plain
        // text and stay in the result.
        QTest::newRow("quote in the middle is plain") << "a \"b\",c"
                                                      << "," << QStringList{"a \"b\"", "c"};
        // Without a closing quote the comma separates again, and the opening quote stays as the
        // first character of the item.
        QTest::newRow("unterminated quote") << "\"open,b"
                                            << "," << QStringList{"\"open", "b"};
        QTest::newRow("blanks kept around comma items") << " a , b "
                                                        << "," << QStringList{" a ", " b "};
        // A blank as the separator follows other rules than a comma: runs count as one, and blanks
        // at the ends make no items. With a comma the same text would be a single item with its
        // blanks kept.
        QTest::newRow("blank separator") << "  a   b  "
                                         << " " << QStringList{"a", "b"};
        QTest::newRow("blank separator, quoted") << "\"a b\" c"
                                                 << " " << QStringList{"a b", "c"};
        // The quoted empty item counts even where runs of blanks are collapsed, so a list written
        // with blanks can hold empty items.
        QTest::newRow("blank separator, quoted empty") << "a \"\" b"
                                                       << " " << QStringList{"a", "", "b"};
        QTest::newRow("only blanks") << "   "
                                     << " " << QStringList{};
        QTest::newRow("semicolon") << "x;\"y;z\""
                                   << ";" << QStringList{"x", "y;z"};
    }
    void sdfStringToList()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, expected);
        // The same text is read once with the separator as a char and once as a QChar, and both
        // calls must agree. at(0) needs a separator of at least one character in the row.
        QCOMPARE(ui::core::sdfStringToList(text, separator.at(0).toLatin1()), expected);
        QCOMPARE(ui::core::sdfStringToList(text, separator.at(0)), expected);
    }

    void listToSdfString_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<uint>("flags");
        // Since "-" stands for a null pointer in these two columns, a row cannot ask for a real
        // dash as an extra or quote character.
        QTest::addColumn<QString>("extra"); // "-" for null
        QTest::addColumn<QString>("quote"); // "-" for null
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << QStringList{"a", "b"} << "," << 0u << "-"
                               << "\""
                               << "a,b";
        QTest::newRow("separator inside") << QStringList{"a,b", "c"} << "," << 0u << "-"
                                          << "\""
                                          << "\"a,b\",c";
        // An empty item is written as two quotes. Left bare, it would vanish when the separator is
        // a blank, and a list with just this item would turn into empty text.
        QTest::newRow("empty item") << QStringList{"a", ""} << "," << 0u << "-"
                                    << "\""
                                    << "a,\"\"";
        QTest::newRow("quote inside") << QStringList{"say \"hi\""} << "," << 0u << "-"
                                      << "\""
                                      << "\"say \"\"hi\"\"\"";
        QTest::newRow("blank separator") << QStringList{"a b", "c"} << " " << 0u << "-"
                                         << "\""
                                         << "\"a b\" c";
        // kSdfQuoteAll puts quotes around items that do not need them. They read back the same,
        // since the reader strips the outer pair.
        QTest::newRow("quote all") << QStringList{"a", "b"} << "," << kSdfQuoteAll << "-"
                                   << "\""
                                   << "\"a\",\"b\"";
        // Extra characters trigger quoting just as the separator does, although the comma reader
        // would not split at them.
        QTest::newRow("extra special characters") << QStringList{"a;b", "c"} << "," << 0u << ";"
                                                  << "\""
                                                  << "\"a;b\",c";
        // With a null quote character nothing can be protected, so the text no longer tells the
        // items apart: these two would read back as three, a, b and an empty one.
        QTest::newRow("no quote character") << QStringList{"a,b", ""} << "," << 0u << "-"
                                            << "-"
                                            << "a,b,";
        QTest::newRow("no items") << QStringList{} << "," << 0u << "-"
                                  << "\""
                                  << "";
    }
    void listToSdfString()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, separator);
        QFETCH(uint, flags);
        QFETCH(QString, extra);
        QFETCH(QString, quote);
        QFETCH(QString, expected);
        // The byte arrays own the characters that the constData() pointers refer to, so they have
        // to live until listToSdfString() has returned.
        const QByteArray extraBytes = extra.toLatin1();
        const QByteArray quoteBytes = quote.toLatin1();
        QCOMPARE(ui::core::listToSdfString(items, separator.at(0).toLatin1(), flags,
                                           extra == QLatin1String("-") ? nullptr : extraBytes.constData(),
                                           quote == QLatin1String("-") ? nullptr : quoteBytes.constData()),
                 expected);
    }

    void sdfListsRoundTrip()
    {
        // Each of these separators also occurs inside items of awkwardLists(), so for each of them
        // some items come back whole only because the writer quotes them.
        for (const char separator : {',', ';', ' ', '|'}) {
            for (const QStringList& list : awkwardLists()) {
                // Flags of 0 leave it to the writer which items get quotes. This catches a writer
                // and a reader that disagree about when quotes are needed, which the fully quoted
                // text further down cannot show.
                const QString text = ui::core::listToSdfString(list, separator, 0, nullptr, "\"");
                QCOMPARE(ui::core::sdfStringToList(text, separator), list);
                const QString quotedAll = ui::core::listToSdfString(list, separator, kSdfQuoteAll, nullptr, "\"");
                QCOMPARE(ui::core::sdfStringToList(quotedAll, separator), list);
            }
        }
    }

    void stringToList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<int>("maxItems");
        QTest::addColumn<bool>("keepEmpty");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("words") << "a b c"
                               << " " << 0 << false << QStringList{"a", "b", "c"};
        QTest::newRow("double blank dropped") << "a  b"
                                              << " " << 0 << false << QStringList{"a", "b"};
        // Whether the empty item between two blanks is kept depends here on keepEmpty and not on
        // the kind of separator, unlike in sdfStringToList(), where runs of blanks are collapsed.
        QTest::newRow("double blank kept") << "a  b"
                                           << " " << 0 << true << QStringList{"a", "", "b"};
        QTest::newRow("quoted descriptions")
            << "\"CSV (Comma Separated Value)\" \"Esri Shapefile\""
            << " " << 0 << false << QStringList{"CSV (Comma Separated Value)", "Esri Shapefile"};
        QTest::newRow("percent list") << "Current%2%1"
                                      << "%" << 0 << false << QStringList{"Current", "2", "1"};
        // A separator of several characters is matched as a whole, so the blank after each comma
        // belongs to it and does not end up in the item.
        QTest::newRow("text separator") << "a, b, c"
                                        << ", " << 0 << false << QStringList{"a", "b", "c"};
        // Once only one item is left of the limit, the rest of the text becomes that item as it
        // stands. With a limit of 2, a is split off and the remainder keeps its separators and its
        // quotes. A limit of 0 means no limit, as the other rows show.
        QTest::newRow("max items") << "a b \"c d\" e"
                                   << " " << 2 << false << QStringList{"a", "b \"c d\" e"};
        QTest::newRow("max items one") << "a b"
                                       << " " << 1 << false << QStringList{"a b"};
        QTest::newRow("empty text") << ""
                                    << " " << 0 << false << QStringList{};
        // keepEmpty does not turn empty text into one empty item. The result is an empty list with
        // either setting.
        QTest::newRow("empty text, keep empty") << ""
                                                << " " << 0 << true << QStringList{};
        // An empty separator splits nothing, and the text comes back as one item.
        QTest::newRow("empty separator") << "a b"
                                         << "" << 0 << false << QStringList{"a b"};
        // The last word does not start with a quote, so its quotes are left in place for whoever
        // evaluates the condition.
        QTest::newRow("condition words keep their quotes inside")
            << "@Value(a) = x\"y\""
            << " " << 0 << false << QStringList{"@Value(a)", "=", "x\"y\""};
    }
    void stringToList()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(int, maxItems);
        QFETCH(bool, keepEmpty);
        QFETCH(QStringList, expected);
        // The options are filled by position, so a change to the order of the fields in
        // StringToListOptions would affect this call.
        QCOMPARE(ui::core::stringToList(text, separator, StringToListOptions{maxItems, keepEmpty}), expected);
    }

    void listToString_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("quoteWhenNeeded");
        QTest::addColumn<bool>("quoteAll");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain") << QStringList{"a", "b"} << " " << true << false << "a b";
        QTest::newRow("item with blank") << QStringList{"a b", "c"} << " " << true << false << "\"a b\" c";
        // With both switches off the blank inside the first item looks like a separator. Such text
        // is for display and does not read back into the same two items.
        QTest::newRow("no quoting") << QStringList{"a b", "c"} << " " << false << false << "a b c";
        // quoteAll works on its own and does not need quoteWhenNeeded to be set as well.
        QTest::newRow("quote all") << QStringList{"a"} << " " << false << true << "\"a\"";
        QTest::newRow("empty item") << QStringList{"", "a"} << " " << true << false << "\"\" a";
        QTest::newRow("versions") << QStringList{"Current", "2", "1"} << "%" << true << false << "Current%2%1";
        // Quoting is decided by the separator in use: with "%" the item 50% needs quotes, while a
        // blank in the separator's place would leave it bare.
        QTest::newRow("separator inside") << QStringList{"50%", "x"} << "%" << true << false << "\"50%\"%x";
        QTest::newRow("quote inside") << QStringList{"x\"y"} << " " << true << false << "\"x\"\"y\"";
        QTest::newRow("no items") << QStringList{} << " " << true << false << "";
    }
    void listToString()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, separator);
        QFETCH(bool, quoteWhenNeeded);
        QFETCH(bool, quoteAll);
        QFETCH(QString, expected);
        QCOMPARE(ui::core::listToString(items, separator, quoteWhenNeeded, quoteAll), expected);
    }

    void stringListsRoundTrip()
    {
        // The set includes a separator of two characters and a line break. Both occur inside items
        // of awkwardLists(), as the item ", " and in the item with line and break.
        for (const QString& separator :
             {QStringLiteral(" "), QStringLiteral("%"), QStringLiteral(", "), QStringLiteral("\n")}) {
            for (const QStringList& list : awkwardLists()) {
                const QString text = ui::core::listToString(list, separator, true, false);
                QCOMPARE(ui::core::stringToList(text, separator), list);
                // quoteWhenNeeded is off here, so the quotes come from quoteAll alone, and the
                // reader must give the same list as for the sparing form.
                QCOMPARE(ui::core::stringToList(ui::core::listToString(list, separator, false, true), separator), list);
            }
        }
    }

    void pathSplitter_data()
    {
        QTest::addColumn<QString>("text");
        // A table column takes values of exactly its own type. The rows therefore pass QChar
        // objects, as a bare u';' is a char16_t and would not fit.
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QChar>("quote");
        QTest::addColumn<QStringList>("expected");

        const QChar blank(u' ');
        const QChar dq(u'"');
        QTest::newRow("two paths") << "a.csv \"my data/b.csv\"" << blank << dq << QStringList{"a.csv", "my data/b.csv"};
        QTest::newRow("runs of blanks") << "  a   b " << blank << dq << QStringList{"a", "b"};
        // The backslashes are C++ escapes for single ones in the text. The splitter leaves them
        // alone, so a backslash does not escape the character after it.
        QTest::newRow("one quoted path") << "\"C:\\Program Files\\x.csv\"" << blank << dq
                                         << QStringList{"C:\\Program Files\\x.csv"};
        QTest::newRow("unterminated quote") << "\"open x" << blank << dq << QStringList{"\"open", "x"};
        QTest::newRow("empty") << "" << blank << dq << QStringList{};
        // The quote character is a parameter too. The semicolon between the single quotes is text,
        // while the one before them separates.
        QTest::newRow("other separator and quote")
            << "a;'b;c'" << QChar(u';') << QChar(u'\'') << QStringList{"a", "b;c"};
    }
    void pathSplitter()
    {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QFETCH(QChar, quote);
        QFETCH(QStringList, expected);
        QCOMPARE(ui::core::pathSplitter(text, separator, quote), expected);
    }

    void pathsRoundTrip()
    {
        // These are path-like cases beyond the shared lists: blanks in folder and file names, a
        // quote within a name, a name with a leading dash and no paths at all.
        const Lists lists{{"/data/a.csv", "/my data/b c.csv", "/odd\"name.csv"}, {"-dash.csv"}, {}};
        for (const QStringList& list : lists + awkwardLists()) {
            const QString text = ui::core::pathJoiner(list, QChar(u' '), QChar(u'"'));
            QCOMPARE(ui::core::pathSplitter(text, QChar(u' '), QChar(u'"')), list);
        }
        // The round trip would also pass if every path were quoted. Comparing the text itself
        // shows that only the path with the blank gets quotes.
        QCOMPARE(ui::core::pathJoiner({"a", "b c"}, QChar(u' '), QChar(u'"')), QStringLiteral("a \"b c\""));
    }

    void commaText_data()
    {
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringList{"a", "b"} << "a,b";
        // A blank leads to quotes even though the separator is a comma, which listToSdfString() is
        // not asked to do without extra characters.
        QTest::newRow("path with a space") << QStringList{"a b"} << "\"a b\"";
        QTest::newRow("double quote") << QStringList{"x\"y"} << "\"x\"\"y\"";
        QTest::newRow("comma") << QStringList{"a,b", "c"} << "\"a,b\",c";
        QTest::newRow("tab is not quoted") << QStringList{"a\tb"} << "a\tb";
        // Empty items are left bare here, whereas listToSdfString() writes them as two quotes. The
        // comma still marks their place, so ",a" reads back as an empty item and a.
        QTest::newRow("empty items stay empty") << QStringList{"", "a"} << ",a";
        QTest::newRow("nothing") << QStringList{} << "";
    }
    void commaText()
    {
        QFETCH(QStringList, items);
        QFETCH(QString, expected);
        const QString text = ui::core::commaText(items);
        QCOMPARE(text, expected);
        // The comma reader must restore the items. A row with a lone empty item would not suit
        // this check: written bare it is empty text, which sdfStringToList() reads as no items.
        if (!items.isEmpty())
            QCOMPARE(ui::core::sdfStringToList(text, ','), items);
    }

    void quotifyString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("force");
        QTest::addColumn<bool>("quoteEmpty");
        QTest::addColumn<QString>("expected");
        QTest::newRow("word") << "abc" << false << true << "abc";
        QTest::newRow("blank") << "a b" << false << true << "\"a b\"";
        // In the form with flags, tabs and line breaks ask for quotes just as blanks do, because
        // tokenizeLine() without an expression would split there.
        QTest::newRow("tab") << "a\tb" << false << true << "\"a\tb\"";
        QTest::newRow("line break") << "a\nb" << false << true << "\"a\nb\"";
        QTest::newRow("quote") << "a\"b" << false << true << "\"a\"\"b\"";
        QTest::newRow("empty quoted") << "" << false << true << "\"\"";
        // An empty text needs quoteEmpty to get its two quotes. Without it nothing is written, and
        // the item is lost in a line separated by blanks.
        QTest::newRow("empty unquoted") << "" << false << false << "";
        QTest::newRow("forced") << "x" << true << false << "\"x\"";
    }
    void quotifyString()
    {
        QFETCH(QString, text);
        QFETCH(bool, force);
        QFETCH(bool, quoteEmpty);
        QFETCH(QString, expected);
        QCOMPARE(ui::core::quotifyString(text, force, quoteEmpty), expected);
    }

    void quotifyStringForSpecialCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("special");
        QTest::addColumn<QString>("expected");
        QTest::newRow("description with blanks") << "CSV (Comma Separated Value)"
                                                 << " "
                                                 << "\"CSV (Comma Separated Value)\"";
        QTest::newRow("no special character") << "CSV"
                                              << " "
                                              << "CSV";
        // In this form only the given characters and the quote itself matter. The tab stays bare
        // here, although the form with flags quotes the same text.
        QTest::newRow("tab is not special here") << "a\tb"
                                                 << " "
                                                 << "a\tb";
        QTest::newRow("percent") << "a%b"
                                 << "%"
                                 << "\"a%b\"";
        // The quote character does not have to be in the given set. A text holding one is quoted
        // and its quote doubled, or deQuotifyString() could mistake it for an outer quote.
        QTest::newRow("quote always special") << "a\"b"
                                              << " "
                                              << "\"a\"\"b\"";
        QTest::newRow("empty") << ""
                               << " "
                               << "\"\"";
    }
    void quotifyStringForSpecialCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, special);
        QFETCH(QString, expected);
        QCOMPARE(ui::core::quotifyString(text, special), expected);
    }

    // A plain string literal picks the special-characters form, not the flags.
    void quotifyStringWithLiteralPicksTheCharacterSet()
    {
        // A literal is a const char pointer, which C++ converts to bool in preference to QString,
        // so the call could end up as force being true. This line gives the same text either way.
        // The next one tells the two apart, as forcing would put quotes around a%b.
        QCOMPARE(ui::core::quotifyString(QStringLiteral("a b"), " "), QStringLiteral("\"a b\""));
        QCOMPARE(ui::core::quotifyString(QStringLiteral("a%b"), " "), QStringLiteral("a%b"));
    }

    void deQuotifyString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("trim");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quoted") << "\"abc\"" << false << "abc";
        QTest::newRow("doubled quotes") << "\"a \"\"b\"\"\"" << false << "a \"b\"";
        QTest::newRow("unquoted") << "abc" << false << "abc";
        // One quote cannot be the opening and the closing one at once, so the text stays as it is.
        // Two are the shortest quoted text and give an empty result.
        QTest::newRow("lone quote") << "\"" << false << "\"";
        QTest::newRow("empty quotes") << "\"\"" << false << "";
        QTest::newRow("unterminated") << "\"abc" << false << "\"abc";
        // Without trim the first character is a blank and not a quote, so the text does not count
        // as quoted and is returned whole, blanks included.
        QTest::newRow("blanks outside, no trim") << "  \"a b\"  " << false << "  \"a b\"  ";
        QTest::newRow("blanks outside, trim") << "  \"a b\"  " << true << "a b";
        // Trimming applies outside the quotes only. The blanks within them belong to the value.
        QTest::newRow("blanks inside kept") << "\" a \"" << true << " a ";
        // A single quote inside the outer pair is kept as it is, so text quoted without doubling
        // still yields its content.
        QTest::newRow("single inner quote") << "\"a\"b\"" << false << "a\"b";
        QTest::newRow("empty") << "" << false << "";
    }
    void deQuotifyString()
    {
        QFETCH(QString, text);
        QFETCH(bool, trim);
        QFETCH(QString, expected);
        QCOMPARE(ui::core::deQuotifyString(text, trim), expected);
    }

    void quotingRoundTrips()
    {
        for (const QStringList& list : awkwardLists()) {
            for (const QString& text : list) {
                QCOMPARE(ui::core::deQuotifyString(ui::core::quotifyString(text, false, true)), text);
                // Here trim is on, and forcing the quotes is what shields items such as " lead" or
                // the one of two blanks. The texts above and below may be bare, so they are read
                // without trimming.
                QCOMPARE(ui::core::deQuotifyString(ui::core::quotifyString(text, true, true), true), text);
                QCOMPARE(ui::core::deQuotifyString(ui::core::quotifyString(text, QStringLiteral(" "))), text);
            }
        }
    }

    void stringToBoolean_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        // This column tells whether the text was recognised. It separates a real false, such as
        // "off", from the false returned for text that means nothing.
        QTest::addColumn<bool>("ok");
        QTest::newRow("true") << "true" << true << true;
        QTest::newRow("TRUE") << "TRUE" << true << true;
        QTest::newRow("yes") << "Yes" << true << true;
        QTest::newRow("YES") << "YES" << true << true;
        QTest::newRow("on") << "on" << true << true;
        QTest::newRow("1") << "1" << true << true;
        QTest::newRow("blanks") << " true " << true << true;
        QTest::newRow("false") << "false" << false << true;
        QTest::newRow("NO") << "NO" << false << true;
        QTest::newRow("off") << "Off" << false << true;
        QTest::newRow("0") << "0" << false << true;
        QTest::newRow("empty") << "" << false << false;
        // Only 0 and 1 are taken as numbers; another number is not treated as true.
        QTest::newRow("2") << "2" << false << false;
        // The whole word has to match, so a text that merely resembles true is rejected.
        QTest::newRow("truthy") << "truthy" << false << false;
    }
    void stringToBoolean()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QFETCH(bool, ok);
        // Starting from the opposite of the expected value makes the check strict: if the function
        // left the flag untouched on success or on failure, the comparison below would fail.
        bool converted = !ok;
        QCOMPARE(ui::core::stringToBoolean(text, &converted), expected);
        QCOMPARE(converted, ok);
        QCOMPARE(ui::core::stringToBoolean(text), expected);
    }

    void findNewName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("start");
        QTest::addColumn<QChar>("separator");
        QTest::addColumn<QString>("expected");

        const QChar us(u'_');
        QTest::newRow("free") << "Output" << QStringList{} << 0 << us << "Output";
        QTest::newRow("taken") << "Output" << QStringList{"Output"} << 0 << us << "Output_1";
        QTest::newRow("next free") << "Output" << QStringList{"Output", "Output_1"} << 0 << us << "Output_2";
        // The search takes the first free number and does not go on from the highest one, so the
        // gap at 1 is filled although 2 is taken.
        QTest::newRow("first gap") << "Output" << QStringList{"Output", "Output_2"} << 0 << us << "Output_1";
        // A number after the separator is taken as a counter: the base is Output and the search
        // goes on from 4. The result is not Output_3_1.
        QTest::newRow("suffix counts on") << "Output_3" << QStringList{"Output_3"} << 0 << us << "Output_4";
        QTest::newRow("suffix skips taken")
            << "Output_3" << QStringList{"Output_3", "Output_4"} << 0 << us << "Output_5";
        QTest::newRow("start number") << "Name" << QStringList{"Name"} << 5 << us << "Name_5";
        // A start number other than 0 replaces the counter of the name. The suffix 9 is still cut
        // off, and the search begins at 2.
        QTest::newRow("start number over suffix") << "Name_9" << QStringList{"Name_9"} << 2 << us << "Name_2";
        QTest::newRow("other separator") << "Name" << QStringList{"Name"} << 0 << QChar(u'-') << "Name-1";
        QTest::newRow("other separator suffix") << "Name-2" << QStringList{"Name-2"} << 0 << QChar(u'-') << "Name-3";
        // Digits count as a suffix only after the separator. The 2 belongs to the name here, so a
        // new suffix is added to it.
        QTest::newRow("digits without separator") << "Layer2" << QStringList{"Layer2"} << 0 << us << "Layer2_1";
        QTest::newRow("case-sensitive") << "output" << QStringList{"Output"} << 0 << us << "output";
        QTest::newRow("empty name") << "" << QStringList{""} << 0 << us << "_1";
        // 99999999999 does not fit a 32-bit int. Such digits are kept as part of the name and a
        // fresh suffix is added, which avoids counting on from an overflowed number.
        QTest::newRow("huge suffix") << "A_99999999999" << QStringList{"A_99999999999"} << 0 << us << "A_99999999999_1";
        // A separator with no digits after it is no suffix. The name stays whole and gets a
        // separator of its own, hence the two underscores.
        QTest::newRow("separator only") << "A_" << QStringList{"A_"} << 0 << us << "A__1";
    }
    void findNewName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, existing);
        QFETCH(int, start);
        QFETCH(QChar, separator);
        QFETCH(QString, expected);
        const QSet<QString> names(existing.cbegin(), existing.cend());
        const QString result = ui::core::findNewName(name, names, start, separator);
        QCOMPARE(result, expected);
        // This holds whatever the table says: a row whose expected name is itself in the existing
        // list fails here.
        QVERIFY(!names.contains(result));
    }

    void findNewNameFillsAFullRange()
    {
        QSet<QString> names{QStringLiteral("Port")};
        for (int i = 0; i < 200; ++i) {
            const QString name = ui::core::findNewName(QStringLiteral("Port"), names, 0, u'_');
            QVERIFY(!names.contains(name));
            // The caller has to record the name. Without this the next round would see the same
            // set and get the same name again.
            names.insert(name);
        }
        // The set begins with Port alone, and 200 rounds add one name each, which makes 201. The
        // rounds should use the numbers 1 to 200 without a gap, so the last name is Port_200.
        QCOMPARE(names.size(), 201);
        QVERIFY(names.contains(QStringLiteral("Port_200")));
    }

    // Simple texts are read without a document, everything else as before: both agree with a real
    // read of the HTML, whether the quick reading takes the text or leaves it.
    void plainTextFromHtml_data()
    {
        // There is no column for the expected text, because the test computes it with Qt's own
        // HTML reader. A new row needs nothing but the HTML.
        QTest::addColumn<QString>("html");
        QTest::newRow("empty") << QString();
        QTest::newRow("words") << QStringLiteral("Roads with three lanes count as major.");
        QTest::newRow("inline tags") << QStringLiteral("Note 1: <b>why</b> this is <I>here</I>, <em>now</em>");
        QTest::newRow("nested inline tags") << QStringLiteral("<strong><u>all</u> of it</strong>");
        QTest::newRow("entity") << QStringLiteral("a &lt; b &amp; c");
        // A less-than sign may start a tag or be plain text. These rows cover signs that open no
        // tag and a tag that is not finished.
        QTest::newRow("bare less-than") << QStringLiteral("a < b");
        QTest::newRow("bare greater-than") << QStringLiteral("a > b");
        QTest::newRow("unclosed tag") << QStringLiteral("a <b");
        QTest::newRow("line break tag") << QStringLiteral("first<br>second");
        QTest::newRow("paragraphs") << QStringLiteral("<p>first</p><p>second</p>");
        QTest::newRow("tag with attributes") << QStringLiteral("<span style='color:red'>red</span> text");
        QTest::newRow("self-closed tag") << QStringLiteral("a<b/>b");
        QTest::newRow("whole document")
            << QStringLiteral("<!DOCTYPE HTML><html><head><style>p {}</style></head><body><p>text</p></body></html>");
        // HTML folds runs of white space and may drop it at the edges or next to tags. Merely
        // removing the tags could give a different text in these rows.
        QTest::newRow("double blank") << QStringLiteral("a  b");
        QTest::newRow("blanks around a tag") << QStringLiteral("a <b> b</b>");
        QTest::newRow("leading blank") << QStringLiteral(" a");
        QTest::newRow("trailing blank inside a tag") << QStringLiteral("<b>a </b>");
        QTest::newRow("line feed") << QStringLiteral("a\nb");
        QTest::newRow("tab") << QStringLiteral("a\tb");
        // This and the line separator are characters that a text document treats specially when it
        // is turned into plain text, so copying them unchanged need not match.
        QTest::newRow("no-break space") << QStringLiteral("a\u00a0b");
        QTest::newRow("line separator") << QStringLiteral("a\u2028b");
        QTest::newRow("accents and symbols") << QStringLiteral("Straße – café ✓");
    }
    void plainTextFromHtml()
    {
        QFETCH(QString, html);
        QCOMPARE(ui::core::plainTextFromHtml(html), QTextDocumentFragment::fromHtml(html).toPlainText());
    }

    void truncateMiddle_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits") << "roads.zqw" << 100 << "roads.zqw";
        QTest::newRow("exactly") << "abcdef" << 6 << "abcdef";
        // The three dots count towards the width: 7 less 3 leaves 4 characters, two from each end.
        QTest::newRow("middle goes") << "abcdefghij" << 7 << "ab...ij";
        // 8 less 3 leaves 5, which cannot be halved. The start gets 3 and the end gets 2.
        QTest::newRow("odd room favours the start") << "abcdefghij" << 8 << "abc...ij";
        QTest::newRow("no room beside the dots") << "abcdefghij" << 3 << "...";
        // When the width is smaller than the dots, the dots themselves are cut, so the result
        // still fits.
        QTest::newRow("less than the dots") << "abcdefghij" << 2 << "..";
        QTest::newRow("negative width keeps all") << "abc" << -1 << "abc";
    }

    void truncateMiddle()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, shown);
        const QString result = ui::core::truncateMiddle(text, width);
        QCOMPARE(result, shown);
        // A negative width means no limit, and there the text is longer than the width, so the
        // bound is checked only from 0 upwards.
        if (width >= 0)
            QVERIFY(result.size() <= width);
    }

    void nameValuePairListToDict_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("decode");
        QTest::addColumn<bool>("keepEmpty");
        // The expected entries are written as name=value and must be listed in sorted order, since
        // the test sorts what it gets from the hash.
        QTest::addColumn<QStringList>("pairs");
        QTest::addColumn<bool>("dangling");
        QTest::newRow("pairs") << QStringList{"A", "1", "B", "2"} << false << false << QStringList{"A=1", "B=2"} << false;
        // By default a name with an empty value leaves no entry at all, so a caller cannot tell it
        // from a name that was not in the list.
        QTest::newRow("empty dropped") << QStringList{"A", "", "B", "2"} << false << false << QStringList{"B=2"} << false;
        QTest::newRow("empty kept") << QStringList{"A", "", "B", "2"} << false << true << QStringList{"A=", "B=2"} << false;
        QTest::newRow("decoded") << QStringList{"A", "a<space>b"} << true << false << QStringList{"A=a b"} << false;
        QTest::newRow("kept encoded") << QStringList{"A", "a<space>b"} << false << false << QStringList{"A=a<space>b"} << false;
        // A name at the end without a value is reported through the error text, but the complete
        // pairs before it are still returned.
        QTest::newRow("name without value") << QStringList{"A", "1", "B"} << false << false << QStringList{"A=1"} << true;
    }

    void nameValuePairListToDict()
    {
        QFETCH(QStringList, list);
        QFETCH(bool, decode);
        QFETCH(bool, keepEmpty);
        QFETCH(QStringList, pairs);
        QFETCH(bool, dangling);
        QString error;
        const QHash<QString, QString> dict = ui::core::nameValuePairListToDict(list, decode, keepEmpty, &error);
        QStringList got;
        for (auto it = dict.cbegin(); it != dict.cend(); ++it)
            got.append(it.key() + QLatin1Char('=') + it.value());
        // The order in which a QHash is walked is not defined and can differ between runs, so the
        // entries are sorted before they are compared.
        got.sort();
        QCOMPARE(got, pairs);
        // Only the presence of a message is checked, not its wording.
        QCOMPARE(!error.isEmpty(), dangling);
    }

    void isConditionalExpression_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("conditional");
        QTest::newRow("a clause and else, blanks around")
            << R"(  {"conditions":[{"if":{"$isEnabled":"A"},"then":"x.csv"}],"else":"y.csv"} )" << true;
        // The else part is optional. What counts is a clause with a condition in it.
        QTest::newRow("no else") << R"({"conditions":[{"if":{"$maybe":true},"then":"x"}]})" << true;
        // An else alone is not enough: with no clause there is nothing to decide, so the value is
        // not conditional.
        QTest::newRow("no clauses") << R"({"conditions":[],"else":"y"})" << false;
        QTest::newRow("a clause without a condition") << R"({"conditions":[{"then":"x"}]})" << false;
        QTest::newRow("other JSON") << R"({"name":"x"})" << false;
        QTest::newRow("broken JSON") << R"({"conditions":[{"if":)" << false;
        // Braces also occur in ordinary values such as this path, so finding one is not sufficient
        // to call a value conditional.
        QTest::newRow("a path") << "/data/{a}.csv" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isConditionalExpression()
    {
        QFETCH(QString, value);
        QFETCH(bool, conditional);
        QCOMPARE(ui::core::isConditionalExpression(value), conditional);
    }
};

ZYV_TEST_MAIN(TestTextUtil)
#include "tst_textutil.moc"
