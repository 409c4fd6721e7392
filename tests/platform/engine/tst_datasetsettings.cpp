// The run reads and writes datasets with their format settings, run by the engine program: CSV in each
// encoding with each separator, with and without a header line, both ways; bytes an encoding does not
// allow and characters it cannot hold fail with their place; blank lines are skipped; GeoJSON whose
// features are not an array of features fails.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>

using namespace zyvenginetest;

namespace {

// The rows every case reads or writes: a value with a character beyond ASCII, one holding the separator
// (or a blank, for the blank separator) and one with a blank inside.
const QList<QStringList> kRows{{QStringLiteral("id"), QStringLiteral("name"), QStringLiteral("note")},
                               {QStringLiteral("1"), QStringLiteral("Z\u00fcrich"), QStringLiteral("x@y")},
                               {QStringLiteral("2"), QStringLiteral("Mill Lane"), QStringLiteral("plain")}};

// CSV text of the rows as the engine writes it: "@" in a value stands for the separator; fields holding
// the separator or a quote are quoted.
QString csvText(const QList<QStringList>& rows, QChar separator, bool header)
{
    QString out;
    for (qsizetype r = header ? 0 : 1; r < rows.size(); ++r) {
        QStringList fields;
        for (QString field : rows.at(r)) {
            field.replace(QLatin1Char('@'), separator);
            const bool quote = field.contains(separator) || field.contains(QLatin1Char('"'));
            fields.append(quote ? QLatin1Char('"') + field + QLatin1Char('"') : field);
        }
        out += fields.join(separator) + QLatin1Char('\n');
    }
    return out;
}

// The rows with "@" in a value as the separator.
QList<QStringList> withSeparator(QChar separator)
{
    QList<QStringList> rows = kRows;
    for (QStringList& row : rows)
        for (QString& value : row)
            value.replace(QLatin1Char('@'), separator);
    return rows;
}

QByteArray encoded(const QString& text, const QString& encoding)
{
    if (encoding == QLatin1String("UTF-8"))
        return text.toUtf8();
    if (encoding == QLatin1String("UTF-16")) {
        QByteArray out("\xFF\xFE", 2);
        for (const QChar c : text) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
        return out;
    }
    return text.toLatin1(); // the rows hold nothing where ISO-8859-1 and windows-1252 differ
}

// The separators as the format dialog stores them, and the character each stands for.
struct Separator
{
    const char* name;
    const char* setting;
    QChar character;
};
const Separator kSeparators[] = {{"comma", "<comma>", QLatin1Char(',')},
                                 {"semicolon", ";", QLatin1Char(';')},
                                 {"tab", "<u0009>", QLatin1Char('\t')},
                                 {"space", "<space>", QLatin1Char(' ')}};

void addSettingRows()
{
    QTest::addColumn<QString>("encoding");
    QTest::addColumn<QString>("separatorSetting");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<bool>("header");
    for (const char* encoding : {"UTF-8", "ISO-8859-1", "windows-1252", "UTF-16"})
        for (const Separator& s : kSeparators)
            for (const bool header : {true, false})
                QTest::addRow("%s, %s, %s", encoding, s.name, header ? "header" : "no header")
                    << QString::fromLatin1(encoding) << QString::fromLatin1(s.setting) << s.character << header;
}

} // namespace

class TestDatasetSettings : public RuleTest
{
    Q_OBJECT

private:
    QString path(const QString& name) const { return QDir(folder()).filePath(name); }

