/*
 * Checks type conversion, geometry names and writer name rules against the bundled format
 * definitions in data/catalogue. The init step fills the shared FormatUtil catalogue once, and the
 * managers and ZYVFormat objects that the tests create by format name then work from it. A
 * conversion starts with a source manager and ends in the spelling of a target manager. Managers
 * are created afresh inside a test, so a mapping added to one does not reach the next test. Rename
 * tracking is static state of ZYVFormat instead, so the test that starts it also has to end it.
 */
#include "zyvtest.h"

#include "catalogue/attributetype.h"
#include "catalogue/formatutil.h"
#include "catalogue/zyvdatatypemgr.h"
#include "catalogue/zyvformat.h"
#include "catalogue/zyvgeomtypemgr.h"

// Data types, geometry types and name rules of the bundled formats: carrying a type from one format
// into another, type objects and their encodings, and names made valid for a writer.
class TestDataTypes : public QObject
{
    Q_OBJECT

    static std::unique_ptr<ZYVDataTypeMgr> types(const QString& format, bool source = true)
    {
        // create() gives null for a format it does not know, so pass names of bundled formats
        // here. The flag is true for the side that is read and false for the side that is written.
        auto mgr = ZYVDataTypeMgr::create(format, source);
        Q_ASSERT(mgr);
        return mgr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The second folder, the one for the user's custom formats, is left empty so that formats
        // installed on the machine cannot change the results.
        ui::param::model::FormatUtil::instance().setFolders(zyvtest::sourceDir() + QStringLiteral("/data/catalogue"),
                                                            QString());
        ui::param::model::FormatUtil::instance().loadFormats();
    }

    // Each row gives a source format, a type in its spelling, a target format and the spelling
    // expected there.
    void conversionTable_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("expected");

