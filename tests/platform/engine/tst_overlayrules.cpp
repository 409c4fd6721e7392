// The engine's overlay rules (GEOS), run by the engine program on small feature stores: the features
// each writes on each of its output ports, attributes and well-known text.
#include "zyvenginefixture.h"
#include "zyvtest.h"

#include "engine/zyvgeos.h"

#include <QDir>
#include <QPointF>

#include <array>
#include <cmath>
#include <optional>
#include <vector>
#include <QTemporaryDir>

using namespace zyvenginetest;

namespace {

// One store through a step whose every output is written.
Chain overlayChain(const Step& step)
{
    // Asking for every output gives the "# PORT" sections the expected texts consist of. A test
    // that wants a single plain result has to switch that off again and name a destination, as the
    // strip test does.
    Chain chain = chainOf({step}, true);
    chain.source = QStringLiteral("shapes.kdq");
    chain.sourceFormat = QStringLiteral("KDQ");
    chain.featureType = QStringLiteral("shapes");
    chain.destinationFormat = QStringLiteral("KDQ");
    return chain;
}

// Two stores into the two inputs of a step: "shapes" to the first, "others" to the second.
Chain twoInputChain(const Step& step)
{
    Chain chain = overlayChain(step);
    chain.secondSource = QStringLiteral("others.kdq");
    chain.secondSourceFormat = QStringLiteral("KDQ");
    chain.secondFeatureType = QStringLiteral("others");
    // The index of the step the second store feeds, here the one step there is. A value of zero or
    // more also tells rules() to write that store: the run is handed the content of the first
    // store alone, so the second must be on disk beforehand.
    chain.secondStep = 0;
    return chain;
}

// The order of the input names matters: the first store goes to the first name and the second
// store to the second. For the Clipper, "shapes" therefore holds the clippers and "others" the
// candidates.
Step step(const QString& type, const Parameters& parameters, const QStringList& outputs, const QStringList& inputs = {QStringLiteral("Input")})
{
    return Step{type, parameters, outputs, 0, inputs};
}

// The tests place their geometry by this square: (5 5) is inside, (10 5) on its edge and (20 5)
// outside.
const QString kSquare = QStringLiteral("POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))");

} // namespace

