// Geometry text the engine cannot read fails the reading of its dataset where it stands, with the file,
// line and column (a table's row for SQLite) and the reason; it never travels on as no geometry. What the
// GeoJSON writer writes is GeoJSON: a geometry it cannot write fails the run. GEOS's own messages are the
// expected reasons.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvgeojsonwriter.h"
#include "engine/zyvgeos.h"
#include "engine/zyvsqlitedataset.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace zyvenginetest;

namespace {

// `depth` geometry collections, one inside the other, around a point.
QString collectionsAround(int depth)
{
    // A depth of 0 gives the bare point. A level adds 20 characters in front and one closing
    // parenthesis behind, which fixes the character position expected of the writer further down.
    return QStringLiteral("GEOMETRYCOLLECTION (").repeated(depth) + QStringLiteral("POINT (1 2)") + QString(depth, QLatin1Char(')'));
}

// The geometry itself is dropped and the message kept. An empty result means GEOS reported
// nothing, so a caller that counts on a failure has to check for it.
QString geosReadError(const QString& wkt)
{
    QString error;
    ZYVGeos::read(wkt.toUtf8(), &error);
    return error;
}

} // namespace

// Bad text is met in two ways: in whole engine runs, where the reader has to stop it, and in the
// GeoJSON writer called directly, with no reader before it. The two word their reasons
// differently, so the expected texts of one table do not fit the other.
class TestGeometryText : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void unreadableTextFailsTheRead_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<QString>("reason"); // empty: GEOS's reason
        for (const QString format : {QStringLiteral("KDQ"), QStringLiteral("SQLITE3")}) {
            // The return type has to be spelled out: left to deduction the lambda would return
            // QTestData by value, and that type cannot be copied. Since the format is streamed in
            // here, a row goes on with the geometry and the reason.
            const auto row = [&format](const char* name) -> QTestData& { return QTest::addRow("%s, %s", qPrintable(format), name) << format; };
            row("text cut half-way") << "LINESTRING (0 0, 1" << QString();
            row("no geometry") << "hello there" << QString();
            row("64 nested collections") << collectionsAround(64) << "geometry text nested deeper than 64 levels";
            row("NaN") << "POINT (nan 1)" << "a coordinate is not a finite number";
            row("infinite") << "LINESTRING (0 0, 1 inf)" << "a coordinate is not a finite number";
            // Characters count from 1: "POINT (1 2)" takes 1 to 11, the space is 12 and the stray
            // 3 is 13.
            row("text after the geometry") << "POINT (1 2) 3" << "text after the geometry at character 13";
        }
    }

    void unreadableTextFailsTheRead()
    {
        QFETCH(QString, format);
        QFETCH(QString, geometry);
        QFETCH(QString, reason);
        if (reason.isEmpty()) {
            reason = geosReadError(geometry);
            // If GEOS came to accept the text, the row would have no reason to look for; it stops
            // here instead of comparing against an empty one.
            QVERIFY(!reason.isEmpty());
        }
        // With no steps the features go straight from reader to writer, so no rule can be the
        // cause of the failure.
        Chain chain = chainOf({});
        chain.sourceFormat = format;
        chain.destinationFormat = QStringLiteral("GEOJSON");
        chain.destination = QStringLiteral("out/result.geojson");
        QByteArray input;
        QString where;
        if (format == QLatin1String("KDQ")) {
            chain.source = QStringLiteral("shapes.kdq");
            chain.featureType = QStringLiteral("shapes");
            // The prefix quoted below is 37 characters long, hence column 38. That start is
            // expected in all rows, even where the reason carries its own position inside the
            // text.
            input = kdqOf(QStringLiteral("shapes"), {QStringLiteral("id=1 | POINT (0 0)"), QStringLiteral("id=2 | ") + geometry});
            // Line 3 (the schema line first); the geometry's text starts after '{"attributes":{"id":"2"},"geometry":"'.
            where = QStringLiteral("%1:3:38").arg(QDir(folder()).filePath(chain.source));
        } else {
            chain.source = QStringLiteral("shapes.sqlite");
            chain.featureType = QStringLiteral("shapes");
            const QString db = QDir(folder()).filePath(chain.source);
            ZYVFeature good;
            good.featureType = QStringLiteral("shapes");
            good.set(QStringLiteral("id"), QStringLiteral("1"));
            good.geometry = "POINT (0 0)";
            ZYVFeature bad = good;
            bad.set(QStringLiteral("id"), QStringLiteral("2"));
            bad.geometry = geometry.toUtf8();
            ZYVSqliteDataset::write(db, {good, bad}, {});
            // The run takes its source as bytes, so the finished database is read back from disk.
            input = readFile(db);
            where = QStringLiteral("%1: table 'shapes', row 2").arg(db);
        }
        // An earlier result is put in place first, so that the last check can tell an untouched
        // destination from one emptied or half written by the failed run.
        writeFile(QDir(folder()).filePath(QStringLiteral("out/result.geojson")), "earlier\n");
        QString log;
        const QByteArray written = runChain(folder(), chain, input, &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        // The closing line break is part of the match: nothing may follow the reason on its line.
        QVERIFY2(log.contains(where + QStringLiteral(": the geometry cannot be read: ") + reason + QLatin1Char('\n')), qPrintable(log));
        QVERIFY2(log.endsWith(QStringLiteral("Translation FAILED.\n")), qPrintable(log));
        QCOMPARE(written, QByteArray("earlier\n"));
    }

    // One level less than the bound still reads, and is written as the GeoJSON it is.
    void nestingWithinTheBoundReads()
    {
        Chain chain = chainOf({});
        chain.source = QStringLiteral("shapes.kdq");
        chain.featureType = QStringLiteral("shapes");
        chain.sourceFormat = QStringLiteral("KDQ");
        chain.destinationFormat = QStringLiteral("GEOJSON");
        chain.destination = QStringLiteral("out/result.geojson");
        QString log;
        const QByteArray written =
            runChain(folder(), chain, kdqOf(QStringLiteral("shapes"), {QStringLiteral("id=1 | ") + collectionsAround(63)}), &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(written, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        QJsonObject g = doc.object().value(QLatin1String("features")).toArray().first().toObject().value(QLatin1String("geometry")).toObject();
        int depth = 0;
        // Goes down through the first member of each collection. A missing or misshapen member
        // gives an empty object, which ends the loop with too low a depth.
        while (g.value(QLatin1String("type")).toString() == QLatin1String("GeometryCollection")) {
            g = g.value(QLatin1String("geometries")).toArray().first().toObject();
            ++depth;
        }
        QCOMPARE(depth, 63);
        // The inner parentheses keep the comma between the braces from being read as a macro
        // argument separator.
        QCOMPARE(g.value(QLatin1String("coordinates")).toArray(), (QJsonArray{1, 2}));
    }

    // Whatever reaches the GeoJSON writer is written as GeoJSON or fails the run, never as a null geometry
    // or a null coordinate.
    void geoJsonWriterRefusesWhatItCannotWrite_data()
    {
        QTest::addColumn<QString>("geometry");
        QTest::addColumn<QString>("reason");
        QTest::newRow("NaN") << "POINT (nan 1)" << "'nan' is not a finite number";
        QTest::newRow("infinite") << "LINESTRING (0 0, inf 1)" << "'inf' is not a finite number";
        QTest::newRow("cut half-way") << "POINT (1" << "a position needs at least two numbers";
        // 64 openings of 20 characters make 1280, and "POINT (" adds 7: the position is the
        // point's own opening parenthesis, one level too many.
        QTest::newRow("64 nested") << collectionsAround(64) << "geometry text nested deeper than 64 levels at character 1287";
    }

    void geoJsonWriterRefusesWhatItCannotWrite()
    {
        QFETCH(QString, geometry);
        QFETCH(QString, reason);
        ZYVGeoJsonWriter writer(QString(), {});
        ZYVFeature good;
        good.geometry = "POINT (0 0)";
        ZYVFeature bad;
        bad.geometry = geometry.toUtf8();
        ZYVFeatureList features{good, bad};
        try {
            // The error has to come from add itself. The sound feature stands first, so "feature
            // 2" in the message shows that counting starts at 1 and that the first one passed.
            writer.add(features);
            QFAIL("the writer wrote the geometry");
        } catch (const ZYVEngineError& e) {
            QCOMPARE(e.message(), QStringLiteral("feature 2: the geometry cannot be written as GeoJSON: ") + reason);
        }
    }
};

ZYV_TEST_MAIN(TestGeometryText)
#include "tst_geometrytext.moc"