    // Runs the chain and answers the log; the run must have ended with `exitCode`.
    QString run(const Chain& chain, const QByteArray& input, int exitCode)
    {
        QString log;
        runChain(folder(), chain, input, &log);
        [&] { QVERIFY2(log.startsWith(QStringLiteral("exit %1\n").arg(exitCode)), qPrintable(log)); }();
        return log;
    }

private Q_SLOTS:
    void readsWithTheDatasetsSettings_data() { addSettingRows(); }
    void readsWithTheDatasetsSettings()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, separatorSetting);
        QFETCH(QChar, separator);
        QFETCH(bool, header);
        Chain chain;
        chain.sourceSettings = {{QStringLiteral("ENCODING"), encoding},
                                {QStringLiteral("SEPARATOR"), separatorSetting},
                                {QStringLiteral("SKIP_HEADER"), header ? QStringLiteral("Yes") : QStringLiteral("No")}};
        QString log;
        const QByteArray written = runChain(folder(), chain, encoded(csvText(kRows, separator, header), encoding), &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // The values as read (the separator inside one is part of it), written with commas.
        QList<QStringList> expected = withSeparator(separator);
        if (!header)
            expected[0] = {QStringLiteral("col0"), QStringLiteral("col1"), QStringLiteral("col2")};
        QCOMPARE(QString::fromUtf8(written), csvText(expected, QLatin1Char(','), true));
    }

    void writesWithTheDatasetsSettings_data() { addSettingRows(); }
    void writesWithTheDatasetsSettings()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, separatorSetting);
        QFETCH(QChar, separator);
        QFETCH(bool, header);
        Chain chain;
        chain.destinationSettings = {{QStringLiteral("ENCODING"), encoding},
                                     {QStringLiteral("SEPARATOR"), separatorSetting},
                                     {QStringLiteral("WRITE_FIELD_NAMES"), header ? QStringLiteral("Yes") : QStringLiteral("No")}};
        QString log;
        // A value holds the writer's separator, which makes the writer quote it.
        const QList<QStringList> rows = withSeparator(separator);
        const QByteArray written = runChain(folder(), chain, csvText(rows, QLatin1Char(','), true).toUtf8(), &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, encoded(csvText(rows, separator, header), encoding));
    }

    // Blank lines are skipped wherever they are, before the first row too.
    void blankLinesAreSkipped_data()
    {
        QTest::addColumn<bool>("header");
        QTest::addColumn<QString>("expected");
        QTest::newRow("header") << true << "id,name\n1,a\n2,b\n";
        QTest::newRow("no header") << false << "col0,col1\nid,name\n1,a\n2,b\n";
    }
    void blankLinesAreSkipped()
    {
        QFETCH(bool, header);
        QFETCH(QString, expected);
        Chain chain;
        chain.sourceSettings = {{QStringLiteral("SKIP_HEADER"), header ? QStringLiteral("Yes") : QStringLiteral("No")}};
        QString log;
        const QByteArray written = runChain(folder(), chain, "\n\r\n\nid,name\n1,a\n\n2,b\n\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(QString::fromUtf8(written), expected);
    }

    // A file without rows (as a writer leaves it that had no features) holds no features, it is no error.
    void aFileWithoutRowsHoldsNoFeatures_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("blank lines") << QByteArray("\n\r\n\n");
    }
    void aFileWithoutRowsHoldsNoFeatures()
    {
        QFETCH(QByteArray, csv);
        Chain chain;
        chain.writerAttributes = {QStringLiteral("id")};
        QString log;
        const QByteArray written = runChain(folder(), chain, csv, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, QByteArray("id\n"));
    }

    // A row of one empty field is no blank line: it is written quoted and read back as a row.
    void anEmptyValueInOneColumnIsKept()
    {
        Chain chain;
        QString log;
        const QByteArray written = runChain(folder(), chain, "name\na\n\"\"\nb\n", &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QCOMPARE(written, QByteArray("name\na\n\"\"\nb\n"));
    }

    // What the declared encoding does not allow fails the run with the file, the line and the column of
    // the first bad byte, never a replacement character; an output left from before stays as it was.
    void bytesTheEncodingDoesNotAllowFailTheRun_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("Latin-1 byte in UTF-8") << "CSV" << "UTF-8" << QByteArray("id,name\n1,Z\xFCrich\n")
                                               << "roads.csv:2:4: the byte 0xFC is not valid UTF-8";
        QTest::newRow("UTF-8 cut at the end") << "CSV" << "UTF-8" << QByteArray("id,name\n1,Z\xC3")
                                              << "roads.csv:2:4: the file ends inside a UTF-8 character";
        QTest::newRow("UTF-8 surrogate") << "CSV" << "" << QByteArray("id\n\xED\xA0\x80\n")
                                         << "roads.csv:2:1: the byte 0xED is not valid UTF-8";
        QTest::newRow("undefined in windows-1252") << "CSV" << "windows-1252" << QByteArray("id,name\n1,ab\x81\n")
                                                   << "roads.csv:2:5: the byte 0x81 is not defined in windows-1252";
        QTest::newRow("unpaired UTF-16 surrogate") << "CSV" << "UTF-16" << QByteArray("\xFF\xFEi\0d\0\n\0a\0\x00\xD8\n\0", 14)
                                                   << "roads.csv:2:2: a UTF-16 surrogate without its pair";
        QTest::newRow("UTF-16 cut inside a character") << "CSV" << "UTF-16" << QByteArray("\xFF\xFEi\0d\0\n\0a", 9)
                                                       << "roads.csv:2:1: the file ends inside a UTF-16 character";
        QTest::newRow("unknown encoding") << "CSV" << "EBCDIC" << QByteArray("id\n1\n")
                                          << "roads.csv: the encoding 'EBCDIC' is not one the engine reads or writes";
        QTest::newRow("GeoJSON in UTF-8") << "GEOJSON" << "UTF-8"
                                          << QByteArray("{\"type\":\"FeatureCollection\",\n\"features\":[{\"type\":\"Feature\","
                                                        "\"properties\":{\"n\":\"Z\xFC\"},\"geometry\":null}]}")
                                          << "roads.geojson:2:51: the byte 0xFC is not valid UTF-8";
    }
    void bytesTheEncodingDoesNotAllowFailTheRun()
    {
        QFETCH(QString, format);
        QFETCH(QString, encoding);
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        Chain chain;
        chain.sourceFormat = format;
        if (format == QLatin1String("GEOJSON"))
            chain.source = QStringLiteral("roads.geojson");
        if (!encoding.isEmpty())
            chain.sourceSettings = {{QStringLiteral("ENCODING"), encoding}};
        writeFile(path(QStringLiteral("out/result.csv")), "earlier output\n");
        const QString log = run(chain, input, 1);
        QVERIFY2(log.contains(expected), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Translation FAILED.")), qPrintable(log));
        QVERIFY2(!log.contains(QChar(0xFFFD)), qPrintable(log));
        QCOMPARE(readFile(path(QStringLiteral("out/result.csv"))), QByteArray("earlier output\n"));
    }

    // A value the writer's encoding cannot hold fails the run naming the feature and the attribute.
    void charactersTheEncodingCannotHoldFailTheRun_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ISO-8859-1") << "ISO-8859-1"
                                    << "result.csv: feature 2, attribute 'name': the character '\u20ac' (U+20AC) cannot be written in ISO-8859-1";
        QTest::newRow("windows-1252") << "windows-1252"
                                      << "result.csv: feature 3, attribute 'name': the character '\u0100' (U+0100) cannot be written in windows-1252";
    }
    void charactersTheEncodingCannotHoldFailTheRun()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, expected);
        Chain chain;
        chain.destinationSettings = {{QStringLiteral("ENCODING"), encoding}};
        writeFile(path(QStringLiteral("out/result.csv")), "earlier output\n");
        const QString log = run(chain, QStringLiteral("id,name\n1,Z\u00fcrich\n2,\u20ac 5\n3,\u0100\n").toUtf8(), 1);
        QVERIFY2(log.contains(expected), qPrintable(log));
        QCOMPARE(readFile(path(QStringLiteral("out/result.csv"))), QByteArray("earlier output\n"));
    }

    // GeoJSON that is JSON but no collection of features fails with its place.
    void geoJsonWithoutAnArrayOfFeaturesFails_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("features is an object") << QByteArray("{\"type\":\"FeatureCollection\",\n  \"features\":{\"a\":1}}")
                                               << "roads.geojson:2:14: 'features' is not an array";
        QTest::newRow("features is text") << QByteArray("{\"features\":\"none\",\"type\":\"FeatureCollection\"}")
                                          << "roads.geojson:1:13: 'features' is not an array";
        QTest::newRow("no features") << QByteArray("{\"type\":\"FeatureCollection\"}")
                                     << "roads.geojson:1:1: the FeatureCollection has no 'features' array";
        QTest::newRow("an element is no Feature")
            << QByteArray("{\"type\":\"FeatureCollection\",\"features\":[\n{\"type\":\"Feature\",\"properties\":{}},\n{\"type\":\"Point\"}]}")
            << "roads.geojson:3:1: feature 2 is not a Feature object";
        QTest::newRow("an element is no object") << QByteArray("{\"type\":\"FeatureCollection\",\"features\":[3]}")
                                                 << "roads.geojson:1:41: feature 1 is not a Feature object";
        QTest::newRow("array not closed") << QByteArray("{\"type\":\"FeatureCollection\",\"features\":[\n")
                                          << "roads.geojson:2:1: the text ends before ']'";
        QTest::newRow("top level is an array") << QByteArray("[]") << "roads.geojson:1:1: the top level is neither";
    }
    void geoJsonWithoutAnArrayOfFeaturesFails()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        Chain chain;
        chain.sourceFormat = QStringLiteral("GEOJSON");
        chain.source = QStringLiteral("roads.geojson");
        const QString log = run(chain, input, 1);
        QVERIFY2(log.contains(expected), qPrintable(log));
        QVERIFY2(!QFile::exists(path(QStringLiteral("out/result.csv"))), qPrintable(log));
    }
};

ZYV_TEST_MAIN(TestDatasetSettings)
#include "tst_datasetsettings.moc"
