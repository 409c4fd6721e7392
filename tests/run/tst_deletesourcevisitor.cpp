/*
 * Runs DeleteSourceVisitor over geometries through accept() and checks the status that comes back,
 * 0 when nothing failed. Small raster and point cloud classes log the calls they get and return
 * preset results, and an aggregate nests them, so the order of visits and the handling of failures
 * can both be compared. The engine's own WKT geometries go through the same call. The last test
 * drives the breakpoint inspector against a session and follows the number of live features until
 * the panel has gone.
 */
#include "zyvtest.h"

#include "engine/zyvsession.h"
#include "engine/zyvwktgeometry.h"
#include "run/deletesourcevisitor.h"
#include "run/qzyvbreakpointinsp.h"

namespace {

// A raster whose bands record the order they were told to delete their source, with set results.
class RecordingRaster final : public zyv::v1_1::IRaster
{
public:
    // Holds a reference to the raster that owns it, so all its bands write to one call list and
    // the raster must stay at its address while they live.
    class Band final : public zyv::v1_1::IRasterBand
    {
    public:
        Band(RecordingRaster& raster, int index, int result) : raster_(raster), index_(index), result_(result) { }
        int deleteSource(bool deleteFiles) override
        {
            // A call without the delete-files flag is logged as -1, so comparing the list with 0,
            // 1, 2 checks the flag as well as the order.
            raster_.calls.append(deleteFiles ? index_ : -1);
            return result_;
        }

    private:
        RecordingRaster& raster_;
        int index_;
        int result_;
    };

    explicit RecordingRaster(const QList<int>& results)
    {
        for (int i = 0; i < results.size(); ++i)
            bands_.push_back(std::make_unique<Band>(*this, i, results.at(i)));
    }
    int bandCount() const override { return int(bands_.size()); }
    zyv::v1_1::IRasterBand* band(int index) override { return bands_.at(size_t(index)).get(); }

    QList<int> calls;

private:
    std::vector<std::unique_ptr<Band>> bands_;
};

class RecordingPointCloud final : public zyv::v1_1::IPointCloud
{
public:
    explicit RecordingPointCloud(bool succeeds) : succeeds_(succeeds) { }
    bool deleteSource() override
    {
        ++calls;
        return succeeds_;
    }
    int calls = 0;

private:
    bool succeeds_;
};

// An aggregate of the geometries given.
class Aggregate final : public zyv::v1_1::IGeometry
{
public:
    Kind kind() const override { return Kind::Aggregate; }
    int partCount() const override { return int(parts.size()); }
    IGeometry* part(int index) override { return parts.at(size_t(index)).get(); }
    std::vector<std::unique_ptr<IGeometry>> parts;
};

// Two lines of JSON: the first names the feature type and its attributes, the second holds one
// feature. The id is declared int64 but written as the text "12", which is also how the inspector
// test reads it back.
const QByteArray kPausedRoad = "{\"featureType\":\"roads\",\"attributes\":[{\"name\":\"id\",\"type\":\"int64\"}],\"geometry\":\"polygon\"}\n"
                               "{\"attributes\":{\"id\":\"12\"},\"geometry\":\"GEOMETRYCOLLECTION (POINT (1 2), POLYGON ((0 0, 1 0, 1 1, 0 0)))\"}\n";

} // namespace

class TestDeleteSourceVisitor : public QObject
{
    Q_OBJECT

private slots:
    void version() { QCOMPARE(DeleteSourceVisitor().getVersion(), 10); }

    // Every band is told, in order, with its files; the last non-zero result is the answer.
    void rasterBands_data()
    {
        QTest::addColumn<QList<int>>("results");
        QTest::addColumn<int>("status");
        QTest::newRow("no bands") << QList<int>() << 0;
        QTest::newRow("all succeed") << QList<int>{0, 0, 0} << 0;
        QTest::newRow("one fails") << QList<int>{0, 4, 0} << 4;
        // The 3 of the first band is not reset by the 0 and gives way to the 5; in the row above,
        // the trailing 0 likewise leaves the 4 in place.
        QTest::newRow("the last failure counts") << QList<int>{3, 0, 5} << 5;
    }
    void rasterBands()
    {
        QFETCH(QList<int>, results);
        QFETCH(int, status);
        RecordingRaster raster(results);
        DeleteSourceVisitor visitor;
        QCOMPARE(raster.accept(visitor), status);
        // The expected order covers every index, so the bands after a failing one must have been
        // called too; with {0, 4, 0} that is 0, 1, 2.
        QList<int> order;
        for (int i = 0; i < results.size(); ++i)
            order.append(i);
        QCOMPARE(raster.calls, order);
    }

    // The bool of a point cloud becomes a status: true gives 0, false gives 1.
    void pointCloud()
    {
        DeleteSourceVisitor visitor;
        RecordingPointCloud deleted(true);
        QCOMPARE(deleted.accept(visitor), 0);
        RecordingPointCloud kept(false);
        QCOMPARE(kept.accept(visitor), 1);
        QCOMPARE(deleted.calls + kept.calls, 2);
    }