// The table covers the rules with small inputs and expected texts written out by hand. Cases that
// need GEOS's own messages, or too many features to write out, have slots of their own. Features
// are compared as text in most tests, so the order of the features, the order of their attributes
// and the vertex a ring starts from count as part of the result.
class TestOverlayRules : public RuleTest
{
    Q_OBJECT

private Q_SLOTS:
    void rules_data()
    {
        QTest::addColumn<Chain>("chain");
        QTest::addColumn<QStringList>("input");
        // For a step with one input "others" stays empty and is not looked at.
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<QString>("expected");

        // The feature without geometry counts as a member of its group, hence n=3, but adds
        // nothing to the two points collected. A group with a single point keeps a POINT and is
        // not turned into a MULTIPOINT.
        QTest::newRow("aggregates per group, counted")
            << overlayChain(step(QStringLiteral("Aggregator"),
                                 Parameters{{QStringLiteral("GROUP_BY"), QStringLiteral("g")}, {QStringLiteral("COUNT_ATTR"), QStringLiteral("n")}},
                                 {QStringLiteral("AGGREGATE"), QStringLiteral("<REJECTED>")}))
            << QStringList{QStringLiteral("g=a | POINT (0 0)"), QStringLiteral("g=b | POINT (5 5)"), QStringLiteral("g=a | POINT (1 1)"),
                           QStringLiteral("g=a")}
            << QStringList{}
            << QStringLiteral("# AGGREGATE\ng=a n=3 | MULTIPOINT ((0 0), (1 1))\ng=b n=1 | POINT (5 5)\n# REJECTED\n");
        // Vertices follow the order in which the points arrive. The repeated (1 0) adds no vertex,
        // and road 2 has a single position, from which no line can be made, so its point is
        // rejected with the reason.
        QTest::newRow("lines built from points per group")
            << overlayChain(step(QStringLiteral("LineBuilder"), Parameters{{QStringLiteral("GROUP_BY"), QStringLiteral("road")}},
                                 {QStringLiteral("LINE"), QStringLiteral("<REJECTED>")}))
            << QStringList{QStringLiteral("road=1 | POINT (0 0)"), QStringLiteral("road=2 | POINT (5 5)"), QStringLiteral("road=1 | POINT (1 0)"),
                           QStringLiteral("road=1 | POINT (1 0)")}
            << QStringList{}
            << QStringLiteral("# LINE\nroad=1 | LINESTRING (0 0, 1 0)\n"
                              "# REJECTED\nroad=2 _reason=the group has fewer than two distinct positions | POINT (5 5)\n");
        // The three lines of group a meet end to end at (4 0), (0 4) and (0 0) and so close a
        // ring; that of group b touches nothing and leaves unchanged by INCOMPLETE. The ring is
        // expected to start at (4 0) and run clockwise, so a change in how it is put together
        // shows here even when the area is the same.
        QTest::newRow("areas built from a ring of lines; an open line incomplete")
            << overlayChain(step(QStringLiteral("AreaBuilder"), Parameters{{QStringLiteral("GROUP_BY"), QStringLiteral("g")}},
                                 {QStringLiteral("AREA"), QStringLiteral("INCOMPLETE"), QStringLiteral("<REJECTED>")}))
            << QStringList{QStringLiteral("g=a | LINESTRING (0 0, 4 0)"), QStringLiteral("g=a | LINESTRING (4 0, 4 4, 0 4)"),
                           QStringLiteral("g=a | LINESTRING (0 4, 0 0)"), QStringLiteral("g=b | LINESTRING (9 9, 9 10)"),
                           QStringLiteral("g=c | POINT (1 1)")}
            << QStringList{}
            << QStringLiteral("# AREA\ng=a | POLYGON ((4 0, 0 0, 0 4, 4 4, 4 0))\n# INCOMPLETE\ng=b | LINESTRING (9 9, 9 10)\n"
                              "# REJECTED\ng=c _reason=the geometry is not a line | POINT (1 1)\n");
        // Areas 1 and 2 share the edge at x = 1 and become one; its ends (1 0) and (1 1) remain as
        // vertices on the straight sides. Area 3 touches neither and is written as a second
        // feature of group a, not as part of a multipolygon. The merged areas keep the grouping
        // attribute alone, while the rejected line keeps its id.
        QTest::newRow("dissolved per group; apart areas stay apart")
            << overlayChain(step(QStringLiteral("Dissolver"), Parameters{{QStringLiteral("GROUP_BY"), QStringLiteral("g")}},
                                 {QStringLiteral("AREA"), QStringLiteral("<REJECTED>")}))
            << QStringList{QStringLiteral("g=a id=1 | POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))"), QStringLiteral("g=a id=2 | POLYGON ((1 0, 2 0, 2 1, 1 1, 1 0))"),
                           QStringLiteral("g=a id=3 | POLYGON ((5 5, 6 5, 6 6, 5 6, 5 5))"), QStringLiteral("g=b id=4 | POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))"),
                           QStringLiteral("g=c id=5 | LINESTRING (0 0, 1 1)")}
            << QStringList{}
            << QStringLiteral("# AREA\ng=a | POLYGON ((0 0, 0 1, 1 1, 2 1, 2 0, 1 0, 0 0))\ng=a | POLYGON ((5 5, 6 5, 6 6, 5 6, 5 5))\n"
                              "g=b | POLYGON ((0 0, 1 0, 1 1, 0 1, 0 0))\n# REJECTED\ng=c id=5 _reason=the geometry is not an area | LINESTRING (0 0, 1 1)\n");
        // The line crosses the square's edge at x = 0 and is written twice: the part inside takes
        // zone=A, the part outside keeps its own attributes. A candidate with no geometry is not
        // lost or rejected but goes to OUTSIDE.
        QTest::newRow("clipper cuts candidates, sharing the clipper's attributes")
            << twoInputChain(step(QStringLiteral("Clipper"), Parameters{{QStringLiteral("MERGE_ATTRS"), QStringLiteral("Yes")}},
                                  {QStringLiteral("INSIDE"), QStringLiteral("OUTSIDE")}, {QStringLiteral("CLIPPER"), QStringLiteral("CANDIDATE")}))
            << QStringList{QStringLiteral("zone=A | ") + kSquare}
            << QStringList{QStringLiteral("id=1 | LINESTRING (-5 5, 5 5)"), QStringLiteral("id=2 | POINT (2 2)"), QStringLiteral("id=3 | POINT (20 20)"),
                           QStringLiteral("id=4")}
            << QStringLiteral("# INSIDE\nid=1 zone=A | LINESTRING (0 5, 5 5)\nid=2 zone=A | POINT (2 2)\n"
                              "# OUTSIDE\nid=1 | LINESTRING (-5 5, 0 5)\nid=3 | POINT (20 20)\nid=4 | \n");
        Step mergingClipper = step(QStringLiteral("Clipper"), Parameters{{QStringLiteral("MERGE_ATTRIBUTES"), QStringLiteral("Yes")}},
                                   {QStringLiteral("INSIDE"), QStringLiteral("OUTSIDE"), QStringLiteral("<REJECTED>")},
                                   {QStringLiteral("CLIPPER"), QStringLiteral("CANDIDATE")});
        // Under this version the parameter is spelled MERGE_ATTRIBUTES, where the row above uses
        // MERGE_ATTRS, and a <REJECTED> output is asked for. The helper takes no version, so it is
        // set on a named copy.
        mergingClipper.version = 3;
        QTest::newRow("clipper of today's version shares the clipper's attributes")
            << twoInputChain(mergingClipper) << QStringList{QStringLiteral("zone=A | ") + kSquare}
            << QStringList{QStringLiteral("id=2 | POINT (2 2)")}
            << QStringLiteral("# INSIDE\nid=2 zone=A | POINT (2 2)\n# OUTSIDE\n# REJECTED\n");
        // The lines cross at (1 1) and are cut in two there. Four pieces end in that point, hence
        // the degree of 4. The outer ends of the lines are not reported as nodes, and the node
        // carries no id of either line.
        QTest::newRow("lines cut where they cross, with their node")
            << overlayChain(step(QStringLiteral("Intersector"), Parameters{{QStringLiteral("OVERLAP_COUNT"), QStringLiteral("No")}},
                                 {QStringLiteral("INTERSECTED"), QStringLiteral("NODE"), QStringLiteral("<REJECTED>")}))
            << QStringList{QStringLiteral("id=1 | LINESTRING (0 0, 2 2)"), QStringLiteral("id=2 | LINESTRING (0 2, 2 0)")}
            << QStringList{}
            << QStringLiteral("# INTERSECTED\nid=1 | LINESTRING (0 0, 1 1)\nid=1 | LINESTRING (1 1, 2 2)\nid=2 | LINESTRING (0 2, 1 1)\n"
                              "id=2 | LINESTRING (1 1, 2 0)\n# NODE\n_node_degree=4 | POINT (1 1)\n# REJECTED\n");
        // The relation is read from requestor to supplier: the square contains (5 5) and touches
        // (10 5), which lies on its edge. The supplier at (20 5) has neither relation and leaves
        // no gap in the list. A requestor without any relation still goes to OUTPUT, with a count
        // of 0.
        QTest::newRow("spatial relations listed with the supplier's attributes")
            << twoInputChain(step(QStringLiteral("SpatialRelator"), Parameters{{QStringLiteral("PREDICATES"), QStringLiteral("Contains Touches")}},
                                  {QStringLiteral("OUTPUT"), QStringLiteral("<REJECTED>")}, {QStringLiteral("REQUESTOR"), QStringLiteral("SUPPLIER")}))
            << QStringList{QStringLiteral("zone=A | ") + kSquare, QStringLiteral("zone=B | POINT (50 50)")}
            << QStringList{QStringLiteral("s=1 | POINT (5 5)"), QStringLiteral("s=2 | POINT (10 5)"), QStringLiteral("s=3 | POINT (20 5)")}
            << QStringLiteral("# OUTPUT\nzone=A _relationships{0}.predicates=Contains _relationships{0}.s=1 _relationships{1}.predicates=Touches "
                              "_relationships{1}.s=2 _related_suppliers=2 | POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\n"
                              "zone=B _related_suppliers=0 | POINT (50 50)\n# REJECTED\n");
        // Point 1 lies in both areas: it counts 2 but takes the zone of the first, A. Point 3 lies
        // in none and gets no zone at all. Seen from the areas, A holds points 1 and 2, and B
        // holds point 1. The line is rejected and not counted, although it runs through A.
        QTest::newRow("points on areas, counted both ways")
            << twoInputChain(step(QStringLiteral("PointOnAreaOverlayer"), Parameters{{QStringLiteral("ACCUMULATE_ATTRS"), QStringLiteral("zone")}},
                                  {QStringLiteral("POINT"), QStringLiteral("AREA"), QStringLiteral("<REJECTED>")},
                                  {QStringLiteral("POINT"), QStringLiteral("AREA")}))
            << QStringList{QStringLiteral("id=1 | POINT (5 5)"), QStringLiteral("id=2 | POINT (1 1)"), QStringLiteral("id=3 | POINT (50 50)"),
                           QStringLiteral("id=4 | LINESTRING (0 0, 1 1)")}
            << QStringList{QStringLiteral("zone=A | ") + kSquare, QStringLiteral("zone=B | POLYGON ((4 4, 20 4, 20 20, 4 20, 4 4))")}
            << QStringLiteral("# POINT\nid=1 zone=A _overlaps=2 | POINT (5 5)\nid=2 zone=A _overlaps=1 | POINT (1 1)\nid=3 _overlaps=0 | POINT (50 50)\n"
                              "# AREA\nzone=A _overlaps=2 | POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\n"
                              "zone=B _overlaps=1 | POLYGON ((4 4, 20 4, 20 20, 4 20, 4 4))\n"
                              "# REJECTED\nid=4 _reason=the geometry is not a point | LINESTRING (0 0, 1 1)\n");
        // The line is cut at x = 0. Unlike in the Clipper, both pieces leave by the same output
        // and are told apart by _overlaps: 0 for the piece outside, 1 and the zone for the one
        // inside.
        QTest::newRow("lines cut by areas, each piece with its area's attributes")
            << twoInputChain(step(QStringLiteral("LineOnAreaOverlayer"), Parameters{{QStringLiteral("ACCUMULATE_ATTRS"), QStringLiteral("zone")}},
                                  {QStringLiteral("LINE"), QStringLiteral("AREA"), QStringLiteral("<REJECTED>")},
                                  {QStringLiteral("LINE"), QStringLiteral("AREA")}))
            << QStringList{QStringLiteral("id=1 | LINESTRING (-5 5, 5 5)")}
            << QStringList{QStringLiteral("zone=A | ") + kSquare}
            << QStringLiteral("# LINE\nid=1 _overlaps=0 | LINESTRING (-5 5, 0 5)\nid=1 _overlaps=1 zone=A | LINESTRING (0 5, 5 5)\n"
                              "# AREA\nzone=A _overlaps=1 | POLYGON ((0 0, 10 0, 10 10, 0 10, 0 0))\n# REJECTED\n");
        // The candidates lie 4, 3 and 6 away, so the last is beyond the limit of 5. The list is
        // ordered by distance, not by arrival, and the nearest also gives its attributes to the
        // feature itself. The second base has nothing within 5 and is written unchanged to
        // UNMATCHED.
        QTest::newRow("nearest neighbours within a distance")
            << twoInputChain(step(QStringLiteral("NeighborFinder"),
                                  Parameters{{QStringLiteral("MAX_DISTANCE"), QStringLiteral("5")}, {QStringLiteral("NUMBER_OF_NEIGHBORS"), QStringLiteral("2")}},
                                  {QStringLiteral("MATCHED"), QStringLiteral("UNMATCHED")}, {QStringLiteral("BASE"), QStringLiteral("CANDIDATE")}))
            << QStringList{QStringLiteral("id=1 | POINT (0 0)"), QStringLiteral("id=2 | POINT (100 100)")}
            << QStringList{QStringLiteral("c=far | POINT (4 0)"), QStringLiteral("c=near | POINT (0 3)"), QStringLiteral("c=out | POINT (6 0)")}
            << QStringLiteral("# MATCHED\nid=1 c=near _distance=3 _neighbors{0}._distance=3 _neighbors{0}.c=near _neighbors{1}._distance=4 "
                              "_neighbors{1}.c=far | POINT (0 0)\n# UNMATCHED\nid=2 | POINT (100 100)\n");
        QTest::newRow("matching geometry, within a tolerance")
            << overlayChain(step(QStringLiteral("GeometryMatcher"), Parameters{{QStringLiteral("TOLERANCE"), QStringLiteral("0.1")}},
                                 {QStringLiteral("MATCHED"), QStringLiteral("SINGLE_MATCHED"), QStringLiteral("NOT_MATCHED")}))
            << QStringList{QStringLiteral("id=1 | POINT (0 0)"), QStringLiteral("id=2 | POINT (5 5)"), QStringLiteral("id=3 | POINT (0.05 0)"),
                           QStringLiteral("id=4 | POINT (0 0)"), QStringLiteral("id=5 | LINESTRING (0 0, 1 1)"), QStringLiteral("id=6 | LINESTRING (1 1, 0 0)")}
            << QStringList{}
            << QStringLiteral("# MATCHED\nid=1 _match_id=0 _match_count=2 | POINT (0 0)\nid=3 _match_id=0 _match_count=2 | POINT (0.05 0)\n"
                              "id=4 _match_id=0 _match_count=2 | POINT (0 0)\n# SINGLE_MATCHED\nid=5 _match_id=1 _match_count=1 | LINESTRING (0 0, 1 1)\n"
                              "id=6 _match_id=1 _match_count=1 | LINESTRING (1 1, 0 0)\n# NOT_MATCHED\nid=2 | POINT (5 5)\n");
        QTest::newRow("line ends snapped onto the ends before them")
            << overlayChain(step(QStringLiteral("Snapper"),
                                 Parameters{{QStringLiteral("SNAPPING_TYPE"), QStringLiteral("End_Point")}, {QStringLiteral("TOLERANCE"), QStringLiteral("0.5")}},
                                 {QStringLiteral("SNAPPED"), QStringLiteral("UNTOUCHED")}))
            << QStringList{QStringLiteral("id=1 | LINESTRING (0 0, 10 0)"), QStringLiteral("id=2 | LINESTRING (10.3 0.2, 10.2 5, 20 0)"),
                           QStringLiteral("id=3 | LINESTRING (30 0, 40 0)")}
            << QStringList{}
            << QStringLiteral("# SNAPPED\nid=2 | LINESTRING (10 0, 10.2 5, 20 0)\n# UNTOUCHED\nid=1 | LINESTRING (0 0, 10 0)\nid=3 | LINESTRING (30 0, 40 0)\n");
        // Across kinds: a point onto an earlier line's end, a line's end onto an earlier point (End_Point),
        // an area's vertex onto an earlier point (Vertex); an area's vertex is no end point.
        const QStringList kinds{QStringLiteral("id=1 | POINT (50 50)"), QStringLiteral("id=2 | LINESTRING (0 0, 10 0)"),
                                QStringLiteral("id=3 | POINT (10.036 0)"), QStringLiteral("id=4 | POINT (20 0)"),
                                QStringLiteral("id=5 | LINESTRING (20.06 0, 30 5)"), QStringLiteral("id=6 | POLYGON ((50.036 50, 55 50, 55 55, 50.036 50))")};
        // The features before the area behave alike in both modes: 0.036 and 0.06 are within the
        // tolerance of 0.1. Area 6 alone changes outputs, so its line is filled in under one
        // heading or the other. In Vertex mode its first and last vertex move together, which
        // keeps the ring closed.
        for (const QString& mode : {QStringLiteral("End_Point"), QStringLiteral("Vertex")})
            QTest::addRow("%s snaps across kinds", qPrintable(mode))
                << overlayChain(step(QStringLiteral("Snapper"),
                                     Parameters{{QStringLiteral("SNAPPING_TYPE"), mode}, {QStringLiteral("TOLERANCE"), QStringLiteral("0.1")}},
                                     {QStringLiteral("SNAPPED"), QStringLiteral("UNTOUCHED")}))
                << kinds << QStringList{}
                << QStringLiteral("# SNAPPED\nid=3 | POINT (10 0)\nid=5 | LINESTRING (20 0, 30 5)\n%1# UNTOUCHED\n"
                                  "id=1 | POINT (50 50)\nid=2 | LINESTRING (0 0, 10 0)\nid=4 | POINT (20 0)\n%2")
                       .arg(mode == QLatin1String("Vertex") ? QStringLiteral("id=6 | POLYGON ((50 50, 55 50, 55 55, 50 50))\n") : QString(),
                            mode == QLatin1String("Vertex") ? QString() : QStringLiteral("id=6 | POLYGON ((50.036 50, 55 50, 55 55, 50.036 50))\n"));
        QTest::newRow("vertices snapped onto the segments before them")
            << overlayChain(step(QStringLiteral("Snapper"),
                                 Parameters{{QStringLiteral("SNAPPING_TYPE"), QStringLiteral("Segment")}, {QStringLiteral("TOLERANCE"), QStringLiteral("0.5")}},
                                 {QStringLiteral("SNAPPED"), QStringLiteral("UNTOUCHED")}))
            << QStringList{QStringLiteral("id=1 | LINESTRING (0 0, 10 0)"), QStringLiteral("id=2 | LINESTRING (5 0.25, 5 8)")}
            << QStringList{}
            << QStringLiteral("# SNAPPED\nid=2 | LINESTRING (5 0, 5 8)\n# UNTOUCHED\nid=1 | LINESTRING (0 0, 10 0)\n");
    }

