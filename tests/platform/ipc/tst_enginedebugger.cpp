/*
 * Exercises the breakpoint logic of ZYVEngineDebugger through its static functions, so no editor
 * has to be running. Two table-driven tests feed clause texts to hitCountHolds and
 * testClauseHolds, with each _data function supplying the rows its partner fetches by column name.
 * The other two tests check that a serialized feature survives parsing by ZYVDatasetIO, and that
 * create gives nothing when no editor can be reached.
 */
#include "zyvtest.h"

#include "engine/zyvdatasetio.h"
#include "ipc/zyvenginedebugger.h"

// The engine's breakpoint conditions: the hit-count clause and the test clause.
class TestEngineDebugger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hitCountClause_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<int>("hits");
        QTest::addColumn<bool>("holds");
        QTest::newRow("none: always") << QString() << 1 << true;
        QTest::newRow("equal, hit") << QStringLiteral("HITCOUNT == 3") << 3 << true;
        QTest::newRow("equal, missed") << QStringLiteral("HITCOUNT == 3") << 4 << false;
        QTest::newRow("less than") << QStringLiteral("HITCOUNT < 3") << 2 << true;
        QTest::newRow("less than, at the bound") << QStringLiteral("HITCOUNT < 3") << 3 << false;
        // This row and the next pin the bound as strict: with a limit of 10, hit 10 does not count
        // and hit 11 does.
        QTest::newRow("greater than 10 at the 10th") << QStringLiteral("HITCOUNT > 10") << 10 << false;
        QTest::newRow("greater than 10 at the 11th") << QStringLiteral("HITCOUNT > 10") << 11 << true;
        // MOF asks for a remainder of zero: 6 divides by 3 evenly, while 7 leaves 1.
        QTest::newRow("multiple of 3") << QStringLiteral("HITCOUNT MOF 3") << 6 << true;
        QTest::newRow("not a multiple of 3") << QStringLiteral("HITCOUNT MOF 3") << 7 << false;
        // An integer remainder by zero is undefined in C++, so a zero divisor has to be settled as
        // false before any division.
        QTest::newRow("multiple of 0 never") << QStringLiteral("HITCOUNT MOF 0") << 7 << false;
        QTest::newRow("word alone: always") << QStringLiteral("HITCOUNT") << 7 << true;
        QTest::newRow("empty number (the widget's empty field): always") << QStringLiteral("HITCOUNT > ") << 1 << true;
    }

    void hitCountClause()
    {
        QFETCH(QString, clause);
        QFETCH(int, hits);
        QFETCH(bool, holds);
        QCOMPARE(ZYVEngineDebugger::hitCountHolds(clause, hits), holds);
    }

    void testClause_data()
    {
        QTest::addColumn<QString>("clause");
        QTest::addColumn<QString>("boolOp");
        QTest::addColumn<bool>("holds");
        QTest::newRow("No: always") << QStringLiteral("No") << QString() << true;
        // The expected results rest on the feature built in testClause: kind is road, lanes is 4,
        // name is "Mill Lane".
        QTest::newRow("attribute equals") << QStringLiteral("TEST @Value(kind) = road") << QString() << true;
        QTest::newRow("attribute differs") << QStringLiteral("TEST @Value(kind) = lake") << QString() << false;
        QTest::newRow("number compare") << QStringLiteral("TEST @Value(lanes) > 2") << QString() << true;
        // The clause carries its space as <space>, so it matches "Mill Lane" only once decoded.
        QTest::newRow("encoded word") << QStringLiteral("TEST @Value(name) = Mill<space>Lane") << QString() << true;
        // Decoding <at>, <openparen> and <closeparen> gives @Value(kind), which must then evaluate
        // to road.
        QTest::newRow("wrapped by the editor")
            << QStringLiteral("TEST @EvaluateExpression(FDIV,STRING_ENCODED,<at>Value<openparen>kind<closeparen>,BREAKPOINT_bp) = road")
            << QString() << true;
        // One test per line: kind = lake fails and lanes = 4 passes, so joining by or holds, while
        // AND in the next row does not.
        QTest::newRow("or by default") << QStringLiteral("TEST @Value(kind) = lake\nTEST @Value(lanes) = 4") << QString() << true;
        QTest::newRow("and") << QStringLiteral("TEST @Value(kind) = lake\nTEST @Value(lanes) = 4") << QStringLiteral("AND")
                             << false;
    }

    void testClause()
    {
        QFETCH(QString, clause);
        QFETCH(QString, boolOp);
        QFETCH(bool, holds);
        ZYVFeature feature;
        feature.set(QStringLiteral("kind"), QStringLiteral("road"));
        feature.set(QStringLiteral("lanes"), QStringLiteral("4"));
        feature.set(QStringLiteral("name"), QStringLiteral("Mill Lane"));
        QHash<QString, QString> settings{{QStringLiteral("TEST_CLAUSE"), clause}};
        // An empty column leaves the key out altogether, so those rows exercise the default
        // operator.
        if (!boolOp.isEmpty())
            settings.insert(QStringLiteral("BOOL_OP"), boolOp);
        QCOMPARE(ZYVEngineDebugger::testClauseHolds(settings, feature), holds);
    }

    // The serialized feature reads back as the same feature.
    void serializedFeatureRoundTrips()
    {
        ZYVFeature feature;
        feature.featureType = QStringLiteral("roads");
        feature.set(QStringLiteral("id"), QStringLiteral("7"));
        feature.geometry = "LINESTRING (0 0, 1 1)";
        // The type compared below is "roads", so it has to come from the serialized text and not
        // from the "f" passed here.
        const ZYVFeatureList back = ZYVDatasetIO::parseKdq(ZYVEngineDebugger::serialize(feature), QStringLiteral("f"));
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().featureType, feature.featureType);
        QCOMPARE(back.first().value(QStringLiteral("id")), QStringLiteral("7"));
        QCOMPARE(back.first().geometry, feature.geometry);
    }

    // Without an editor listening there is no debugger: the run goes on without breakpoints.
    void noEditorNoDebugger()
    {
        QVERIFY(!ZYVEngineDebugger::create(1, QByteArray(32, 'a'), {}, {}));
    }
};

ZYV_TEST_MAIN(TestEngineDebugger)
#include "tst_enginedebugger.moc"
