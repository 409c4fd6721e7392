#include "zyvtest.h"

#include "engine/igeometryvisitor.h"
#include "engine/zyvdatasetio.h"
#include "engine/zyvgeos.h"
#include "engine/zyvkdqfeature.h"
#include "engine/zyvsession.h"
#include "engine/zyvwktgeometry.h"

using Kind = zyv::v1_1::IGeometry::Kind;

Q_DECLARE_METATYPE(zyv::v1_1::IGeometry::Kind)

namespace {

// A collection holding a collection ... `levels` deep around one point.
QString nestedCollections(int levels)
{
    QString text = QStringLiteral("POINT (1 2)");
    text.reserve(levels * 22 + 16);
    QString open;
    for (int i = 1; i < levels; ++i)
        open += QStringLiteral("GEOMETRYCOLLECTION (");
    return open + text + QString(levels - 1, QLatin1Char(')'));
}

// The same as GeoJSON.
QByteArray nestedCollectionsJson(int levels)
{
    QByteArray open;
    for (int i = 1; i < levels; ++i)
        open += "{\"type\":\"GeometryCollection\",\"geometries\":[";
    QByteArray close;
    for (int i = 1; i < levels; ++i)
        close += "]}";
    return open + "{\"type\":\"Point\",\"coordinates\":[1,2]}" + close;
}

// A list of positions inside `levels` parentheses in all: "LINESTRING ((((0 0, 1 1))))".
QString nestedLists(int levels)
{
    return QStringLiteral("LINESTRING ") + QString(levels, QLatin1Char('(')) + QStringLiteral("0 0, 1 1")
        + QString(levels, QLatin1Char(')'));
}

const QByteArray kPausedRoad = "{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"}],\"geometry\":\"linestring\"}\n"
                               "{\"attributes\":{\"id\":\"4\"},\"geometry\":\"LINESTRING (0 0, 3 4)\"}\n";

} // namespace

class TestWktGeometry : public QObject
{
    Q_OBJECT

private slots:
    // The kind each text names, as the visitor is dispatched on it.
    void kindOfText_data()
    {
        QTest::addColumn<QString>("wkt");
        QTest::addColumn<Kind>("kind");
        QTest::newRow("point") << "POINT (1 2)" << Kind::Point;
        QTest::newRow("point Z, lower case") << "point z (1 2 3)" << Kind::Point;
        QTest::newRow("multipoint") << "MULTIPOINT ((1 2), (3 4))" << Kind::MultiPoint;
        QTest::newRow("line") << "LINESTRING (0 0, 1 1)" << Kind::Line;
        QTest::newRow("arc") << "CIRCULARSTRING (0 0, 1 1, 2 0)" << Kind::Arc;
        QTest::newRow("path") << "COMPOUNDCURVE ((0 0, 1 1), CIRCULARSTRING (1 1, 2 2, 3 1))" << Kind::Path;
        QTest::newRow("multilinestring") << "MULTILINESTRING ((0 0, 1 1), (2 2, 3 3))" << Kind::MultiCurve;
        QTest::newRow("polygon") << "POLYGON ((0 0, 4 0, 4 4, 0 0))" << Kind::Polygon;
        QTest::newRow("polygon with a hole") << "POLYGON ((0 0, 9 0, 9 9, 0 0), (1 1, 2 1, 2 2, 1 1))" << Kind::Donut;
        QTest::newRow("multipolygon") << "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)))" << Kind::MultiArea;
        QTest::newRow("triangle") << "TRIANGLE ((0 0, 1 0, 0 1, 0 0))" << Kind::Face;
        QTest::newRow("tin") << "TIN (((0 0 0, 1 0 0, 0 1 0, 0 0 0)))" << Kind::Mesh;
        QTest::newRow("polyhedral surface") << "POLYHEDRALSURFACE Z (((0 0 0, 1 0 0, 0 1 0, 0 0 0)))" << Kind::CompositeSurface;
        QTest::newRow("collection") << "GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))" << Kind::Aggregate;
        QTest::newRow("empty text") << "" << Kind::Null;
        QTest::newRow("EMPTY") << "POINT EMPTY" << Kind::Null;
        QTest::newRow("unknown word") << "BLOB (1 2)" << Kind::Null;
        QTest::newRow("unclosed") << "POINT (1 2" << Kind::Null;
    }
    void kindOfText()
    {
        QFETCH(QString, wkt);
        QFETCH(Kind, kind);
        const ZYVWktGeometry geometry(wkt);
        QCOMPARE(geometry.kind(), kind);
        QCOMPARE(geometry.wkt(), wkt);
    }

