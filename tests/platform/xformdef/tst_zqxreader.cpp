/*
 * Checks the reader of .zqx definition files against the roads.zqx fixture, against small texts
 * put together in memory, and against paths that cannot be read. The reader hands back a ZqxFile
 * record instead of throwing: problems collect in its errors list with line numbers, next to
 * whatever versions could still be used. Slots whose names end in _data fill a table, and Qt Test
 * then runs the slot of the same name once for each row. The slots share no state, so they can run
 * in any order or alone.
 */
#include "zyvtest.h"

#include "xformdef/zqxreader.h"

#include <QFile>
#include <QIODevice>
#include <QTemporaryDir>

#include <sys/stat.h>

using ui::xform::def::ZqxFile;
using ui::xform::def::ZqxReader;

// Reading transformer definition files: what a good file gives, the problems a bad one reports
// with their lines, and the markers the installer rewrites.
class TestZqxReader : public QObject
{
    Q_OBJECT

    static QByteArray fixture()
    {
        // A fixture that cannot be opened gives an empty array, which the parser reports as a
        // problem with the first line.
        QFile file(zyvtest::dataDir() + QStringLiteral("/roads.zqx"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void readsAGoodFile()
    {
        const ZqxFile file = ZqxReader().read(zyvtest::dataDir() + QStringLiteral("/roads.zqx"));
        QVERIFY(file.isValid());
        QCOMPARE(file.name(), QStringLiteral("Roads"));
        QCOMPARE(file.headerValue(QStringLiteral("GUID")), QStringLiteral("g-1"));
        QCOMPARE(file.headerValue(QStringLiteral("DESCRIPTION")), QStringLiteral("Say \"hi\"\ntwice"));
        QCOMPARE(file.headerValue(QStringLiteral("MISSING"), QStringLiteral("none")), QStringLiteral("none"));
        QCOMPARE(file.versions.size(), 2);

        // version() takes the version number, not a list index, and gives null for a number the
        // file lacks, as version(3) shows below. QVERIFY leaves the slot on failure, so the
        // pointer is not followed when it is null.
        const ZqxFile::Version* two = file.version(2);
        QVERIFY(two);
        // Compares pointers: newestVersion() must return the very element inside file.versions,
        // not an equal copy. Such pointers are good only while the record lives and its list is
        // unchanged.
        QCOMPARE(file.newestVersion(), two);
        QCOMPARE(two->firstLine, 6);
        QCOMPARE(two->changeLog, QStringList{"Two, better."});
        QCOMPARE(two->upgradeWarning, QStringLiteral("<b>Check</b>"));
        // An optional port stands in both lists: EXTRA counts as an input port and is named again
        // as optional. Code that walks inputPorts therefore sees optional ports too.
        QCOMPARE(two->inputPorts, (QStringList{"INPUT", "EXTRA"}));
        QCOMPARE(two->optionalInputPorts, QStringList{"EXTRA"});
        QCOMPARE(two->outputPorts, QStringList{"OUTPUT"});
        QCOMPARE(two->dataProcessingType, QStringLiteral("both"));
        // The extra parentheses keep the braced list together; without them the preprocessor would
        // split it at its commas into several macro arguments.
        QCOMPARE(
            two->definitionLines,
            (QStringList{"DEFAULT_MACRO Roads_WORKSPACE_NAME", "GUI INTEGER COUNT Count:", "DEFAULT_VALUE COUNT 3"}));
        // The body is kept verbatim; its lines are not statements.
        QCOMPARE(two->body, (QStringList{"<workspace>", "  VERSION 99", "</workspace>"}));
        QCOMPARE(two->signature.size(), 64);
        QCOMPARE(file.version(1)->dataProcessingType, QStringLiteral("neither"));
        QVERIFY(!file.version(3));
        QVERIFY(ZqxReader::isZqxFile(zyvtest::dataDir() + QStringLiteral("/roads.zqx")));
        QVERIFY(!ZqxReader::isZqxFile(zyvtest::dataDir() + QStringLiteral("/tst_zqxreader.cpp")));
    }

    void signaturesFollowTheContent()
    {
        const QByteArray original = fixture();
        const ZqxFile base = ZqxReader().parse(original);

        // Line ends and trailing blanks do not change a version.
        QByteArray crlf = original;
        // Puts two blanks and a carriage return before the line feed on body lines as well as
        // statements. replace() does not search the text it has just inserted, so the new line
        // feeds are not matched again.
        crlf.replace("\n", "  \r\n");
        const ZqxFile same = ZqxReader().parse(crlf);
        QCOMPARE(same.version(2)->signature, base.version(2)->signature);
        QCOMPARE(same.version(1)->signature, base.version(1)->signature);

        // A changed default changes only its own version; a changed header changes none.
        QByteArray edited = original;
        // The default belongs to version 2, so version 1 must keep its signature. The GUID sits in
        // the header, outside both sections, and so must not reach version 1's signature either.
        edited.replace("DEFAULT_VALUE COUNT 3", "DEFAULT_VALUE COUNT 4");
        edited.replace("#! GUID=\"g-1\"", "#! GUID=\"g-2\"");
        const ZqxFile other = ZqxReader().parse(edited);
        QVERIFY(other.version(2)->signature != base.version(2)->signature);
        QCOMPARE(other.version(1)->signature, base.version(1)->signature);
    }

    // The line column counts from 1, message is a fragment of the expected text, and kept lists
    // the version numbers that must survive the problem, in file order.
    void reportsProblemsWithLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QList<int>>("kept");

        const QString good = QStringLiteral("# TRANSFORMER_BEGIN T\nVERSION 1\n# TRANSFORMER_END\n");
        // A wrong first line rejects the whole text: the good section after it is not kept.
        QTest::newRow("no magic line") << "ZQW0001\n" + good << 1 << "first line" << QList<int>{};
        // The value lacks its quotes. A bad header line costs only itself, and the section below
        // is still read.
        QTest::newRow("malformed header") << "ZQX0001\n#! TITLE=T\n" + good << 2 << "Malformed header" << QList<int>{1};
        QTest::newRow("header after a section") << "ZQX0001\n" + good + "#! LATE=\"x\"\n"
                                                << 5 << "after the first section" << QList<int>{1};
        // A bad statement drops the section it is in, here version 2, while the good section after
        // it is kept.
        QTest::newRow("unknown statement")
            << "ZQX0001\n# TRANSFORMER_BEGIN T\nVERSION 2\nWOBBLE\n# TRANSFORMER_END\n" + good << 4
            << "Unknown statement 'WOBBLE'" << QList<int>{1};
        QTest::newRow("version twice") << "ZQX0001\n" + good + good << 5 << "defined twice" << QList<int>{1};
        // No line can be blamed for a statement that is absent, so the section's opening line is
        // reported.
        QTest::newRow("no version") << "ZQX0001\n# TRANSFORMER_BEGIN T\nINPUT_PORT A\n# TRANSFORMER_END\n" + good << 2
                                    << "without VERSION" << QList<int>{1};
        QTest::newRow("bad version") << "ZQX0001\n# TRANSFORMER_BEGIN T\nVERSION two\n# TRANSFORMER_END\n"
                                     << 3 << "Invalid version" << QList<int>{};
        QTest::newRow("negative version") << "ZQX0001\n# TRANSFORMER_BEGIN T\nVERSION -1\n# TRANSFORMER_END\n"
                                          << 3 << "Invalid version" << QList<int>{};
        QTest::newRow("name differs from TITLE")
            << "ZQX0001\n#! TITLE=\"U\"\n" + good << 3 << "TITLE is 'U'" << QList<int>{};
        // Without a TITLE the first section settles the name, T, and the later section for V is
        // the one refused.
        QTest::newRow("sections name different transformers")
            << "ZQX0001\n" + good + "# TRANSFORMER_BEGIN V\nVERSION 2\n# TRANSFORMER_END\n"
            << 5 << "the file defines 'T'" << QList<int>{1};
        QTest::newRow("section not closed") << "ZQX0001\n" + good + "# TRANSFORMER_BEGIN T\nVERSION 2\n"
                                            << 5 << "not closed" << QList<int>{1};
        QTest::newRow("begin inside a section")
            << "ZQX0001\n# TRANSFORMER_BEGIN T\nVERSION 2\n# TRANSFORMER_BEGIN T\nVERSION 1\n# TRANSFORMER_END\n"
            << 4 << "not closed" << QList<int>{1};
        // Inside a body the section's end marker is plain body text, so it closes nothing. The
        // body runs to the end of the text, and the report names the missing BODY_END with the
        // section's line, 2.
        QTest::newRow("body not closed") << "ZQX0001\n# TRANSFORMER_BEGIN T\nVERSION 1\nBODY_BEGIN\n# TRANSFORMER_END\n"
                                         << 2 << "BODY_END" << QList<int>{};
        QTest::newRow("end without begin")
            << "ZQX0001\n# TRANSFORMER_END\n" + good << 2 << "without a matching" << QList<int>{1};
        // The stray number must not carry over into the section that follows, which stays version
        // 1.
        QTest::newRow("statement outside")
            << "ZQX0001\nVERSION 3\n" + good << 2 << "outside a transformer section" << QList<int>{1};
        QTest::newRow("port without name")
            << "ZQX0001\n# TRANSFORMER_BEGIN T\nVERSION 2\nOUTPUT_PORT\n# TRANSFORMER_END\n" + good << 4
            << "without a port name" << QList<int>{1};
        // The message repeats the rejected word, and an unknown value drops the version instead of
        // falling back to a default.
        QTest::newRow("unknown data processing")
            << "ZQX0001\n# TRANSFORMER_BEGIN T\nVERSION 1\nDATA_PROCESSING_TYPE sideways\n# TRANSFORMER_END\n"
            << 4 << "sideways" << QList<int>{};
    }

    void reportsProblemsWithLines()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        QFETCH(QString, message);
        QFETCH(QList<int>, kept);
        const ZqxFile file = ZqxReader().parse(text.toUtf8(), QStringLiteral("t.zqx"));
        QVERIFY(!file.isValid());
        QStringList seen;
        bool found = false;
        // Line and fragment must match in the same error; further errors are allowed. All of them
        // are collected so that a failure shows what was reported instead.
        for (const auto& error : file.errors) {
            seen.append(QStringLiteral("%1: %2").arg(error.line).arg(error.message));
            found = found || (error.line == line && error.message.contains(message));
        }
        QVERIFY2(found, qPrintable(seen.join(QLatin1Char('\n'))));
        // Compares numbers and order, so a version wrongly kept fails the row just as a lost one
        // does.
        QList<int> numbers;
        for (const auto& version : file.versions)
            numbers.append(version.number);
        QCOMPARE(numbers, kept);
    }

    void installerMarkersRenameTheTransformer()
    {
        // The three replacements an install under a new name makes, line by line.
        const QStringList replacements{"# TRANSFORMER_BEGIN Roads", "# TRANSFORMER_BEGIN Streets",
                                       "#! TITLE=\"Roads\"",        "#! TITLE=\"Streets\"",
                                       "Roads_WORKSPACE_NAME",      "Streets_WORKSPACE_NAME"};
        QStringList lines = QString::fromUtf8(fixture()).split(QLatin1Char('\n'));
        // The list holds pairs, the text to find at an even index and its replacement at the odd
        // index after it, so i takes 1, 3 and 5. TITLE and the section names must change together,
        // or the reader would refuse the sections for naming another transformer.
        for (QString& line : lines) {
            for (int i = 1; i < replacements.size(); i += 2)
                line.replace(replacements[i - 1], replacements[i]);
        }
        const ZqxFile renamed = ZqxReader().parse(lines.join(QLatin1Char('\n')).toUtf8());
        QVERIFY(renamed.isValid());
        QCOMPARE(renamed.name(), QStringLiteral("Streets"));
        QCOMPARE(renamed.versions.size(), 2);
        QCOMPARE(renamed.versions.first().name, QStringLiteral("Streets"));
        QCOMPARE(renamed.version(1)->definitionLines, QStringList{"DEFAULT_MACRO Streets_WORKSPACE_NAME"});
    }

    void headerValuesRoundTrip_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "Road Cleaner";
        QTest::newRow("quotes and markup") << "<p>\"quoted\"</p>";
        // Mixes both kinds of line end: decoding must return them as they were, not made uniform.
        QTest::newRow("line breaks") << "one\r\ntwo\nthree";
        // The angle brackets here belong to the value, so encoding must mark them, or decoding
        // would take the words for escapes.
        QTest::newRow("text that looks like an escape") << "<space> and <u0041>";
    }