        QTest::newRow("same kind") << "CSV"
                                   << "varchar(20)"
                                   << "POSTGRES"
                                   << "varchar(20)";
        QTest::newRow("decimal keeps width and precision") << "CSV"
                                                           << "number(10,2)"
                                                           << "POSTGRES"
                                                           << "numeric(10,2)";
        // GeoJSON has one number type, so the width 10 and the precision 2 are dropped instead of
        // making the conversion fail.
        QTest::newRow("decimal into a format without decimals") << "CSV"
                                                                << "number(10,2)"
                                                                << "GEOJSON"
                                                                << "number";
        // MySQL keeps a boolean as tinyint(1). The next row reads it back, so the width 1 has to
        // be recognised as a boolean and not as a small integer.
        QTest::newRow("boolean as a one-digit integer") << "CSV"
                                                        << "boolean"
                                                        << "MYSQL"
                                                        << "tinyint(1)";
        QTest::newRow("and back") << "MYSQL"
                                  << "tinyint(1)"
                                  << "CSV"
                                  << "boolean";
        // Without the width 1, tinyint is a plain 8-bit integer. PostgreSQL has no integer that
        // small, so the next larger one is taken.
        QTest::newRow("8-bit widens to 16-bit") << "MYSQL"
                                                << "tinyint"
                                                << "POSTGRES"
                                                << "smallint";
        // The range 0 to 255 does not fit a signed 8-bit integer, but it does fit smallint, which
        // ends at 32767.
        QTest::newRow("unsigned widens to signed") << "CSV"
                                                   << "uint8"
                                                   << "POSTGRES"
                                                   << "smallint";
        // CSV has no JSON type. Its buffer is the text type without a width, so no length has to
        // be invented.
        QTest::newRow("json becomes text") << "POSTGRES"
                                           << "jsonb"
                                           << "CSV"
                                           << "buffer";
        QTest::newRow("timestamp") << "POSTGRES"
                                   << "timestamp"
                                   << "OGCWFS"
                                   << "dateTime";
        QTest::newRow("json into sqlite") << "GEOJSON"
                                          << "json"
                                          << "SQLITE3"
                                          << "text";
        QTest::newRow("generic char into json") << "KDQ"
                                                << "zyv_char(8)"
                                                << "GEOJSON"
                                                << "string";
        // The largest unsigned 64-bit value, 18446744073709551615, has 20 digits and is beyond a
        // signed 64-bit integer. A decimal of width 20 without decimals holds it exactly.
        QTest::newRow("unsigned 64-bit needs a decimal") << "KDQ"
                                                         << "zyv_uint64"
                                                         << "SQLITE3"
                                                         << "decimal(20,0)";
        QTest::newRow("date") << "CSV"
                              << "date"
                              << "GEOJSON"
                              << "date";
        // GeoJSON in the row above has a date type of its own, while plain JSON falls back to a
        // string.
        QTest::newRow("date into a format without dates") << "CSV"
                                                          << "date"
                                                          << "JSON"
                                                          << "string";
        // The case is ignored when the source type is looked up; the result has the target's own
        // spelling.
        QTest::newRow("names ignore case") << "POSTGRES"
                                           << "VARCHAR(5)"
                                           << "CSV"
                                           << "varchar(5)";
        // CSV would not write zyv_int32 itself, yet a generic name is understood on the source
        // side whatever the format.
        QTest::newRow("generic text accepted as source") << "CSV"
                                                         << "zyv_int32"
                                                         << "POSTGRES"
                                                         << "integer";
        // KDQ spells its types with the generic names, so this conversion ends at the generic
        // type.
        QTest::newRow("into the feature store") << "POSTGIS"
                                                << "double precision"
                                                << "KDQ"
                                                << "zyv_real64";
        QTest::newRow("unknown type") << "CSV"
                                      << "geometry"
                                      << "POSTGRES"
                                      << "";
        // The parameters have to match the type in number: varchar takes one width, so a second
        // value makes the text unusable.
        QTest::newRow("wrong parameter count") << "POSTGRES"
                                               << "varchar(5,2)"
                                               << "CSV"
                                               << "";
        // A width has to be a number; the text is refused and not passed on to the target as it
        // stands.
        QTest::newRow("non-numeric width") << "CSV"
                                           << "varchar(wide)"
                                           << "POSTGRES"
                                           << "";
    }

    void conversionTable()
    {
        QFETCH(QString, from);
        QFETCH(QString, type);
        QFETCH(QString, to);
        QFETCH(QString, expected);
        const auto source = types(from);
        const auto target = types(to, false);
        QCOMPARE(source->convert(type, target.get()), expected);
        // Without a target manager the result is empty, also for a type that converts well.
        QVERIFY(source->convert(type, nullptr).isEmpty());
    }

    // A type object holds the format's own spelling and the generic type side by side, and
    // getAsString() picks one of them in plain or encoded form.
    void typeObjects()
    {
        const auto postgres = types(QStringLiteral("POSTGRES"));
        // The caller owns the object that is returned, hence the unique_ptr around each of these
        // calls.
        std::unique_ptr<AttributeType> numeric(postgres->createAttributeTypeFromString(QStringLiteral("numeric(8,3)")));
        QVERIFY(numeric);
        QCOMPARE(numeric->format(), QStringLiteral("POSTGRES"));
        QCOMPARE(numeric->getAsString(AttributeType::Plain, AttributeType::FormatSpecific),
                 QStringLiteral("numeric(8,3)"));
        QCOMPARE(numeric->getAsString(AttributeType::Plain, AttributeType::Generic),
                 QStringLiteral("zyv_decimal(8,3)"));
        // Encoding replaces the parentheses and the comma by named marks, so numeric(8,3) becomes
        // one word without punctuation that a line format could mistake for its own.
        QCOMPARE(numeric->getAsString(AttributeType::Encoded, AttributeType::FormatSpecific),
                 QStringLiteral("numeric<openparen>8<comma>3<closeparen>"));

        // Encoded input, as mapping lines carry it.
        std::unique_ptr<AttributeType> encoded(postgres->createAttributeTypeFromString(
            QStringLiteral("varchar<openparen>4<closeparen>"), AttributeType::Encoded));
        // The text is decoded before the lookup, so varchar with the marks around 4 is found as
        // varchar(4).
        QCOMPARE(encoded->zyvType(), QStringLiteral("zyv_varchar(4)"));

        // A generic type gets this format's spelling when made format specific.
        std::unique_ptr<AttributeType> generic(
            types(QStringLiteral("KDQ"))->createAttributeTypeFromString(QStringLiteral("zyv_uint32")));
        const auto mysql = types(QStringLiteral("MYSQL"), false);
        // The object is changed in place. The KDQ manager that made it was a temporary and is gone
        // by now, so a type object must not depend on its manager.
        mysql->makeFormatSpecific(*generic);
        QCOMPARE(generic->format(), QStringLiteral("MYSQL"));
        // An unsigned 32-bit value goes up to 4294967295, beyond the 2147483647 of a signed
        // integer, so the next larger type is used.
        QCOMPARE(generic->formatType(), QStringLiteral("bigint"));
        // The generic type is not widened along with the spelling, so the object still tells that
        // the values are unsigned 32-bit ones.
        QCOMPARE(generic->zyvType(), QStringLiteral("zyv_uint32"));

        // A text the format does not know keeps its text.
        std::unique_ptr<AttributeType> unknown(postgres->createAttributeTypeFromString(QStringLiteral("hstore")));
        QCOMPARE(unknown->getAsString(), QStringLiteral("hstore"));
        // An empty generic type is how a caller recognises a text that the format does not know;
        // the object itself is still created.
        QVERIFY(unknown->zyvType().isEmpty());
        // An empty text is different from an unknown one: it gives no object at all, so callers
        // have to check for null.
        QVERIFY(!postgres->createAttributeTypeFromString(QString()));

        QCOMPARE(postgres->defaultAttributeTypeName(), QStringLiteral("text"));
        std::unique_ptr<AttributeType> def(postgres->defaultAttributeType());
        QCOMPARE(def->zyvType(), QStringLiteral("zyv_buffer"));
    }

    void encodingsRoundTrip_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("no parameters") << "zyv_int32";
        QTest::newRow("two parameters") << "zyv_decimal(10,2)";
        // The blank is part of the type's name and must come back as a blank, not as an underscore
        // or nothing.
        QTest::newRow("blank inside") << "double precision";
    }

    void encodingsRoundTrip()
    {
        QFETCH(QString, plain);
        const QString encoded = AttributeType::convertEncodingType(plain, AttributeType::Plain, AttributeType::Encoded);
        // A comma or a blank left in the encoded text could be taken for a separator where such
        // texts are listed.
        QVERIFY(!encoded.contains(QLatin1Char(',')) && !encoded.contains(QLatin1Char(' ')));
        QCOMPARE(AttributeType::convertEncodingType(encoded, AttributeType::Encoded, AttributeType::Plain), plain);
        // Equal encodings on both sides must leave the text alone; encoding or decoding twice
        // would damage it.
        QCOMPARE(AttributeType::convertEncodingType(plain, AttributeType::Plain, AttributeType::Plain), plain);
    }

    void mappingLinesTakePrecedence()
    {
        const auto csv = types(QStringLiteral("CSV"));
        QCOMPARE(csv->toFormatType(QStringLiteral("zyv_buffer")), QStringLiteral("buffer"));
        // The format's type comes first and the generic one second. The encoding tells how the
        // texts are written, so the mapping is stored for varchar(2000).
        csv->addDataTypeMapping(QStringLiteral("varchar<openparen>2000<closeparen>"), QStringLiteral("zyv_buffer"),
                                AttributeType::Encoded);
        QCOMPARE(csv->toFormatType(QStringLiteral("zyv_buffer")), QStringLiteral("varchar(2000)"));
        // The mapping works in both directions. CSV also has a varchar of free width, but the
        // added line for exactly 2000 comes before it.
        QCOMPARE(csv->toZyvType(QStringLiteral("varchar(2000)")), QStringLiteral("zyv_buffer"));
        // Another manager of the same format is not affected.
        QCOMPARE(types(QStringLiteral("CSV"))->toFormatType(QStringLiteral("zyv_buffer")), QStringLiteral("buffer"));
    }

    void geometryTypes()
    {
        const auto geojson = ZYVGeomTypeMgr::create(QStringLiteral("GEOJSON"), false);
        QVERIFY(geojson);
        // The flag asks for all matching names when true and for a single one when false.
        QCOMPARE(geojson->makeFormatSpecific(false, QStringLiteral("zyv_point")), QStringLiteral("geojson_point"));
        QCOMPARE(geojson->makeGeneric(QStringLiteral("geojson_multipolygon")), QStringLiteral("zyv_multipolygon"));

        const auto csv = ZYVGeomTypeMgr::create(QStringLiteral("CSV"), true);
        QCOMPARE(csv->makeFormatSpecific(false, QStringLiteral("zyv_point")), QStringLiteral("csv_point"));
        QCOMPARE(csv->makeFormatSpecific(false, QStringLiteral("zyv_line")), QString()); // CSV holds points only
        // Having no geometry is a type of its own with a name in the format, unlike the empty
        // result for a line, which means that the format cannot hold it.
        QCOMPARE(csv->makeFormatSpecific(false, QStringLiteral("zyv_no_geom")), QStringLiteral("csv_none"));

        // A polygon widens to the table's any-geometry kind; several names when asked for all.
        const auto postgis = ZYVGeomTypeMgr::create(QStringLiteral("POSTGIS"), false);
        // Two PostGIS names now stand for zyv_polygon, the bundled one and this one.
        postgis->addGeomType(QStringLiteral("postgis_polygon_z"), QStringLiteral("zyv_polygon"));
        // All names come back in one text, separated by blanks, with the bundled name before the
        // added one.
        QCOMPARE(postgis->makeFormatSpecific(true, QStringLiteral("zyv_polygon")),
                 QStringLiteral("postgis_polygon postgis_polygon_z"));
        // Asking for a single name still gives the bundled one, so an added name does not change
        // the default.
        QCOMPARE(postgis->makeFormatSpecific(false, QStringLiteral("zyv_polygon")), QStringLiteral("postgis_polygon"));
        const auto mysql = ZYVGeomTypeMgr::create(QStringLiteral("MYSQL"), false);
        QCOMPARE(mysql->makeFormatSpecific(false, QStringLiteral("zyv_multipoint")), QString());
        QVERIFY(mysql->geomTypeNames().contains(QStringLiteral("mysql_point")));
        // An unknown format gives null and not an empty manager.
        QVERIFY(!ZYVGeomTypeMgr::create(QStringLiteral("NOPE"), true));
    }

    // The used column lists names that are already taken, which the result must not repeat.
    void namesMadeValidForWriters_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QString>("expected");

        QTest::newRow("lower case and blanks") << "POSTGRES"
                                               << "Road Name" << QStringList() << "road_name";
        // An underscore is put in front, so the digit is kept and 1st and 2nd stay different
        // names.
        QTest::newRow("leading digit") << "POSTGRES"
                                       << "1st" << QStringList() << "_1st";
        // PostgreSQL identifiers end at 63 bytes, so 70 letters are cut to 63.
        QTest::newRow("too long") << "POSTGRES" << QString(70, QLatin1Char('a')) << QStringList()
                                  << QString(63, QLatin1Char('a'));
        QTest::newRow("taken") << "POSTGRES"
                               << "Road Name" << QStringList{"road_name"} << "road_name_1";
        // PostgreSQL names are compared without regard to case here: road collides with ROAD,
        // road_1 is taken as well, and road_2 is the first free one.
        QTest::newRow("taken in other case") << "POSTGRES"
                                             << "road" << QStringList{"ROAD", "road_1"} << "road_2";
        // The counter has to fit within the limit too. The 63 letters are cut to 61 before the two
        // characters of _1 are added, which gives 63 again.
        QTest::newRow("taken and at the length limit")
            << "POSTGRES" << QString(63, QLatin1Char('b')) << QStringList{QString(63, QLatin1Char('b'))}
            << QString(61, QLatin1Char('b')) + QStringLiteral("_1");
        // A comma inside a name would split one column heading into two.
        QTest::newRow("csv separator") << "CSV"
                                       << "a,b" << QStringList() << "a_b";
        // Name and name are different names for CSV, so no counter is added.
        QTest::newRow("csv keeps case, compares exactly") << "CSV"
                                                          << "Name" << QStringList{"name"} << "Name";
        QTest::newRow("valid name unchanged") << "SQLITE3"
                                              << "width" << QStringList() << "width";
        // No rules are known for such a format, so the name passes through with its blank and
        // capitals.
        QTest::newRow("unknown format") << "NOPE"
                                        << "Any Name" << QStringList() << "Any Name";
        // A column has to be called something, so an empty name becomes a single underscore.
        QTest::newRow("empty name") << "CSV"
                                    << "" << QStringList() << "_";
    }

    void namesMadeValidForWriters()
    {
        QFETCH(QString, format);
        QFETCH(QString, name);
        QFETCH(QStringList, used);
        QFETCH(QString, expected);
        const ZYVFormat zyvFormat(format);
        // The names are handed over as a set, so their order in the row has no influence on the
        // counter that is chosen.
        QCOMPARE(zyvFormat.validateAttributeName(name, QSet<QString>(used.begin(), used.end())), expected);
    }

    void renamesAreTrackedWhileTrackingIsOn()
    {
        const ZYVFormat postgres(QStringLiteral("POSTGRES"));
        // This name does get changed, but nothing is recorded, which the map compared further down
        // confirms by not holding it.
        postgres.validateAttributeName(QStringLiteral("Before Tracking"), {});
        QVERIFY(!ZYVFormat::renamedAttributes());

        ZYVFormat::beginItemRenameTracking();
        // Begin and end calls are counted in pairs, so code that tracks for itself can be called
        // from code that tracks already.
        ZYVFormat::beginItemRenameTracking(); // nested
        QCOMPARE(postgres.validateAttributeName(QStringLiteral("Road Name"), {}), QStringLiteral("road_name"));
        QCOMPARE(postgres.validateFeatTypeName(QStringLiteral("Main Roads"), {}), QStringLiteral("main_roads"));
        postgres.validateAttributeName(QStringLiteral("valid"), {}); // unchanged names are not recorded
        ZYVFormat::endItemRenameTracking(); // the outer tracking goes on
        QVERIFY(ZYVFormat::isItemRenameTracking());
        const auto attributes = ZYVFormat::renamedAttributes();
        QVERIFY(attributes);
        // The map leads from the format to the old name and from there to the new one. Comparing
        // it whole also shows that the unchanged name and the feature type are not among the
        // attributes.
        QCOMPARE(*attributes, (ZYVFormat::RenameMap{{"POSTGRES", {{"Road Name", "road_name"}}}}));
        QCOMPARE(
            ZYVFormat::renamedFeatureTypes()->value(QStringLiteral("POSTGRES")).value(QStringLiteral("Main Roads")),
            QStringLiteral("main_roads"));
        // The outermost end drops the records, so they have to be fetched before it.
        ZYVFormat::endItemRenameTracking();
        QVERIFY(!ZYVFormat::isItemRenameTracking());
        QVERIFY(!ZYVFormat::renamedAttributes());
        ZYVFormat::endItemRenameTracking(); // an unmatched end does nothing
        QVERIFY(!ZYVFormat::isItemRenameTracking());
    }
};

// The macro supplies the main function. The moc file is included below it because the class with
// Q_OBJECT is declared in a source file and not in a header.
ZYV_TEST_MAIN(TestDataTypes)
#include "tst_datatypes.moc"
#include <QSet>