    // GEOS cannot merge a bow-tie with another clipper: the bow-tie is rejected with GEOS's reasons and
    // the valid square still clips. The expected pieces are GEOS's own cuts by the square.
    void anInvalidClipperIsRejectedAndTheOthersClip()
    {
        // The ring crosses itself at (5 5), which makes the polygon invalid. The square lies far
        // from it, so a candidate can meet one of the two but not both.
        const QByteArray bowTie = "POLYGON ((0 0, 10 10, 10 0, 0 10, 0 0))";
        const QByteArray square = "POLYGON ((100 100, 200 100, 200 200, 100 200, 100 100))";
        // The first three meet the square: one lies wholly inside, two are cut by its edge. The
        // point (8 5) is in the right half of the bow-tie and would turn up in INSIDE if that
        // clipper were used after all.
        const QList<QByteArray> candidates{"POINT (150 150)", "LINESTRING (50 150, 150 150)",
                                           "POLYGON ((150 150, 250 150, 250 250, 150 250, 150 150))", "POINT (8 5)"};
        QString error;
        const auto read = [&error](const QByteArray& wkt) { return ZYVGeos::read(wkt, &error); };
        const ZYVGeos::Geometry bow = read(bowTie);
        const ZYVGeos::Geometry clip = read(square);
        std::vector<ZYVGeos::Geometry> both;
        // The collection takes over the parts moved into it, so it is given copies: the bow-tie is
        // needed again for its reason and the square for the cuts.
        both.push_back(ZYVGeos::clone(bow.get()));
        both.push_back(ZYVGeos::clone(clip.get()));
        const ZYVGeos::Geometry all = ZYVGeos::collect(GEOS_GEOMETRYCOLLECTION, std::move(both));
        QString unionError;
        // The test rests on this union failing. If GEOS managed it there would be nothing to
        // reject, and the test stops here. The message is kept because the rejection has to quote
        // it.
        QVERIFY(!ZYVGeos::take(GEOSUnaryUnion_r(ZYVGeos::handle(), all.get()), &unionError));
        char* invalid = GEOSisValidReason_r(ZYVGeos::handle(), bow.get());
        // GEOS allocated the text, so it is copied before the memory goes back to GEOS.
        const QString reason = QString::fromUtf8(invalid);
        GEOSFree_r(ZYVGeos::handle(), invalid);

        QString inside;
        QString outside;
        int id = 0;
        for (const QByteArray& wkt : candidates) {
            ++id;
            const ZYVGeos::Geometry g = read(wkt);
            // The cuts are made with the square alone, as the engine is expected to do once the
            // bow-tie is out.
            const ZYVGeos::Geometry in(GEOSIntersection_r(ZYVGeos::handle(), g.get(), clip.get()));
            const ZYVGeos::Geometry out(GEOSDifference_r(ZYVGeos::handle(), g.get(), clip.get()));
            // An empty piece gets no line: a point inside the square has an empty difference and
            // is listed under INSIDE alone, while the crossing line has a part in both.
            if (GEOSisEmpty_r(ZYVGeos::handle(), out.get()) != 1)
                outside += QStringLiteral("id=%1 | %2\n").arg(id).arg(QString::fromUtf8(ZYVGeos::write(out.get())));
            if (GEOSisEmpty_r(ZYVGeos::handle(), in.get()) != 1)
                inside += QStringLiteral("id=%1 | %2\n").arg(id).arg(QString::fromUtf8(ZYVGeos::write(in.get())));
        }
        QStringList others;
        // Numbering starts over in the same order, so that the ids given to the engine are those
        // in the expected texts.
        id = 0;
        for (const QByteArray& wkt : candidates)
            others.append(QStringLiteral("id=%1 | %2").arg(++id).arg(QString::fromUtf8(wkt)));
        const Chain chain = twoInputChain(step(QStringLiteral("Clipper"), {},
                                               {QStringLiteral("INSIDE"), QStringLiteral("OUTSIDE"), QStringLiteral("<REJECTED>")},
                                               {QStringLiteral("CLIPPER"), QStringLiteral("CANDIDATE")}));
        // The candidates have to be on disk before the run starts, as checkChain is handed the
        // clippers only.
        writeFile(QDir(folder()).filePath(chain.secondSource), kdqOf(chain.secondFeatureType, others));
        checkChain(folder(), chain,
                   kdqOf(QStringLiteral("shapes"), {QStringLiteral("zone=bow | ") + QString::fromUtf8(bowTie), QStringLiteral("zone=sq | ") + QString::fromUtf8(square)}),
                   QStringLiteral("# INSIDE\n") + inside + QStringLiteral("# OUTSIDE\n") + outside
                       + QStringLiteral("# REJECTED\nzone=bow _reason=the clipper cannot be used: %1 (%2) | %3\n")
                             .arg(reason, unionError, QString::fromUtf8(bowTie)),
                   true);
        // Every candidate inside the square reached INSIDE, and the one in the bow-tie OUTSIDE.
        QCOMPARE(inside.count(QLatin1Char('\n')), 3);
        QVERIFY(outside.contains(QStringLiteral("id=4 | POINT (8 5)")));
    }

