/*
 * Splits short texts with ZYVCsvTokenizer and compares the rows, with their line numbers, as one
 * joined string. The same text is split once into string lists and once into attribute values,
 * which must agree. It is also cut at each position and fed in two pieces, which must give the
 * rows of the whole. Malformed text must throw a ZYVEngineError whose message starts with file
 * name and line.
 */
#include "engine/zyvcsvtokenizer.h"
#include "engine/zyvengineerror.h"
#include "zyvtest.h"

// The CSV splitting shared by the engine's reading and the schema sample: rows, their first lines,
// quoting, line ends, separators, a cut sample's unended row, and the malformed cases.
class TestCsvTokenizer : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("rows"); // rows joined by "|", fields by "/", each row's line after "@"
        QTest::newRow("plain") << "a,b\n1,2\n" << "," << true << "a/b@1|1/2@2";
        QTest::newRow("no final line end") << "a,b\n1,2" << "," << true << "a/b@1|1/2@2";
        QTest::newRow("quoted separator and doubled quote") << "\"x,y\",\"say \"\"hi\"\"\"\n" << "," << true
                                                            << "x,y/say \"hi\"@1";
        QTest::newRow("line end inside quotes counts lines") << "\"a\nb\",c\nd,e\n" << "," << true << "a\nb/c@1|d/e@3";
        QTest::newRow("CR LF and CR") << "a\r\nb\rc\n" << "," << true << "a@1|b@2|c@3";
        // The blank line yields a row with one empty field, while the empty text in the last row
        // of this table yields no row at all.
        QTest::newRow("blank line is one empty field") << "a\n\nb\n" << "," << true << "a@1|@2|b@3";
        QTest::newRow("empty quoted field") << "\"\",x\n" << "," << true << "/x@1";
        // Inside a quoted field two quotes stand for one. The first field becomes "a"b" with its
        // quotes, and the second, four quotes in the text, becomes a single quote.
        QTest::newRow("doubled quotes first, between and last")
            << "\"\"\"a\"\"b\"\"\",\"\"\"\"\n" << "," << true << "\"a\"b\"/\"@1";
        QTest::newRow("other separator") << "a;b,c\n" << ";" << true << "a/b,c@1";
        // With complete false, "3," may still go on in text not yet given, so it is held back and
        // not returned as a row. The next case is the same for an open quote, which
        // malformed_data() expects to be an error when the text is complete.
        QTest::newRow("cut sample leaves its last row out") << "a,b\n1,2\n3," << "," << false << "a/b@1|1/2@2";
        QTest::newRow("cut inside quotes is no error") << "a\n\"open" << "," << false << "a@1";
        QTest::newRow("nothing") << "" << "," << true << "";
    }
    void rows()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(bool, complete);
        QFETCH(QString, rows);
        ZYVCsvTokenizer tokenizer(text, QStringLiteral("t.csv"), separator.at(0), complete);
        QStringList got;
        QStringList row;
        int line = 0;
        while (tokenizer.next(row, line))
            got.append(row.join(QLatin1Char('/')) + QLatin1Char('@') + QString::number(line));
        QCOMPARE(got.join(QLatin1Char('|')), rows);
        // Holds for the cut samples as well, where an unfinished row is left over.
        QVERIFY(tokenizer.atEnd());
        // The rows split straight into attribute values are the same.
        ZYVCsvTokenizer intoValues(text, QStringLiteral("t.csv"), separator.at(0), complete);
        QStringList gotValues;
        ZYVAttributeValues values;
        while (intoValues.next(values, line))
            gotValues.append(values.toList().join(QLatin1Char('/')) + QLatin1Char('@') + QString::number(line));
        QCOMPARE(gotValues, got);
    }

    // A file read in pieces splits into the same rows wherever its pieces end: inside a field, a quoted
    // field, a doubled quote or a CR LF.
    void rowsAreTheSameWhereverThePiecesEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "a,b\n1,2\n";
        QTest::newRow("quoted separators, doubled quotes, line ends") << "\"x,y\",\"say \"\"hi\"\"\"\n\"a\nb\",c\r\nd,e";
        QTest::newRow("CR LF and CR") << "a\r\nb\rc\r\n\r\nd\n";
    }
    void rowsAreTheSameWhereverThePiecesEnd()
    {
        QFETCH(QString, text);
        const auto rowsOf = [](ZYVCsvTokenizer& tokenizer, QStringList& got) {
            QStringList row;
            int line = 0;
            while (tokenizer.next(row, line))
                got.append(row.join(QLatin1Char('/')) + QLatin1Char('@') + QString::number(line));
        };
        ZYVCsvTokenizer whole(text, QStringLiteral("t.csv"));
        QStringList expected;
        rowsOf(whole, expected);
        // Both ends are included: at 0 the first piece is empty, at text.size() the second one is.
        // For "a\r\nb" a cut falls between CR and LF, and the LF opening the second piece must not
        // count as another line end.
        for (qsizetype cut = 0; cut <= text.size(); ++cut) {
            // The last argument says that more text follows, so the first rowsOf() call returns
            // the finished rows and leaves the rest for feed().
            ZYVCsvTokenizer pieces(text.left(cut), QStringLiteral("t.csv"), QLatin1Char(','), false);
            QStringList got;
            rowsOf(pieces, got);
            // Marking this piece as the last one lets a final row without a line end, such as
            // "d,e", come out. Line numbers are part of the compared rows, so counting must carry
            // on across the pieces.
            pieces.feed(QStringView(text).mid(cut), true);
            rowsOf(pieces, got);
            QCOMPARE(got, expected);
        }
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("reason");
        QTest::newRow("quote inside an unquoted field") << "a,b\n1,x\"y\n" << "t.csv:2: a quote inside an unquoted field";
        QTest::newRow("text after the closing quote") << "\"a\"b\n" << "t.csv:1: text after the closing quote";
        QTest::newRow("unclosed quote") << "a\n\"b\nc\n" << "t.csv:2: a quoted field is not closed";
    }
    void malformed()
    {
        QFETCH(QString, text);
        QFETCH(QString, reason);
        ZYVCsvTokenizer tokenizer(text, QStringLiteral("t.csv"));
        QStringList row;
        int line = 0;
        try {
            // Good rows before the bad one may be returned first, so the loop goes on until the
            // tokenizer throws. If it ends normally, QFAIL reports that.
            while (tokenizer.next(row, line)) {
            }
            QFAIL("malformed text was split");
        } catch (const ZYVEngineError& e) {
            QVERIFY2(e.message().startsWith(reason), qPrintable(e.message()));
        }
    }
};

ZYV_TEST_MAIN(TestCsvTokenizer)
#include "tst_csvtokenizer.moc"
