// The engine's geometry rules (GEOS, PROJ), run by the engine program on small feature stores: the
// features each writes on each of its output ports, attributes and well-known text.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "engine/zyvgeos.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace zyvenginetest;

namespace {

Chain shapeChain(const QList<Step>& steps, bool everyOutput = false)
{
    Chain chain = chainOf(steps, everyOutput);
    chain.source = QStringLiteral("shapes.kdq");
    chain.sourceFormat = QStringLiteral("KDQ");
    chain.featureType = QStringLiteral("shapes");
    chain.destinationFormat = QStringLiteral("KDQ");
    if (!everyOutput)
        chain.destination = QStringLiteral("out/result.kdq");
    return chain;
}

// An outline like a country's: a wavy coast of 90 positions, a lake and an island.
QString countryOutline()
{
    QStringList coast;
    for (int i = 0; i < 90; ++i) {
        const double t = 2 * M_PI * i / 90;
        const double r = 100 + 20 * std::sin(5 * t) + 9 * std::cos(13 * t) + 4 * std::sin(29 * t);
        coast.append(QStringLiteral("%1 %2").arg(500 + r * std::cos(t), 0, 'f', 3).arg(300 + r * std::sin(t), 0, 'f', 3));
    }
    coast.append(coast.first());
    QStringList lake;
    for (int i = 12; i > 0; --i) {
        const double t = 2 * M_PI * i / 12;
        lake.append(QStringLiteral("%1 %2").arg(480 + 15 * std::cos(t), 0, 'f', 3).arg(310 + 10 * std::sin(t), 0, 'f', 3));
    }
    lake.append(lake.first());
    return QStringLiteral("MULTIPOLYGON (((%1), (%2)), ((700 300, 720 290, 735 305, 728 330, 706 326, 700 300)))")
        .arg(coast.join(QStringLiteral(", ")), lake.join(QStringLiteral(", ")));
}

const QStringList kShapes{
    QStringLiteral("id=1 | POLYGON ((0 0, 4 0, 4 3, 0 3, 0 0))"),
    QStringLiteral("id=2 | LINESTRING (0 0, 3 4)"),
    QStringLiteral("id=3 | POINT (1 1)"),
    QStringLiteral("id=4"),
};

} // namespace