    void headerValuesRoundTrip()
    {
        QFETCH(QString, value);
        const QString encoded = ZqxReader::encodeHeaderValue(value);
        // A header value stands between quotes on a single line, so a bare quote or line feed
        // would end it too soon.
        QVERIFY(!encoded.contains(QLatin1Char('"')) && !encoded.contains(QLatin1Char('\n')));
        QCOMPARE(ZqxReader::decodeHeaderValue(encoded), value);
        // Names stay readable, so that installer markers match them literally.
        QCOMPARE(ZqxReader::encodeHeaderValue(QStringLiteral("Road Cleaner_2")), QStringLiteral("Road Cleaner_2"));
    }

    void unreadableFiles()
    {
        const ZqxFile missing = ZqxReader().read(zyvtest::dataDir() + QStringLiteral("/no-such.zqx"));
        QCOMPARE(missing.errors.size(), 1);
        // Line -1 marks a problem with the file as a whole; code that shows line numbers has to
        // allow for it.
        QCOMPARE(missing.errors.first().line, -1);
        QVERIFY(missing.versions.isEmpty());
        // Empty content is a problem of the text, not of access, and is reported like a wrong
        // first line.
        QVERIFY(ZqxReader().parse(QByteArray()).errors.first().message.contains(QLatin1String("first line")));

        // A pipe is refused without being opened (opening it waited for a writer for good).
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("pipe.zqx"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        QVERIFY(!ZqxReader::isZqxFile(fifo));
        const ZqxFile piped = ZqxReader().read(fifo);
        QCOMPARE(piped.errors.size(), 1);
        QCOMPARE(piped.errors.first().message, QStringLiteral("is not a regular file"));
    }
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included here, after the class.
ZYV_TEST_MAIN(TestZqxReader)
#include "tst_zqxreader.moc"