    // A collection's parts are geometries of their own, nested collections included.
    void collectionParts()
    {
        ZYVWktGeometry geometry(QStringLiteral("GEOMETRYCOLLECTION (POINT (1 2), GEOMETRYCOLLECTION (LINESTRING (0 0, 1 1), "
                                               "POLYGON ((0 0, 1 0, 1 1, 0 0))), MULTIPOINT ((1 1), (2 2)))"));
        QCOMPARE(geometry.partCount(), 3);
        QCOMPARE(geometry.part(0)->kind(), Kind::Point);
        QCOMPARE(geometry.part(1)->kind(), Kind::Aggregate);
        QCOMPARE(geometry.part(1)->partCount(), 2);
        QCOMPARE(geometry.part(1)->part(1)->kind(), Kind::Polygon);
        QCOMPARE(geometry.part(2)->kind(), Kind::MultiPoint);
        QVERIFY(!geometry.part(3));
        QVERIFY(!geometry.part(-1));
        QCOMPARE(ZYVWktGeometry(QStringLiteral("POINT (1 2)")).partCount(), 0);
    }

    // Every reader of geometry text bounds its nesting by one limit and says why it refuses deeper text;
    // text nested a hundred thousand levels deep (which took the stack before) is refused the same way.
    void nestingIsBounded_data()
    {
        QTest::addColumn<int>("levels");
        QTest::addColumn<bool>("refused");
        QTest::newRow("at the limit") << ZYVWktGeometry::kMaxNesting << false;
        QTest::newRow("one level more") << ZYVWktGeometry::kMaxNesting + 1 << true;
        QTest::newRow("a hundred thousand levels") << 100000 << true;
    }
    void nestingIsBounded()
    {
        QFETCH(int, levels);
        QFETCH(bool, refused);
        const QString reason = QStringLiteral("nested deeper than %1 levels").arg(ZYVWktGeometry::kMaxNesting);

        const ZYVWktGeometry collections(nestedCollections(levels));
        QCOMPARE(collections.kind(), refused ? Kind::Null : Kind::Aggregate);
        QCOMPARE(collections.error().contains(reason), refused);
        if (!refused) {
            const zyv::v1_1::IGeometry* inner = &collections;
            for (int i = 1; i < levels; ++i)
                inner = const_cast<zyv::v1_1::IGeometry*>(inner)->part(0);
            QCOMPARE(inner->kind(), Kind::Point);
        }

        QString error;
        const QByteArray json = ZYVDatasetIO::geoJsonFromWkt(nestedCollections(levels), &error);
        QCOMPARE(error.contains(reason), refused);
        QCOMPARE(json.isEmpty(), refused);
        // Lists nested that deep make no geometry of any kind, but only those beyond the limit are refused
        // for their depth: the others for their shape.
        QVERIFY(ZYVDatasetIO::geoJsonFromWkt(nestedLists(levels), &error).isEmpty());
        QCOMPARE(error.contains(reason), refused);

        // The geometry library's reader, which recurses without a bound of its own, is given only what fits.
        const ZYVGeos::Geometry read = ZYVGeos::read(nestedCollections(levels).toUtf8(), &error);
        QCOMPARE(!read, refused);
        QCOMPARE(error.contains(reason), refused);

        // GeoJSON deeper than its own reader takes is refused there, with its reason.
        const QString wkt = ZYVDatasetIO::wktFromGeoJson(nestedCollectionsJson(levels), &error);
        QCOMPARE(wkt.isEmpty(), refused);
        QVERIFY2(refused ? !error.isEmpty() : error.isEmpty(), qPrintable(error));
        if (!refused) {
            QCOMPARE(wkt, nestedCollections(levels));
            QCOMPARE(ZYVDatasetIO::geoJsonFromWkt(wkt, &error), json);
        }
    }

