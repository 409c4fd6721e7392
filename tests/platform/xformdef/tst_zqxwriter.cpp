/*
 * Checks that the writer and the reader of .zqx files agree, and that the writer refuses bad
 * records without touching the disk. Two helpers build a valid record in memory; the slots vary
 * it, write it out and parse the result, or spoil one field and expect a refusal. Signatures tie
 * the two sides together: the writer computes one from a record, the reader gives one for a parsed
 * section, and both must be equal. A change to the format therefore has to be made on both sides
 * at once.
 */
#include "zyvtest.h"

#include "xformdef/zqxreader.h"
#include "xformdef/zqxwriter.h"

#include "zyvtestfiles.h"

#include <QFile>
#include <QTemporaryDir>

using ui::xform::def::ZqxFile;
using ui::xform::def::ZqxReader;
using ui::xform::def::ZqxWriter;

namespace {

// Builds a version that the writer accepts as it is. The change log, upgrade warning and signature
// are left unset, so a caller that needs them has to fill them in.
ZqxFile::Version zqxwVersion(const QString& name, int number)
{
    ZqxFile::Version v;
    v.name = name;
    v.number = number;
    v.inputPorts = {QStringLiteral("INPUT"), QStringLiteral("SUPPLIER")};
    // The optional port is also in inputPorts; this list only marks which of those ports may stay
    // unconnected.
    v.optionalInputPorts = {QStringLiteral("SUPPLIER")};
    v.outputPorts = {QStringLiteral("OUTPUT"), QStringLiteral("<REJECTED>")};
    v.dataProcessingType = QStringLiteral("neither");
    v.definitionLines = {QStringLiteral("DEFAULT_MACRO %1_WORKSPACE_NAME").arg(name)};
    // The body opens with lines that look like a file's own magic line and header. They must come
    // back verbatim and not be taken for parts of the surrounding file.
    v.body = {QStringLiteral("ZQW0001"), QStringLiteral("#! LAST_SAVE_BUILD=\"26345\""),
              QStringLiteral("<workspace version=\"%1\" clip=\"true\"/>").arg(number)};
    return v;
}

// Builds a whole record around zqxwVersion(). TITLE must stay the first header entry, because the
// refusal checks below change it through header[0], and it must equal the name in the sections.
ZqxFile zqxwFile(const QString& name, int versions)
{
    ZqxFile file;
    // The values carry commas, quotes, angle brackets and a carriage return with line feed, so
    // that header encoding is exercised whenever this record is written.
    file.header = {{QStringLiteral("TITLE"), name},
                   {QStringLiteral("GUID"), QStringLiteral("7d0c2b7e-0000-4000-8000-000000000001")},
                   {QStringLiteral("CATEGORY"), QStringLiteral("Geometries,\"Roads, Streets\"")},
                   {QStringLiteral("DESCRIPTION"), QStringLiteral("Say \"hi\" <twice>\r\nthen stop")}};
    // Adds the highest number first: with versions = 3 the list holds 3, 2, 1, so index 0 is the
    // newest.
    for (int number = versions; number >= 1; --number)
        file.versions.append(zqxwVersion(name, number));
    return file;
}

} // namespace