class TestGeometryRules : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<Chain>("chain");
        QTest::addColumn<QStringList>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("measures: area, length, bounds, centre")
            << shapeChain({{QStringLiteral("AreaCalculator"), Parameters{{QStringLiteral("MULTIPLIER"), QStringLiteral("2")}}},
                           {QStringLiteral("LengthCalculator"), {}},
                           {QStringLiteral("BoundsExtractor"), Parameters{{QStringLiteral("PREFIX"), QStringLiteral("b_")}}},
                           {QStringLiteral("CenterPointExtractor"), Parameters{{QStringLiteral("MODE"), QStringLiteral("Center_of_Gravity")}}}})
            << kShapes
            << QStringLiteral("id=1 _area=24 _length=14 b_xmin=0 b_ymin=0 b_xmax=4 b_ymax=3 _x=2 _y=1.5 | POLYGON ((0 0, 4 0, 4 3, 0 3, 0 0))\n"
                              "id=2 _area=0 _length=5 b_xmin=0 b_ymin=0 b_xmax=3 b_ymax=4 _x=1.5 _y=2 | LINESTRING (0 0, 3 4)\n"
                              "id=3 _area=0 _length=0 b_xmin=1 b_ymin=1 b_xmax=1 b_ymax=1 _x=1 _y=1 | POINT (1 1)\n"
                              "id=4 _area=0 _length=0 | \n");
        QTest::newRow("sloped area and length in space")
            << shapeChain({{QStringLiteral("AreaCalculator"), Parameters{{QStringLiteral("AREA_TYPE"), QStringLiteral("Sloped")}}},
                           {QStringLiteral("LengthCalculator"), Parameters{{QStringLiteral("LENGTH_DIMENSION"), QStringLiteral("3")}}}})
            << QStringList{QStringLiteral("id=1 | POLYGON Z ((0 0 0, 4 0 0, 4 3 4, 0 3 4, 0 0 0))")}
            << QStringLiteral("id=1 _area=20 _length=18 | POLYGON Z ((0 0 0, 4 0 0, 4 3 4, 0 3 4, 0 0 0))\n");
        QTest::newRow("coordinates: the last one, then all")
            << shapeChain({{QStringLiteral("CoordinateExtractor"),
                            Parameters{{QStringLiteral("MODE"), QStringLiteral("Specify_Coordinate")}, {QStringLiteral("INDEX"), QStringLiteral("-1")}}},
                           {QStringLiteral("CoordinateExtractor"), Parameters{{QStringLiteral("MODE"), QStringLiteral("All_Coordinates")}}}})
            << QStringList{QStringLiteral("id=1 | LINESTRING (0 0, 3 4)")}
            << QStringLiteral("id=1 _x=3 _y=4 _coordinates{0}.x=0 _coordinates{0}.y=0 _coordinates{1}.x=3 _coordinates{1}.y=4 | "
                              "LINESTRING (0 0, 3 4)\n");
        QTest::newRow("vertices: replacing and adding")
            << shapeChain({{QStringLiteral("VertexCreator"),
                            Parameters{{QStringLiteral("X"), QStringLiteral("@Value(x)")}, {QStringLiteral("Y"), QStringLiteral("2")},
                                       {QStringLiteral("MODE"), QStringLiteral("REPLACE")}}},
                           {QStringLiteral("VertexCreator"),
                            Parameters{{QStringLiteral("X"), QStringLiteral("0")}, {QStringLiteral("Y"), QStringLiteral("0")},
                                       {QStringLiteral("MODE"), QStringLiteral("ADD")}}}})
            << QStringList{QStringLiteral("x=5 | POLYGON ((0 0, 1 0, 1 1, 0 0))"), QStringLiteral("x=1.5")}
            << QStringLiteral("x=5 | LINESTRING (5 2, 0 0)\nx=1.5 | LINESTRING (1.5 2, 0 0)\n");
        QTest::newRow("offset, scale and rotation")
            << shapeChain({{QStringLiteral("Offsetter"),
                            Parameters{{QStringLiteral("X_OFFSET"), QStringLiteral("1")}, {QStringLiteral("Y_OFFSET"), QStringLiteral("-1")}}},
                           {QStringLiteral("Scaler"),
                            Parameters{{QStringLiteral("X_SCALE"), QStringLiteral("2")}, {QStringLiteral("Y_SCALE"), QStringLiteral("0.5")}}},
                           {QStringLiteral("Rotator"), Parameters{{QStringLiteral("ANGLE"), QStringLiteral("@Value(turn)")}}}})
            << QStringList{QStringLiteral("turn=90 | LINESTRING (0 1, 2 3)"), QStringLiteral("turn=-180 | POINT (1 1)")}
            << QStringLiteral("turn=90 | LINESTRING (0 2, -1 6)\nturn=-180 | POINT (-4 0)\n");
        QTest::newRow("douglas generalization")
            << shapeChain({{QStringLiteral("Generalizer"),
                            Parameters{{QStringLiteral("ALGORITHM"), QStringLiteral("Douglas")}, {QStringLiteral("TOLERANCE"), QStringLiteral("0.5")}}}})
            << QStringList{QStringLiteral("id=1 | LINESTRING (0 0, 1 0.1, 2 0, 3 5)")}
            << QStringLiteral("id=1 | LINESTRING (0 0, 2 0, 3 5)\n");
        QTest::newRow("visvalingam generalization")
            << shapeChain({{QStringLiteral("Generalizer"),
                            Parameters{{QStringLiteral("ALGORITHM"), QStringLiteral("Visvalingam")}, {QStringLiteral("TOLERANCE"), QStringLiteral("1")}}}})
            << QStringList{QStringLiteral("id=1 | LINESTRING (0 0, 1 0.1, 2 0, 3 5)")}
            << QStringLiteral("id=1 | LINESTRING (0 0, 2 0, 3 5)\n");
        QTest::newRow("chopper cuts lines, leaves small ones")
            << shapeChain({{QStringLiteral("Chopper"), Parameters{{QStringLiteral("MAX_VERTICES"), QStringLiteral("4")}},
                            {QStringLiteral("CHOPPED"), QStringLiteral("UNTOUCHED"), QStringLiteral("<REJECTED>")}}},
                          true)
            << QStringList{QStringLiteral("id=1 | LINESTRING (0 0, 1 0, 2 0, 3 0, 4 0, 5 0, 6 0)"), QStringLiteral("id=2 | LINESTRING (0 0, 1 1)")}
            << QStringLiteral("# CHOPPED\nid=1 | LINESTRING (0 0, 1 0, 2 0, 3 0)\nid=1 | LINESTRING (3 0, 4 0, 5 0, 6 0)\n"
                              "# UNTOUCHED\nid=2 | LINESTRING (0 0, 1 1)\n# REJECTED\n");
        QTest::newRow("deaggregation by kind; no geometry rejected")
            << shapeChain({{QStringLiteral("Deaggregator"), Parameters{{QStringLiteral("RECURSIVE"), QStringLiteral("Yes")}},
                            {QStringLiteral("POINT"), QStringLiteral("LINE"), QStringLiteral("POLYGON"), QStringLiteral("<REJECTED>")}}},
                          true)
            << QStringList{QStringLiteral("id=1 | MULTIPOINT ((0 0), (1 1))"),
                           QStringLiteral("id=2 | GEOMETRYCOLLECTION (POINT (5 5), MULTILINESTRING ((0 0, 1 1)))"), QStringLiteral("id=3")}
            << QStringLiteral("# POINT\nid=1 _part_number=0 | POINT (0 0)\nid=1 _part_number=1 | POINT (1 1)\nid=2 _part_number=0 | POINT (5 5)\n"
                              "# LINE\nid=2 _part_number=1 | LINESTRING (0 0, 1 1)\n# POLYGON\n"
                              "# REJECTED\nid=3 _reason=the feature has no geometry | \n");
        QTest::newRow("geometry filter by kind")
            << shapeChain({{QStringLiteral("GeometryFilter"), Parameters{{QStringLiteral("GEOMETRY_TYPES"), QStringLiteral("Point Polygon")}},
                            {QStringLiteral("POINT"), QStringLiteral("LINE"), QStringLiteral("POLYGON"), QStringLiteral("NULL"),
                             QStringLiteral("UNFILTERED")}}},
                          true)
            << QStringList{kShapes.at(0), kShapes.at(1), QStringLiteral("id=3 | MULTIPOINT ((1 1), (2 2))"), kShapes.at(3)}
            << QStringLiteral("# POINT\nid=3 | MULTIPOINT ((1 1), (2 2))\n# LINE\n# POLYGON\nid=1 | POLYGON ((0 0, 4 0, 4 3, 0 3, 0 0))\n"
                              "# NULL\n# UNFILTERED\nid=2 | LINESTRING (0 0, 3 4)\nid=4 | \n");
        QTest::newRow("validator finds, repairs or fails")
            << shapeChain({{QStringLiteral("GeometryValidator"),
                            Parameters{{QStringLiteral("CHECKS"), QStringLiteral("Self_Intersections%Duplicate_Points%Wrong_Orientation")},
                                       {QStringLiteral("REPAIR"), QStringLiteral("Yes")}},
                            {QStringLiteral("PASSED"), QStringLiteral("FAILED"), QStringLiteral("REPAIRED")}}},
                          true)
            << QStringList{kShapes.at(0), QStringLiteral("id=2 | LINESTRING (0 0, 0 0, 1 1)"), QStringLiteral("id=3 | POLYGON ((0 0, 0 1, 1 1, 1 0, 0 0))"),
                           QStringLiteral("id=4 | LINESTRING (0 0, 2 2, 2 0, 0 2)")}
            << QStringLiteral("# PASSED\nid=1 | POLYGON ((0 0, 4 0, 4 3, 0 3, 0 0))\n"
                              "# FAILED\nid=4 _issues=Self_Intersections | LINESTRING (0 0, 2 2, 2 0, 0 2)\n"
                              "# REPAIRED\nid=2 _issues=Duplicate_Points | LINESTRING (0 0, 1 1)\n"
                              "id=3 _issues=Wrong_Orientation | POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))\n");
        QTest::newRow("buffer of a line with square ends; no geometry and no distance rejected")
            << shapeChain({{QStringLiteral("Bufferer"),
                            Parameters{{QStringLiteral("BUFFER_DISTANCE"), QStringLiteral("@Value(d)")},
                                       {QStringLiteral("END_CAP"), QStringLiteral("Square")}},
                            {QStringLiteral("BUFFERED"), QStringLiteral("<REJECTED>")}}},
                          true)
            << QStringList{QStringLiteral("d=1 | LINESTRING (0 0, 2 0)"), QStringLiteral("d=1"), QStringLiteral("d=x | POINT (0 0)")}
            << QStringLiteral("# BUFFERED\nd=1 | POLYGON ((2 1, 3 1, 3 -1, 0 -1, -1 -0.9999999999999999, -1 1.0000000000000002, 2 1))\n"
                              "# REJECTED\nd=1 _reason=the feature has no geometry | \n"
                              "d=x _reason=the buffer distance 'x' is not a number | POINT (0 0)\n");
        QTest::newRow("coordinate system set, then reprojected; none rejected")
            << shapeChain({{QStringLiteral("CoordinateSystemSetter"), Parameters{{QStringLiteral("COORDSYS"), QStringLiteral("LL84")}}},
                           {QStringLiteral("Reprojector"), Parameters{{QStringLiteral("DEST_COORDSYS"), QStringLiteral("UTM84-31N")}},
                            {QStringLiteral("REPROJECTED"), QStringLiteral("<REJECTED>")}}},
                          true)
            << QStringList{QStringLiteral("id=1 | POINT (3 0)")}
            << QStringLiteral("# REPROJECTED\nid=1 | POINT (500000.000000001 0)\n# REJECTED\n");
        QTest::newRow("reprojection without a coordinate system rejected")
            << shapeChain({{QStringLiteral("Reprojector"), Parameters{{QStringLiteral("DEST_COORDSYS"), QStringLiteral("EPSG:3857")}},
                            {QStringLiteral("REPROJECTED"), QStringLiteral("<REJECTED>")}}},
                          true)
            << QStringList{QStringLiteral("id=1 | POINT (3 0)")}
            << QStringLiteral("# REPROJECTED\n# REJECTED\nid=1 _reason=the feature has no coordinate system | POINT (3 0)\n");
    }

    void rules()
    {
        QFETCH(Chain, chain);
        QFETCH(QStringList, input);
        QFETCH(QString, expected);
        checkChain(folder(), chain, kdqOf(QStringLiteral("shapes"), input), expected, true);
    }

    // The smallest count Chopper accepts ends on a real outline: every piece holds at most four positions
    // (a ring without its closing one) or lies where the cuts stopped 24 deep, and together the pieces cover
    // the area exactly, as GEOS measures it.
    void chopperEndsAtItsSmallestCount()
    {
        const QString outline = countryOutline();
        QString log;
        const QByteArray written =
            runChain(folder(),
                     shapeChain({{QStringLiteral("Chopper"), Parameters{{QStringLiteral("MAX_VERTICES"), QStringLiteral("4")}},
                                  {QStringLiteral("CHOPPED"), QStringLiteral("UNTOUCHED"), QStringLiteral("<REJECTED>")}}},
                                true),
                     kdqOf(QStringLiteral("shapes"), {QStringLiteral("id=1 | ") + outline, QStringLiteral("id=2 | POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))")}),
                     &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        const QStringList lines = kdqSummary(written).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const qsizetype untouched = lines.indexOf(QStringLiteral("# UNTOUCHED"));
        // The square's four corners are within the count: it stays as it is.
        QCOMPARE(lines.mid(untouched + 1, 2), (QStringList{QStringLiteral("id=2 | POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))"), QStringLiteral("# REJECTED")}));
        QString error;
        const ZYVGeos::Geometry whole = ZYVGeos::read(outline.toUtf8(), &error);
        std::vector<ZYVGeos::Geometry> pieces;
        double sum = 0;
        for (qsizetype i = 1; i < untouched; ++i) {
            QVERIFY2(lines.at(i).startsWith(QStringLiteral("id=1 | POLYGON ((")), qPrintable(lines.at(i)));
            ZYVGeos::Geometry piece = ZYVGeos::read(lines.at(i).mid(6).toUtf8(), &error);
            QVERIFY2(piece, qPrintable(error));
            QCOMPARE(GEOSGetNumInteriorRings_r(ZYVGeos::handle(), piece.get()), 0);
            // More positions only where the cuts stopped 24 deep: within a box the outline's extent halved
            // twelve times across each side.
            if (GEOSGetNumCoordinates_r(ZYVGeos::handle(), piece.get()) - 1 > 4) {
                double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
                GEOSGeom_getExtent_r(ZYVGeos::handle(), piece.get(), &xmin, &ymin, &xmax, &ymax);
                QVERIFY2(std::max(xmax - xmin, ymax - ymin) <= 400.0 / 4096, qPrintable(lines.at(i)));
            }
            double area = 0;
            GEOSArea_r(ZYVGeos::handle(), piece.get(), &area);
            sum += area;
            pieces.push_back(std::move(piece));
        }
        QVERIFY(pieces.size() > 90);
        double wholeArea = 0;
        GEOSArea_r(ZYVGeos::handle(), whole.get(), &wholeArea);
        QVERIFY2(std::abs(sum - wholeArea) < 1e-6 * wholeArea, qPrintable(QStringLiteral("%1 of %2").arg(sum).arg(wholeArea)));
        const ZYVGeos::Geometry all = ZYVGeos::collect(GEOS_GEOMETRYCOLLECTION, std::move(pieces));
        const ZYVGeos::Geometry merged(GEOSUnaryUnion_r(ZYVGeos::handle(), all.get()));
        const ZYVGeos::Geometry apart(GEOSSymDifference_r(ZYVGeos::handle(), merged.get(), whole.get()));
        double left = 0;
        GEOSArea_r(ZYVGeos::handle(), apart.get(), &left);
        QVERIFY2(left < 1e-6 * wholeArea, qPrintable(QString::number(left)));
    }

    // REPAIR makes an invalid area valid with GEOS's make-valid, and then makes what that gives pass the
    // other checks asked for (rings turned); the expected areas are GEOS's own.
    void validatorRepairsWithGeosMakeValid_data()
    {
        QTest::addColumn<QString>("checks");
        QTest::addColumn<bool>("turned");
        QTest::addColumn<QStringList>("issues"); // of the bow-tie and of the hole outside its shell
        QTest::newRow("self-intersections") << "Self_Intersections" << false << QStringList{"Self_Intersections", "Self_Intersections"};
        // The bow-tie's lobes cancel out (no area), the stray hole runs counterclockwise.
        QTest::newRow("every check") << "Self_Intersections%Duplicate_Points%Degenerate_Geometry%Wrong_Orientation" << true
                                     << QStringList{"Self_Intersections, Degenerate_Geometry", "Self_Intersections, Wrong_Orientation"};
    }

    void validatorRepairsWithGeosMakeValid()
    {
        QFETCH(QString, checks);
        QFETCH(bool, turned);
        QFETCH(QStringList, issues);
        const QStringList invalid{QStringLiteral("POLYGON ((0 0, 10 10, 10 0, 0 10, 0 0))"),
                                  QStringLiteral("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0), (15 15, 16 15, 16 16, 15 16, 15 15))")};
        GEOSContextHandle_t geos = ZYVGeos::handle();
        QString expected = QStringLiteral("# PASSED\n# FAILED\n# REPAIRED\n");
        QStringList input;
        int id = 0;
        for (const QString& wkt : invalid) {
            input.append(QStringLiteral("id=%1 | %2").arg(++id).arg(wkt));
            QString error;
            const ZYVGeos::Geometry g = ZYVGeos::read(wkt.toUtf8(), &error);
            ZYVGeos::Geometry valid(GEOSMakeValid_r(geos, g.get()));
            QVERIFY(valid);
            if (turned) {
                // Outer rings counterclockwise, holes clockwise.
                std::vector<ZYVGeos::Geometry> polygons;
                for (const GEOSGeometry* polygon : ZYVGeos::parts(valid.get())) {
                    const auto ring = [geos](const GEOSGeometry* r, bool counterClockwise) {
                        std::vector<ZYVGeos::Position> p = ZYVGeos::positions(r);
                        char ccw = 0;
                        GEOSCoordSeq_isCCW_r(geos, GEOSGeom_getCoordSeq_r(geos, r), &ccw);
                        if (bool(ccw) != counterClockwise)
                            std::reverse(p.begin(), p.end());
                        return GEOSGeom_createLinearRing_r(geos, ZYVGeos::sequence(p, false));
                    };
                    std::vector<GEOSGeometry*> holes;
                    for (int i = 0; i < GEOSGetNumInteriorRings_r(geos, polygon); ++i)
                        holes.push_back(ring(GEOSGetInteriorRingN_r(geos, polygon, i), false));
                    polygons.emplace_back(GEOSGeom_createPolygon_r(geos, ring(GEOSGetExteriorRing_r(geos, polygon), true), holes.data(),
                                                                   unsigned(holes.size())));
                }
                valid = ZYVGeos::collect(GEOSGeomTypeId_r(geos, valid.get()), std::move(polygons));
            }
            expected += QStringLiteral("id=%1 _issues=%2 | %3\n").arg(id).arg(issues.at(id - 1), QString::fromUtf8(ZYVGeos::write(valid.get())));
        }
        if (!turned)
            QVERIFY(expected.contains(QStringLiteral("MULTIPOLYGON (((0 10, 5 5, 0 0, 0 10)), ((10 0, 5 5, 10 10, 10 0)))")));
        checkChain(folder(),
                   shapeChain({{QStringLiteral("GeometryValidator"),
                                Parameters{{QStringLiteral("CHECKS"), checks}, {QStringLiteral("REPAIR"), QStringLiteral("Yes")}},
                                {QStringLiteral("PASSED"), QStringLiteral("FAILED"), QStringLiteral("REPAIRED")}}},
                              true),
                   kdqOf(QStringLiteral("shapes"), input), expected, true);
    }

    void unknownCoordinateSystemFailsBeforeReading()
    {
        QString log;
        runChain(folder(), shapeChain({{QStringLiteral("Reprojector"), Parameters{{QStringLiteral("DEST_COORDSYS"), QStringLiteral("Atlantis-7")}}}}),
                 kdqOf(QStringLiteral("shapes"), kShapes), &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 1\n")), qPrintable(log));
        QVERIFY2(log.contains(QStringLiteral("Transformer 'Reprojector_2' (Reprojector): parameter DEST_COORDSYS 'Atlantis-7' is a "
                                             "coordinate system PROJ does not know")),
                 qPrintable(log));
        QVERIFY2(!log.contains(QStringLiteral("Reading source dataset")), qPrintable(log));
    }
};

ZYV_TEST_MAIN(TestGeometryRules)
#include "tst_geometryrules.moc"
