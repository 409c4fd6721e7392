/*
 * Checks how ZYVSchemaReader derives feature types, attribute types and geometry kinds from
 * sampled CSV and GeoJSON files, and how ReadAllSchema runs such a read as a dispatched command.
 * The file tests write a small dataset into a shared temporary folder, read it back by path and
 * compare the results; the type and separator tables call static functions and touch no file. A
 * failing read throws ZYVEngineError, whereas a command hands the same failure over as an error
 * message once it has finished. Reading stops at a row bound or a byte bound, and the "complete"
 * property tells whether the whole dataset was seen.
 */
#include "engine/readallschema.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvobjectsdispatcher.h"
#include "engine/zyvschemareader.h"
#include "zyvtest.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// One folder serves the whole test object, so writing a name twice overwrites the earlier file.
// Each row of badCsv replaces bad.csv that way; the other tests use names of their own.
class TestSchemaReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;

    // Returns the full path, or an empty string when the file can't be opened. QFile creates no
    // folders, so a name such as "m1/roads.csv" needs its folder made first. The file is closed
    // when f goes out of scope, so the data is on disk before the caller uses the path.
    QString write(const QString& name, const QByteArray& data)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(data);
        return path;
    }

private slots:
    // Column types from the sampled values, in the CSV format's spelling.
    void csvTypes_data()
    {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("type");
        // Spaces around a number don't turn the column into text.
        QTest::newRow("integers") << QStringList{"1", "-2", " 30 "} << "int32";
        // One value beyond 2147483647 widens the whole column, even though "1" would fit in int32.
        QTest::newRow("wide integers") << QStringList{"1", "9999999999"} << "int64";
        QTest::newRow("32-bit limits") << QStringList{"2147483647", "-2147483648", "+5"} << "int32";
        QTest::newRow("past the 32-bit limits") << QStringList{"2147483648"} << "int64";
        QTest::newRow("below the 32-bit limits") << QStringList{"-2147483649"} << "int64";
        QTest::newRow("64-bit limits") << QStringList{"9223372036854775807", "-9223372036854775808"} << "int64";
        // One more than the largest signed 64-bit value: still a number, so the column falls back
        // to real64 and not to varchar.
        QTest::newRow("past the 64-bit limits") << QStringList{"9223372036854775808"} << "real64";
        // A sign without digits is text, and the width is the length of that text, here 1.
        QTest::newRow("a sign alone") << QStringList{"-"} << "varchar(1)";
        QTest::newRow("reals") << QStringList{"1", "2.5", "-3e2"} << "real64";
        // A single non-number makes the column text; the width comes from the longest value,
        // "two", hence 3.
        QTest::newRow("text wins") << QStringList{"1", "two", "3"} << "varchar(3)";
        QTest::newRow("empties ignored") << QStringList{"", "7", ""} << "int32";
        // Empty fields say nothing about the type, so a column with nothing else gets the same
        // "buffer" as one without rows.
        QTest::newRow("all empty") << QStringList{"", ""} << "buffer";
        QTest::newRow("no values") << QStringList{} << "buffer";
    }
    void csvTypes()
    {
        QFETCH(QStringList, values);
        QFETCH(QString, type);
        QCOMPARE(ZYVSchemaReader::inferCsvType(values), type);
    }

    void separators_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QChar>("separator");
        // An empty setting means the default separator, a comma.
        QTest::newRow("empty") << "" << QChar(',');
        QTest::newRow("encoded comma") << "<comma>" << QChar(',');
        // The digits are a hexadecimal character code: 0009 is the tab.
        QTest::newRow("encoded tab") << "<u0009>" << QChar('\t');
        QTest::newRow("Tab word") << "Tab" << QChar('\t');
        QTest::newRow("semicolon") << ";" << QChar(';');
        // Quotes around the setting are stripped before the character is taken.
        QTest::newRow("quoted pipe") << "\"|\"" << QChar('|');
        QTest::newRow("space") << "<space>" << QChar(' ');
    }
    void separators()
    {
        QFETCH(QString, setting);
        QFETCH(QChar, separator);
        QCOMPARE(ZYVSchemaReader::separatorFrom(setting), separator);
    }

    // A CSV with a quoted field spanning lines, a semicolon separator and point columns.
    void csvSchemaWithSettings()
    {
        // The three leading bytes are the UTF-8 byte order mark; left in place they would become
        // part of the first column name and "id" would not match. The blank line between the two
        // records must not count as a row, and the line break inside the quotes must not end one.
        const QString path = write(QStringLiteral("roads.csv"), "\xEF\xBB\xBFid;name;x;y\r\n1;\"a;\nb\";1.5;2\r\n\r\n2;c;3;4\r\n");
        const QList<ui::cmd::SchemaResult> r =
            ZYVSchemaReader({{QStringLiteral("SEPARATOR"), QStringLiteral(";")}}).read(QStringLiteral("CSV"), path);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().featureTypeName, QStringLiteral("roads"));
        QCOMPARE(r.first().attributeNames, (QStringList{"id", "name", "x", "y"}));
        QCOMPARE(r.first().attributeTypes.value("id"), QStringLiteral("int32"));
        QCOMPARE(r.first().attributeTypes.value("name"), QStringLiteral("varchar(4)")); // "a;\nb"
        // x holds 1.5 and 3, so one fractional value is enough to make the column real64.
        QCOMPARE(r.first().attributeTypes.value("x"), QStringLiteral("real64"));
        // No setting asks for points: the columns named x and y are what makes the rows points.
        QCOMPARE(r.first().geometryKind, QStringLiteral("zyv_point"));
        QCOMPARE(r.first().properties.value("sampledFeatures").toInt(), 2);
        QVERIFY(r.first().properties.value("complete").toBool());
        // geometryFromFeature turns the generic kind into the format's own name: zyv_point becomes
        // csv_point for CSV and, further down, geojson_point for GeoJSON.
        const ui::cmd::GeometryInfo g = ui::cmd::geometryFromFeature(r.first());
        QCOMPARE(g.formatGeometryNames, QStringList{"csv_point"});
        QCOMPARE(g.genericTypes, QStringList{"zyv_point"});
    }

    void csvWithoutHeaderAndLatin1()
    {
        // Byte 0xE9 is a single character in ISO-8859-1 but is not valid UTF-8 at this place, so
        // the read works only if the ENCODING setting is honoured.
        const QString path = write(QStringLiteral("plain.csv"), "caf\xE9,1\nb,2\n");
        const QList<ui::cmd::SchemaResult> r =
            ZYVSchemaReader({{QStringLiteral("SKIP_HEADER"), QStringLiteral("No")},
                             {QStringLiteral("ENCODING"), QStringLiteral("ISO-8859-1")}})
                .read(QStringLiteral("CSV"), path);
        // With SKIP_HEADER at "No" the first line is data and the columns get names numbered from
        // 0.
        QCOMPARE(r.first().attributeNames, (QStringList{"col0", "col1"}));
        // The four characters of the first line's text give the width; had that line been taken as
        // a header, the remaining "b" would give varchar(1).
        QCOMPARE(r.first().attributeTypes.value("col0"), QStringLiteral("varchar(4)"));
        QCOMPARE(r.first().geometryKind, QStringLiteral("zyv_no_geom"));
    }

    // Bad input: the reason names the file and, where one applies, the line.
    void badCsv_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("settingEncoding");
        QTest::addColumn<QString>("reason");
        // Lines holding nothing but spaces count as blank, so this file is as empty as one of zero
        // bytes.
        QTest::newRow("empty") << QByteArray("\n \n") << "" << "empty";
        // Lines are counted from 1 with the header included: header 1, good row 2, short row 3.
        QTest::newRow("ragged row") << QByteArray("a,b\n1,2\n3\n") << "" << ":3: expected 2 fields, found 1";
        QTest::newRow("open quote") << QByteArray("a,b\n1,\"2\n") << "" << "not closed";
        QTest::newRow("duplicate column") << QByteArray("a,a\n1,2\n") << "" << "appears twice";
        QTest::newRow("empty column name") << QByteArray("a,,b\n1,2,3\n") << "" << "empty column name";
        QTest::newRow("unknown encoding") << QByteArray("a\n1\n") << "KLINGON-1" << "is not one the engine reads";
        QTest::newRow("bytes that are not UTF-8") << QByteArray("a\nx\xFF\n") << "" << "bad.csv:2:2: the byte 0xFF is not valid UTF-8";
        QTest::newRow("bytes undefined in windows-1252") << QByteArray("a\n\x90\n") << "windows-1252"
                                                         << "bad.csv:2:1: the byte 0x90 is not defined in windows-1252";
    }
    void badCsv()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, settingEncoding);
        QFETCH(QString, reason);
        const QString path = write(QStringLiteral("bad.csv"), data);
        QHash<QString, QString> settings;
        // An empty cell in the table leaves ENCODING out altogether, so those rows run with the
        // reader's default, UTF-8.
        if (!settingEncoding.isEmpty())
            settings.insert(QStringLiteral("ENCODING"), settingEncoding);
        // QFAIL stands inside the try because reaching it means that nothing was thrown; the
        // checks on the message belong to the catch.
        try {
            ZYVSchemaReader(settings).read(QStringLiteral("CSV"), path);
            QFAIL("a bad dataset was read");
        } catch (const ZYVEngineError& e) {
            QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
            // The path comes first even for failures that have no line to point at, such as an
            // empty file or an unknown encoding.
            QVERIFY(e.message().startsWith(path));
        }
    }

    void missingDataset()
    {
        try {
            ZYVSchemaReader().read(QStringLiteral("CSV"), dir_.filePath(QStringLiteral("nope.csv")));
            QFAIL("a missing dataset was read");
        } catch (const ZYVEngineError& e) {
            QVERIFY(e.message().contains(QStringLiteral("does not exist")));
        }
    }

    // Only the sample is read: a ragged row after it goes unnoticed, and a row cut by the byte bound is
    // dropped rather than reported.
    void sampleIsBounded()
    {
        // Ten good rows lie between the row bound and the ragged one. A reader that went on to the
        // end would throw on the single field of "ragged" and fail the test.
        QByteArray data("id,name\n");
        for (int i = 0; i < ZYVSchemaReader::kSampleFeatures + 10; ++i)
            data += QByteArray::number(i) + ",n\n";
        data += "ragged\n";
        const QString rows = write(QStringLiteral("rows.csv"), data);
        const auto r = ZYVSchemaReader().read(QStringLiteral("CSV"), rows);
        QCOMPARE(r.first().properties.value("sampledFeatures").toInt(), ZYVSchemaReader::kSampleFeatures);
        QVERIFY(!r.first().properties.value("complete").toBool());

        QByteArray wide("id,text\n");
        // Each row is a little over half the byte bound, so the first fits and the second is cut.
        // For a bound of 1000 the text would be 507 bytes: one row ends near 520, two need more
        // than 1000.
        const QByteArray longText(ZYVSchemaReader::kSampleBytes / 2 + 7, 'x');
        wide += "1," + longText + "\n2," + longText + "\n";
        const auto w = ZYVSchemaReader().read(QStringLiteral("CSV"), write(QStringLiteral("wide.csv"), wide));
        // The cut second row still has two fields, so counting fields would not reveal it; it has
        // to be dropped because its end was not read.
        QCOMPARE(w.first().properties.value("sampledFeatures").toInt(), 1);
        QCOMPARE(w.first().attributeTypes.value("id"), QStringLiteral("int32"));
    }

    // The sample is read in growing pieces: rows, features and the feature list lying past the first
    // piece still count, up to the row bound.
    void sampleGrowsPastTheFirstRead()
    {
        // The padding makes each row longer than 900 bytes, so row 990 starts more than 891000
        // bytes into the file.
        const QByteArray padding(900, 'p');
        QByteArray csv("id,code,pad\n");
        for (int i = 0; i < ZYVSchemaReader::kSampleFeatures; ++i)
            csv += QByteArray::number(i) + "," + (i == 990 ? QByteArray("X9") : QByteArray::number(i)) + "," + padding + "\n";
        const auto c = ZYVSchemaReader().read(QStringLiteral("CSV"), write(QStringLiteral("grow.csv"), csv));
        QCOMPARE(c.first().properties.value("sampledFeatures").toInt(), ZYVSchemaReader::kSampleFeatures);
        QCOMPARE(c.first().attributeTypes.value("id"), QStringLiteral("int32"));
        // "X9" in row 990 is the sole text in the column. Missing it would give int32, as for id;
        // seeing it gives varchar, with the width taken from the three-digit numbers and not from
        // "X9" itself.
        QCOMPARE(c.first().attributeTypes.value("code"), QStringLiteral("varchar(3)"));

        // A large member before the list, and a property first met late in it.
        QByteArray json("{\"type\":\"FeatureCollection\",\"note\":\"" + QByteArray(600 * 1024, 'n') + "\",\"features\":[\n");
        // The note member puts 614400 bytes before the list. The 1500 features exceed the row
        // bound, and feature 700 is the one that carries "late", so both the list and that
        // property must be found well into the file.
        for (int i = 0; i < 1500; ++i)
            json += QByteArray(i ? "," : "") + "{\"type\":\"Feature\",\"properties\":{\"n\":" + QByteArray::number(i)
                + (i == 700 ? ",\"late\":\"yes\"" : "") + "},\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}}\n";
        json += "]}";
        json.chop(1); // unfinished: only a sample can be read
        // Spaces as long as the byte bound push the file past it, so the missing closing brace
        // lies outside what is read and can't be reported as malformed JSON.
        json.append(QByteArray(ZYVSchemaReader::kSampleBytes, ' '));
        const auto g = ZYVSchemaReader().read(QStringLiteral("GEOJSON"), write(QStringLiteral("grow.geojson"), json));
        QCOMPARE(g.first().properties.value("sampledFeatures").toInt(), ZYVSchemaReader::kSampleFeatures);
        // GeoJSON attribute names come out sorted: "late" precedes "n" although "n" is met first.
        // CSV keeps column order.
        QCOMPARE(g.first().attributeNames, (QStringList{"late", "n"}));
        QVERIFY(!g.first().properties.value("complete").toBool());
    }

    void geoJsonTypesAndGeometries()
    {
        // Each property covers one rule: area mixes 3 and 2.5, name mixes text with a number, tags
        // holds an array, and extra is never anything but null.
        const QString path = write(QStringLiteral("parks.geojson"), R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{"name":"a","area":3,"open":true,"tags":[1]},"geometry":{"type":"Point","coordinates":[1,2]}},
{"type":"Feature","properties":{"name":"b","area":2.5,"extra":null},"geometry":{"type":"Polygon","coordinates":[[[0,0],[1,0],[1,1],[0,0]]]}},
{"type":"Feature","properties":{"name":1},"geometry":null}]})");
        const auto r = ZYVSchemaReader().read(QStringLiteral("GEOJSON"), path);
        QCOMPARE(r.size(), 1);
        QCOMPARE(r.first().featureTypeName, QStringLiteral("parks"));
        QCOMPARE(r.first().attributeNames, (QStringList{"area", "extra", "name", "open", "tags"}));
        QCOMPARE(r.first().attributeTypes.value("area"), QStringLiteral("number"));
        // Two strings and the number 1 settle on string, the type that can hold them all.
        QCOMPARE(r.first().attributeTypes.value("name"), QStringLiteral("string"));
        QCOMPARE(r.first().attributeTypes.value("open"), QStringLiteral("boolean"));
        QCOMPARE(r.first().attributeTypes.value("tags"), QStringLiteral("json"));
        // A property seen only as null still gets a column, typed as string.
        QCOMPARE(r.first().attributeTypes.value("extra"), QStringLiteral("string"));
        // Kinds are listed in the order the features first show them, and a null geometry counts
        // as a kind of its own.
        QCOMPARE(r.first().geometryKind, QStringLiteral("zyv_point zyv_polygon zyv_no_geom"));
        QCOMPARE(ui::cmd::geometryFromFeature(r.first()).formatGeometryNames,
                 (QStringList{"geojson_point", "geojson_polygon", "geojson_null"}));
    }

    void badGeoJson()
    {
        const QString path = write(QStringLiteral("broken.geojson"), "{\"type\":\"FeatureCollection\",\n\"features\":[}");
        try {
            ZYVSchemaReader().read(QStringLiteral("GEOJSON"), path);
            QFAIL("malformed JSON was read");
        } catch (const ZYVEngineError& e) {
            QVERIFY2(e.message().startsWith(path + QStringLiteral(":2:")), qPrintable(e.message()));
        }
    }

    // Two datasets of one feature type: merged into one schema (attributes in order of first
    // appearance, a disputed type widened), or kept apart.
    void mergedSchemas()
    {
        // The feature type is named after the file, so two datasets of the same type need equal
        // file names in separate folders.
        QDir(dir_.path()).mkpath(QStringLiteral("m1"));
        QDir(dir_.path()).mkpath(QStringLiteral("m2"));
        const QString one = write(QStringLiteral("m1/roads.csv"), "id,name\n1,a\n");
        const QString two = write(QStringLiteral("m2/roads.csv"), "id,lanes\nx,2\n");
        const auto merged = ZYVSchemaReader().readAll(QStringLiteral("CSV"), {one, two}, true);
        QCOMPARE(merged.size(), 1);
        QCOMPARE(merged.first().attributeNames, (QStringList{"id", "name", "lanes"}));
        // id is int32 in the first file and varchar(1) in the second because of "x"; the merge
        // widens that conflict to buffer.
        QCOMPARE(merged.first().attributeTypes.value("id"), QStringLiteral("buffer"));
        // Without merging the two results stay apart although both are named roads.
        QCOMPARE(ZYVSchemaReader().readAll(QStringLiteral("CSV"), {one, two}, false).size(), 2);
    }

    // The command on the dispatcher's thread: datasets and settings from the directives, results after
    // finished; a cancelled read gives none.
    void readAllSchemaCommand()
    {
        const QString path = write(QStringLiteral("cmd.csv"), "a|b\n1|x\n");
        // The space in the folder name checks that an extra dataset's path survives the directive
        // in one piece.
        QDir(dir_.path()).mkpath(QStringLiteral("more data"));
        const QString extra = write(QStringLiteral("more data/cmd.csv"), "a|b\n2|y\n");
        // instance() is used below until the matching release() at the end of the test.
        ui::cmd::ZYVObjectsDispatcher::acquire();
        auto command = std::make_shared<ui::cmd::ReadAllSchema>(7);
        command->setFormatName(QStringLiteral("CSV"));
        command->setDatasetName(path);
        // The value after RUNTIME_MACROS is a flat list of name,value pairs: SEPARATOR gets "|"
        // and _EXTRA_DATASETS gets the second path.
        command->setDirectives({QStringLiteral("RUNTIME_MACROS"),
                                QStringLiteral("SEPARATOR,|,_EXTRA_DATASETS,%1").arg(extra)});
        QCOMPARE(command->datasets(), (QStringList{path, extra}));
        // No directive asks for merging, so it is on by default.
        QVERIFY(command->mergeSchemas());
        QCOMPARE(command->settings().value("SEPARATOR"), QStringLiteral("|"));
        // The spy must exist before dispatch, or a quick command could emit finished unseen.
        QSignalSpy finished(command.get(), &ui::cmd::Command::finished);
        ui::cmd::ZYVObjectsDispatcher::instance()->dispatch(command, ui::cmd::THIS_PROCESS);
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 5000); // the command may end before a wait could begin
        QCOMPARE(command->results().size(), 1);
        // Two names show that the separator reached the reader; split at commas, the header would
        // be the single column "a|b".
        QCOMPARE(command->results().first().attributeNames, (QStringList{"a", "b"}));

        auto cancelled = std::make_shared<ui::cmd::ReadAllSchema>(7);
        cancelled->setDatasetName(path);
        // Cancelled before it is dispatched, the command still emits finished once, so that signal
        // alone doesn't mean that there are results.
        cancelled->cancel();
        QSignalSpy done(cancelled.get(), &ui::cmd::Command::finished);
        ui::cmd::ZYVObjectsDispatcher::instance()->dispatch(cancelled, ui::cmd::THIS_PROCESS);
        QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 5000); // the command may end before a wait could begin
        QVERIFY(cancelled->results().isEmpty());

        auto missing = std::make_shared<ui::cmd::ReadAllSchema>(7);
        missing->setDatasetName(dir_.filePath(QStringLiteral("none.csv")));
        QSignalSpy failed(missing.get(), &ui::cmd::Command::finished);
        ui::cmd::ZYVObjectsDispatcher::instance()->dispatch(missing, ui::cmd::THIS_PROCESS);
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 5000); // the command may end before a wait could begin
        QVERIFY(missing->results().isEmpty());
        // The reader's exception doesn't cross to the caller's thread; its text is kept in the
        // command.
        QVERIFY(missing->errorMessage().contains(QStringLiteral("does not exist")));
        ui::cmd::ZYVObjectsDispatcher::release();
    }
};

// The moc output is included after this line because the Q_OBJECT class is defined in a .cpp file.
ZYV_TEST_MAIN(TestSchemaReader)
#include "tst_schemareader.moc"