// Writing transformer definition files: what the writer writes, the reader reads back to the same
// record; versions read from a file keep their signatures; records that cannot be a definition file
// are refused with the file left as it was.
class TestZqxWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("versions");
        QTest::addColumn<bool>("published");
        QTest::addColumn<bool>("blockedLooping");
        QTest::newRow("one version") << "RoadCleaner" << 1 << false << false;
        QTest::newRow("three versions") << "RoadCleaner" << 3 << false << false;
        QTest::newRow("published parameters") << "RoadCleaner" << 2 << true << false;
        QTest::newRow("blocked looping") << "Looper" << 1 << false << true;
        // The blanks reach the file name, the TITLE, the section lines and the DEFAULT_MACRO line,
        // so none of these may be cut at the first blank.
        QTest::newRow("name with spaces") << "Road Cleaner 2" << 2 << true << false;
    }
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, versions);
        QFETCH(bool, published);
        QFETCH(bool, blockedLooping);
        ZqxFile written = zqxwFile(name, versions);
        if (blockedLooping) {
            // Appended after the usual tags; the header is later compared as a list, so the order
            // of entries has to survive too.
            written.header.append({QStringLiteral("INSERT_MODE"), QStringLiteral("Linked Always")});
            written.header.append({QStringLiteral("BLOCKED_LOOPING"), QStringLiteral("Yes")});
        }
        if (published)
            for (ZqxFile::Version& v : written.versions) {
                // Leading blanks and a comma inside one entry show whether the text is trimmed or
                // split on its way through the file.
                v.changeLog = {QStringLiteral("  leading blanks, a comma, <tags>")};
                v.upgradeWarning = QStringLiteral("<b>Check</b> the tolerance");
                // These lines follow the DEFAULT_MACRO line and must be read back in the same
                // order, with the percent sign and commas of the choice list unchanged.
                v.definitionLines += {QStringLiteral("GUI FLOAT TOLERANCE Tolerance:"),
                                      QStringLiteral("DEFAULT_VALUE TOLERANCE 0.5"),
                                      QStringLiteral("GUI OPTIONAL CHOICE MODE Fast,fast%Careful,careful Mode:"),
                                      QStringLiteral("DEFAULT_VALUE MODE careful")};
            }

        QTemporaryDir dir;
        const QString path = dir.filePath(name + QStringLiteral(".zqx"));
        QString error;
        QVERIFY2(ZqxWriter::write(written, path, &error), qPrintable(error));
        QVERIFY(ZqxReader::isZqxFile(path));
        const ZqxFile read = ZqxReader().read(path);
        // A good read has no errors, and first() must not be called on an empty list, hence the
        // test before it.
        QVERIFY2(read.isValid(), qPrintable(read.errors.isEmpty() ? QString() : read.errors.first().message));
        QCOMPARE(read.name(), name);
        QCOMPARE(read.header, written.header);
        QCOMPARE(read.versions.size(), versions);
        // Versions are compared by position, so the writer has to keep the order of the list and
        // not sort by number.
        for (int i = 0; i < versions; ++i) {
            const ZqxFile::Version& in = written.versions.at(i);
            const ZqxFile::Version& out = read.versions.at(i);
            QCOMPARE(out.name, name);
            QCOMPARE(out.number, in.number);
            QCOMPARE(out.changeLog, in.changeLog);
            QCOMPARE(out.upgradeWarning, in.upgradeWarning);
            QCOMPARE(out.inputPorts, in.inputPorts);
            QCOMPARE(out.optionalInputPorts, in.optionalInputPorts);
            QCOMPARE(out.outputPorts, in.outputPorts);
            QCOMPARE(out.dataProcessingType, in.dataProcessingType);
            QCOMPARE(out.definitionLines, in.definitionLines);
            QCOMPARE(out.body, in.body);
            // The record in memory carries no signature, so it is computed from the fields here;
            // the reader's value for the parsed section must be the same.
            QCOMPARE(out.signature, ZqxWriter::signature(in));
        }
        QCOMPARE(read.newestVersion()->number, versions);

        // What was read is written back byte for byte, signatures and all.
        QCOMPARE(ZqxWriter::text(read), ZqxWriter::text(written));
    }

    void keepsTheContentOfVersionsReadFromAFile()
    {
        // A version as another program wrote it: blank lines and a comment inside the section.
        const QByteArray original = "ZQX0001\n#! TITLE=\"T\"\n\n# TRANSFORMER_BEGIN T\nVERSION 1\n\n# a note\n"
                                    "INPUT_PORT IN\nOUTPUT_PORT OUT\n# TRANSFORMER_END\n";
        ZqxFile file = ZqxReader().parse(original);
        QVERIFY(file.isValid());
        const QString before = file.versions.first().signature;
        // The name has to be T like the TITLE, or the writer would refuse the record.
        ZqxFile::Version two = zqxwVersion(QStringLiteral("T"), 2);
        // The new version goes in front, which moves the old section further down the file. Its
        // signature must depend neither on its position nor on the version beside it.
        file.versions.prepend(two);
        // text() gives an empty array for a refused record; the parser would report that, so the
        // next check also catches a refusal.
        const ZqxFile again = ZqxReader().parse(ZqxWriter::text(file));
        QVERIFY(again.isValid());
        QCOMPARE(again.version(1)->signature, before);
        QCOMPARE(again.version(2)->signature, ZqxWriter::signature(two));
    }

    void refusesWhatCannotBeADefinitionFile_data()
    {
        // A small notation, kind and value parted by a colon, tells the slot which field to spoil;
        // reason is a fragment of the expected message.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no title") << "title:" << "TITLE";
        QTest::newRow("title on two lines") << "title:A\nB" << "one line";
        QTest::newRow("lower-case tag") << "tag:guid" << "tag name";
        QTest::newRow("no version") << "versions:0" << "no version";
        QTest::newRow("version zero") << "number:0" << "positive";
        QTest::newRow("repeated version") << "number:repeat" << "twice";
        QTest::newRow("section of another name") << "section:Other" << "names";
        QTest::newRow("empty port") << "port:" << "port";
        QTest::newRow("body ends early") << "body:BODY_END" << "ends it early";
    }
    void refusesWhatCannotBeADefinitionFile()
    {
        QFETCH(QString, field);
        QFETCH(QString, reason);
        ZqxFile file = zqxwFile(QStringLiteral("T"), 2);
        // The value is everything after the first colon: "number:0" gives kind number and value 0,
        // while "title:" gives an empty value, the case of a missing title.
        const QString kind = field.section(QLatin1Char(':'), 0, 0);
        const QString value = field.section(QLatin1Char(':'), 1);
        // Spoils one thing in an otherwise valid record with versions 2 and 1. For "number:repeat"
        // the first version takes the number of the second, so both are 1. For "body:BODY_END" the
        // marker goes in after the first body line, where a reader would take it for the end of
        // the body.
        if (kind == QLatin1String("title"))
            file.header[0].second = value;
        else if (kind == QLatin1String("tag"))
            file.header.append({value, QStringLiteral("x")});
        else if (kind == QLatin1String("versions"))
            file.versions.clear();
        else if (kind == QLatin1String("number"))
            file.versions[0].number = value == QLatin1String("repeat") ? file.versions[1].number : value.toInt();
        else if (kind == QLatin1String("section"))
            file.versions[1].name = value;
        else if (kind == QLatin1String("port"))
            file.versions[0].outputPorts.append(value);
        else if (kind == QLatin1String("body"))
            file.versions[0].body.insert(1, value);
        // The same rules must hold at all three entries: problem() names the reason, text() gives
        // nothing, and write() below fails with that reason.
        QVERIFY(ZqxWriter::problem(file).contains(reason));
        QVERIFY(ZqxWriter::text(file).isEmpty());

        // The file already there stays whole.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("T.zqx"));
        QVERIFY(zyvtest::writeAll(path, "kept"));
        QString error;
        // The record has to be checked before the target is opened for writing, as opening it
        // could already empty the file.
        QVERIFY(!ZqxWriter::write(file, path, &error));
        QVERIFY(error.contains(reason));
        QCOMPARE(zyvtest::readAll(path), QByteArray("kept"));
    }

    void replacesOnlyARegularFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere.txt"));
        QVERIFY(zyvtest::writeAll(target, "not a definition"));
        const QString link = dir.filePath(QStringLiteral("T.zqx"));
        // The path to write is a link to another file. Writing through it would overwrite that
        // file, so the writer must refuse, and the target is read back to prove it was left alone.
        QVERIFY(QFile::link(target, link));
        QString error;
        QVERIFY(!ZqxWriter::write(zqxwFile(QStringLiteral("T"), 1), link, &error));
        QVERIFY(error.contains(QLatin1String("regular file")));
        QCOMPARE(zyvtest::readAll(target), QByteArray("not a definition"));
        // A directory is refused as well, being no regular file.
        QVERIFY(!ZqxWriter::write(zqxwFile(QStringLiteral("T"), 1), dir.path(), &error));
        // The folders on this path do not exist; the writer reports failure and does not create
        // them.
        QVERIFY(!ZqxWriter::write(zqxwFile(QStringLiteral("T"), 1), dir.filePath(QStringLiteral("no/such/T.zqx")),
                                  &error));
        QVERIFY(!error.isEmpty());
    }
};

ZYV_TEST_MAIN(TestZqxWriter)
#include "tst_zqxwriter.moc"