    // Each feature snaps onto all those before it, however many: 300 lines along a row, in a shuffled
    // order, each starting a little off the end of its neighbour, are joined end to end. The expected
    // ends are worked out pair by pair: an end moves onto the nearest end of an earlier line (as moved).
    void snapsOntoEveryFeatureBefore()
    {
        QStringList lines;
        std::vector<std::array<QPointF, 2>> ends;
        for (int i = 0; i < 300; ++i) {
            const int x = (i * 37) % 300;
            // A line ends at (2x+2, 0) and the next place starts at (2x+2, 0.05), a gap of 0.05.
            // The two ends of one line are 2 apart, so no end has a second candidate within reach.
            lines.append(QStringLiteral("id=%1 | LINESTRING (%2 0.05, %3 0)").arg(i).arg(2 * x).arg(2 * x + 2));
            ends.push_back({QPointF(2 * x, 0.05), QPointF(2 * x + 2, 0)});
        }
        QString expectedSnapped;
        QString expectedUntouched;
        for (size_t i = 0; i < ends.size(); ++i) {
            bool moved = false;
            for (QPointF& p : ends[i]) {
                // The search starts from the tolerance, so a distance of exactly that much still
                // counts. It must be the same number as the TOLERANCE given to the step below.
                double best = 0.1;
                std::optional<QPointF> to;
                // Stopping before i leaves out the line itself and those after it. A distance of 0
                // is passed over, since an end already in place is not a move and must not put its
                // line under SNAPPED.
                for (size_t k = 0; k < i; ++k)
                    for (const QPointF& q : ends[k])
                        if (const double d = std::hypot(q.x() - p.x(), q.y() - p.y()); d <= best && d > 0)
                            best = d, to = q;
                if (to)
                    p = *to, moved = true;
            }
            (moved ? expectedSnapped : expectedUntouched) += QStringLiteral("id=%1 | LINESTRING (%2 %3, %4 %5)\n")
                                                                 .arg(i)
                                                                 .arg(ends[i][0].x())
                                                                 .arg(ends[i][0].y())
                                                                 .arg(ends[i][1].x())
                                                                 .arg(ends[i][1].y());
        }
        // Guards against an expected text in which hardly anything snaps. The row has 299 joints
        // and the later line moves at each; with two ends to a line, at least 150 lines have
        // moved.
        QVERIFY2(expectedSnapped.count(QLatin1Char('\n')) > 100, qPrintable(expectedSnapped));
        Chain chain = overlayChain(step(QStringLiteral("Snapper"),
                                        Parameters{{QStringLiteral("SNAPPING_TYPE"), QStringLiteral("End_Point")},
                                                   {QStringLiteral("TOLERANCE"), QStringLiteral("0.1")}},
                                        {QStringLiteral("SNAPPED"), QStringLiteral("UNTOUCHED")}));
        QString log;
        const QString written = kdqSummary(runChain(folder(), chain, kdqOf(QStringLiteral("shapes"), lines), &log));
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        // Within each output the lines keep the order of the input, not that of the row.
        QCOMPARE(written, QStringLiteral("# SNAPPED\n") + expectedSnapped + QStringLiteral("# UNTOUCHED\n") + expectedUntouched);
    }