    // Every part of an aggregate is visited, nested ones too, even after a part failed.
    void aggregateVisitsEveryPart()
    {
        Aggregate outer;
        // The raw pointers are kept only to read the call logs; outer owns the objects once they
        // are added and deletes them at the end. The failing part goes first, so what follows is
        // visited after a failure.
        auto* failing = new RecordingPointCloud(false);
        outer.parts.emplace_back(failing);
        auto* inner = new Aggregate;
        auto* raster = new RecordingRaster({0, 0});
        inner->parts.emplace_back(raster);
        inner->parts.emplace_back(std::make_unique<ZYVWktGeometry>(QStringLiteral("POINT (1 2)")));
        outer.parts.emplace_back(inner);
        DeleteSourceVisitor visitor;
        // The 1 of the first part survives the 0 of the nested aggregate.
        QCOMPARE(outer.accept(visitor), 1);
        QCOMPARE(failing->calls, 1);
        QCOMPARE(raster->calls, QList<int>({0, 1}));
    }

    // Our engine's geometries have nothing to delete: every kind answers 0 and keeps its text.
    void ourGeometriesAnswerZero_data()
    {
        QTest::addColumn<QString>("wkt");
        for (const char* wkt : {"POINT (1 2)", "MULTIPOINT ((1 2))", "LINESTRING (0 0, 1 1)", "CIRCULARSTRING (0 0, 1 1, 2 0)",
                                "COMPOUNDCURVE ((0 0, 1 1))", "MULTILINESTRING ((0 0, 1 1))", "POLYGON ((0 0, 1 0, 1 1, 0 0))",
                                "POLYGON ((0 0, 9 0, 9 9, 0 0), (1 1, 2 1, 2 2, 1 1))", "MULTIPOLYGON (((0 0, 1 0, 1 1, 0 0)))",
                                "TRIANGLE ((0 0, 1 0, 0 1, 0 0))", "TIN (((0 0 0, 1 0 0, 0 1 0, 0 0 0)))",
                                "MULTISURFACE (((0 0, 1 0, 1 1, 0 0)))", "GEOMETRYCOLLECTION (POINT (1 2), LINESTRING (0 0, 1 1))", ""})
            QTest::newRow(*wkt ? wkt : "null") << QString::fromLatin1(wkt);
    }
    void ourGeometriesAnswerZero()
    {
        QFETCH(QString, wkt);
        ZYVWktGeometry geometry(wkt);
        DeleteSourceVisitor visitor;
        QCOMPARE(geometry.accept(visitor), 0);
        QCOMPARE(geometry.wkt(), wkt);
    }

    // The inspector's feature is made by the session, once, and destroyed through it with the panel; a
    // coordinate system with parameters is defined in the session; with a sidecar the geometry is visited
    // and given back whole.
    void inspectorUsesTheSessionsFeature()
    {
        // The session stands outside the inner block because the inspector was given a pointer to
        // it and the last count is read after the inspector has gone.
        zyv::v1_1::ZYVSession session(QStringLiteral("tst_deletesourcevisitor"), {true});
        {
            QZYVBreakpointInspector inspector(&session, nullptr);
            QCOMPARE(session.liveFeatureCount(), 0);
            inspector.setData(QString::fromUtf8(kPausedRoad), QStringLiteral("paused_feature"), QStringLiteral("LOCAL_M"),
                              {QStringLiteral("UNIT"), QStringLiteral("METER")});
            QCOMPARE(session.liveFeatureCount(), 1);
            QVERIFY(inspector.displayedFeature());
            QCOMPARE(inspector.displayedFeature()->attributeValue(QStringLiteral("id")), QStringLiteral("12"));
            QCOMPARE(inspector.displayedFeature()->geometry(),
                     QStringLiteral("GEOMETRYCOLLECTION (POINT (1 2), POLYGON ((0 0, 1 0, 1 1, 0 0)))"));
            QCOMPARE(inspector.displayedFeature()->coordSys(), QStringLiteral("LOCAL_M"));
            QVERIFY(session.coordSysManager().isDefined(QStringLiteral("LOCAL_M")));

            // The next pause reuses the feature; a name without parameters defines nothing.
            inspector.setData(QString::fromUtf8(kPausedRoad), QString(), QStringLiteral("LL84"), {});
            // A feature made anew for the second pause would bring this to 2.
            QCOMPARE(session.liveFeatureCount(), 1);
            QCOMPARE(inspector.displayedFeature()->coordSys(), QStringLiteral("LL84"));
            // The feature carries the name, yet the session has no definition for it, as the
            // parameter list was empty.
            QVERIFY(!session.coordSysManager().isDefined(QStringLiteral("LL84")));
        }
        QCOMPARE(session.liveFeatureCount(), 0);
    }
};

ZYV_TEST_MAIN(TestDeleteSourceVisitor)
#include "tst_deletesourcevisitor.moc"
