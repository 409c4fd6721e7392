/*
 * Checks that the catalogue's JSON reader can say on which line a key, a text or an offset stands,
 * and that this holds on very large files. A small fixed text pins the line arithmetic, and
 * manyVersions makes files of any length with one known error near the end. The tests feed the
 * same class from memory through parse and from disk through load, and the reader of definitions
 * is put on top to see that its errors carry the right line.
 */
#include "zyvtest.h"

#include "catalogue/cataloguejsonfile.h"
#include "catalogue/transformerdefinitionreader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace {

// A transformer with `count` versions in the layout of the catalogue's files; the last version has
// a key no version may have.
QByteArray manyVersions(int count)
{
    QByteArray text = "{\n  \"info\": {\n    \"name\": \"Wide\",\n    \"categories\": []\n  },\n  \"versions\": [\n";
    for (int v = 1; v <= count; ++v) {
        text += "    {\n      \"version\": " + QByteArray::number(v) + ",\n";
        if (v == count)
            text += "      \"sparkle\": true,\n";
        text += "      \"inputPorts\": [\n        \"INPUT\"\n      ],\n      \"outputPorts\": [\n        \"OUTPUT\"\n"
                "      ],\n      \"parameters\": [\n        \"GUI TEXT XFORMER_NAME Transformer Name:\"\n      ]\n    }";
        // JSON allows no comma after the last element.
        text += v == count ? "\n" : ",\n";
    }
    return text + "  ]\n}\n";
}

} // namespace

class TestCatalogueJsonFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void linesOfKeysTextsAndOffsets_data();
    void linesOfKeysTextsAndOffsets();
    void manyVersionsReadWithTheirLines();
    void filesReadWholeAndTooLargeOnesRefused();
};

void TestCatalogueJsonFile::linesOfKeysTextsAndOffsets_data()
{
    QTest::addColumn<QString>("what"); // "key", "text" or "offset"
    // For the offset rows this is a number written as text, and the from column is not used.
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("line");
    QTest::newRow("key on line 2") << "key" << "a" << 1 << 2;
    QTest::newRow("key written with a space") << "key" << "b" << 1 << 3;
    QTest::newRow("key searched from a later line") << "key" << "a" << 3 << 5;
    QTest::newRow("key searched from its own line") << "key" << "a" << 5 << 5;
    QTest::newRow("missing key") << "key" << "zz" << 1 << -1;
    QTest::newRow("from beyond the end") << "key" << "a" << 99 << -1;
    QTest::newRow("text") << "text" << "\"x\"" << 1 << 4;
    QTest::newRow("offset 0") << "offset" << "0" << 1 << 1;
    QTest::newRow("offset of the first newline") << "offset" << "1" << 1 << 1;
    QTest::newRow("offset after it") << "offset" << "2" << 1 << 2;
    // An offset past the end gives the last line, while a key that is not found gives -1.
    QTest::newRow("offset past the end") << "offset" << "9999" << 1 << 7;
}

void TestCatalogueJsonFile::linesOfKeysTextsAndOffsets()
{
    QFETCH(QString, what);
    QFETCH(QString, needle);
    QFETCH(int, from);
    QFETCH(int, line);
    CatalogueJsonFile file;
    QVERIFY(file.parse("{\n\"a\": 1,\n\"b\" : 2,\n\"c\": \"x\",\n\"a\": 3\n}\n", QStringLiteral("t.json")));
    if (what == QLatin1String("key"))
        QCOMPARE(file.lineOfKey(needle, from), line);
    else if (what == QLatin1String("text"))
        QCOMPARE(file.lineOfText(needle, from), line);
    else
        QCOMPARE(file.lineOfOffset(needle.toInt()), line);
}

// 8,000 versions: with a search from the start of the file for each version this took a minute.
void TestCatalogueJsonFile::manyVersionsReadWithTheirLines()
{
    constexpr int kVersions = 8000;
    CatalogueJsonFile file;
    QVERIFY(file.parse(manyVersions(kVersions), QStringLiteral("Wide.json")));
    QList<CatalogueReadError> errors;
    const auto definitions = TransformerDefinitionReader::readJson(file, false, errors);
    // Only the version with the unknown key is dropped: 7999 definitions remain, and there is a
    // single error.
    QCOMPARE(definitions.size(), kVersions - 1);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors[0].messages.join(QLatin1Char(' ')).contains(QLatin1String("sparkle")),
             qPrintable(errors[0].messages.join(QLatin1Char(' '))));
    QCOMPARE(errors[0].line, file.lineOfText(QStringLiteral("\"sparkle\"")));
}

// A file is read to its end, lines and all; one past the size limit is refused before anything is parsed.
void TestCatalogueJsonFile::filesReadWholeAndTooLargeOnesRefused()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray text = manyVersions(200);
    QFile small(dir.filePath(QStringLiteral("Wide.json")));
    QVERIFY(small.open(QIODevice::WriteOnly));
    QCOMPARE(small.write(text), text.size());
    // Closed before loading, so that the buffered end of the text is on disk.
    small.close();
    CatalogueJsonFile file;
    QVERIFY(file.load(small.fileName()));
    // All 200 are there, the faulty one included: load only parses JSON, and the unknown key is a
    // matter for the definition reader.
    QCOMPARE(file.document().object().value(QStringLiteral("versions")).toArray().size(), 200);
    // The expected line is counted from the text itself, as the newlines before the key plus one,
    // and does not depend on the class under test.
    QCOMPARE(file.lineOfText(QStringLiteral("\"sparkle\"")), int(text.left(text.indexOf("\"sparkle\"")).count('\n')) + 1);

    QFile large(dir.filePath(QStringLiteral("Large.json")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    // One byte over the limit, the smallest size that must be refused.
    QVERIFY(large.resize(CatalogueJsonFile::kMaxFileSize + 1)); // sparse: nothing is written
    large.close();
    CatalogueJsonFile tooLarge;
    QVERIFY(!tooLarge.load(large.fileName()));
    // The file holds no valid JSON either, so the message has to name the size to show which check
    // refused it.
    QVERIFY2(tooLarge.error().messages.join(QLatin1Char(' ')).contains(QLatin1String("larger than")),
             qPrintable(tooLarge.error().messages.join(QLatin1Char(' '))));
}

ZYV_TEST_MAIN(TestCatalogueJsonFile)
#include "tst_cataloguejsonfile.moc"