    void largeGroupsMergeInStrips()
    {
        // 1,500 unit squares side by side: more than one strip's worth, one area in the end.
        QStringList squares;
        // The squares fill a grid 50 wide and 1500 / 50 = 30 high, row by row: the first has its
        // lower corner at (0 0), the last at (49 29).
        for (int i = 0; i < 1500; ++i) {
            const int x = i % 50;
            const int y = i / 50;
            // The places %1 to %4 are used more than once, so four numbers give all five positions
            // of the closed ring.
            squares.append(QStringLiteral("g=a | POLYGON ((%1 %2, %3 %2, %3 %4, %1 %4, %1 %2))").arg(x).arg(y).arg(x + 1).arg(y + 1));
        }
        Chain chain = overlayChain(step(QStringLiteral("Dissolver"), Parameters{{QStringLiteral("GROUP_BY"), QStringLiteral("g")}},
                                        {QStringLiteral("AREA"), QStringLiteral("<REJECTED>")}));
        // The outline keeps many vertices along its sides, so the result is judged by its area and
        // bounds, worked out by two further steps, instead of by the text of its ring.
        chain.steps.append(step(QStringLiteral("AreaCalculator"), {}, {QStringLiteral("OUTPUT")}));
        chain.steps.append(step(QStringLiteral("BoundsExtractor"), {}, {QStringLiteral("OUTPUT")}));
        // Undoes what overlayChain asked for: here the result of the last step is wanted by
        // itself, without headings, and so it needs a destination of its own.
        chain.everyOutput = false;
        chain.destination = QStringLiteral("out/result.kdq");
        QString log;
        const QByteArray written = runChain(folder(), chain, kdqOf(QStringLiteral("shapes"), squares), &log);
        QVERIFY2(log.startsWith(QStringLiteral("exit 0\n")), qPrintable(log));
        const QStringList lines = kdqSummary(written).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        // One feature, an area of 50 * 30 = 1500 and bounds that match the grid leave no room for
        // a gap or a lost strip: a missing square would lower the area. The text after the bar
        // must start as a POLYGON, so a multipolygon of unmerged strips fails too.
        QVERIFY2(lines.first().startsWith(QStringLiteral("g=a _area=1500 _xmin=0 _ymin=0 _xmax=50 _ymax=30 | POLYGON ((")),
                 qPrintable(lines.first()));
    }

    void rules()
    {
        QFETCH(Chain, chain);
        QFETCH(QStringList, input);
        QFETCH(QStringList, others);
        QFETCH(QString, expected);
        // Chains with one input have a negative secondStep and no second store to write.
        if (chain.secondStep >= 0)
            writeFile(QDir(folder()).filePath(chain.secondSource), kdqOf(chain.secondFeatureType, others));
        checkChain(folder(), chain, kdqOf(QStringLiteral("shapes"), input), expected, true);
    }
};

ZYV_TEST_MAIN(TestOverlayRules)
#include "tst_overlayrules.moc"