    // Each kind holds its positions nested as deep as it does and no deeper; what does not is refused,
    // never written as GeoJSON that no reader takes back.
    void positionsNestedAsTheKindHoldsThem_data()
    {
        QTest::addColumn<QString>("wkt");
        QTest::addColumn<bool>("read");
        QTest::newRow("point") << "POINT (1 2)" << true;
        QTest::newRow("point in a list") << "POINT ((1 2, 3 4))" << false;
        QTest::newRow("point of one number") << "POINT (1)" << false;
        QTest::newRow("line") << "LINESTRING (0 0, 1 1)" << true;
        QTest::newRow("line one level deeper") << "LINESTRING ((0 0, 1 1))" << false;
        QTest::newRow("polygon") << "POLYGON ((0 0, 1 0, 1 1, 0 0))" << true;
        QTest::newRow("polygon without its ring") << "POLYGON (0 0, 1 0, 1 1, 0 0)" << false;
        QTest::newRow("multipoint either way") << "MULTIPOINT (1 1, (2 2))" << true;
        QTest::newRow("multipolygon") << "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)))" << true;
        QTest::newRow("multipolygon too shallow") << "MULTIPOLYGON ((0 0, 1 0, 1 1, 0 0))" << false;
        QTest::newRow("empty collection") << "GEOMETRYCOLLECTION EMPTY" << true;
    }
    void positionsNestedAsTheKindHoldsThem()
    {
        QFETCH(QString, wkt);
        QFETCH(bool, read);
        QString error;
        const QByteArray json = ZYVDatasetIO::geoJsonFromWkt(wkt, &error);
        QCOMPARE(!json.isEmpty(), read);
        QCOMPARE(error.isEmpty(), read);
        if (read) {
            // And back to text that reads as the same GeoJSON.
            const QString back = ZYVDatasetIO::wktFromGeoJson(json, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QCOMPARE(ZYVDatasetIO::geoJsonFromWkt(back, &error), json);
        }
    }

    // The geometry leaves the feature and comes back unchanged; a geometry of another type is refused
    // and stays with the caller.
    void featureGivesAndTakesItsGeometry()
    {
        ZYVKdqFeature feature;
        QVERIFY(feature.deserialize(kPausedRoad, {}));
        std::unique_ptr<zyv::v1_1::IGeometry> geometry = feature.takeGeometry();
        QVERIFY(geometry);
        QCOMPARE(geometry->kind(), Kind::Line);
        QVERIFY(feature.geometry().isEmpty());
        QVERIFY(!feature.takeGeometry());
        QVERIFY(feature.setGeometry(geometry));
        QVERIFY(!geometry);
        QCOMPARE(feature.geometry(), QStringLiteral("LINESTRING (0 0, 3 4)"));

        class Foreign final : public zyv::v1_1::IGeometry
        {
        public:
            Kind kind() const override { return Kind::Box; }
        };
        std::unique_ptr<zyv::v1_1::IGeometry> foreign = std::make_unique<Foreign>();
        QVERIFY(!feature.setGeometry(foreign));
        QVERIFY(foreign);
        QCOMPARE(feature.geometry(), QStringLiteral("LINESTRING (0 0, 3 4)"));
    }

    // Features are the session's: made and destroyed through it; coordinate systems are defined in it.
    void sessionMakesFeaturesAndCoordinateSystems()
    {
        zyv::v1_1::ZYVSession session(QStringLiteral("tst_wktgeometry"), {true});
        zyv::v1_1::IFeature* feature = nullptr;
        session.createFeature(feature);
        QVERIFY(feature);
        QCOMPARE(session.liveFeatureCount(), 1);
        QVERIFY(feature->deserialize(kPausedRoad, {}));
        QCOMPARE(feature->attributeValue(QStringLiteral("id")), QStringLiteral("4"));
        session.destroyFeature(feature);
        session.destroyFeature(nullptr);
        QCOMPARE(session.liveFeatureCount(), 0);

        zyv::v1_1::ICoordSysManager& coordSys = session.coordSysManager();
        QVERIFY(!coordSys.isDefined(QStringLiteral("LOCAL_M")));
        QVERIFY(coordSys.defineCoordSysFromParameters({QStringLiteral("UNIT"), QStringLiteral("METER")}, QStringLiteral("LOCAL_M")));
        QVERIFY(coordSys.isDefined(QStringLiteral("LOCAL_M")));
        QCOMPARE(coordSys.parameters(QStringLiteral("LOCAL_M")), QStringList({QStringLiteral("UNIT"), QStringLiteral("METER")}));
        QVERIFY(!coordSys.defineCoordSysFromParameters({}, QStringLiteral("NONE")));
        QVERIFY(!coordSys.defineCoordSysFromParameters({QStringLiteral("UNIT")}, QStringLiteral(" ")));
        QVERIFY(!coordSys.isDefined(QStringLiteral("NONE")));
    }
};

ZYV_TEST_MAIN(TestWktGeometry)
#include "tst_wktgeometry.moc"
