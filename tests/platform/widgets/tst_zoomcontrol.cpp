/*
 * Checks how the zoom control steps from one level to the next and how it holds and announces its
 * value. nextLevel() is static, so the data rows test it without a control. The last test uses a
 * real control and is one running sequence: its expected values and signal counts depend on the
 * steps before them.
 */
#include "zyvtest.h"

#include "widgets/tlzoomcontrol.h"

#include <QSignalSpy>
#include <QToolButton>

class TestZoomControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stepsByTensBelowAHundredAndQuartersAbove_data();
    void stepsByTensBelowAHundredAndQuartersAbove();
    void valuesStayInRangeAndAreAnnounced();
};

void TestZoomControl::stepsByTensBelowAHundredAndQuartersAbove_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("next");
    // The stops are multiples of 10 up to 100 and multiples of 25 above it. At 100 the direction
    // decides the step: up gives 125, down gives 90.
    QTest::newRow("in from 100") << 100 << true << 125;
    QTest::newRow("in from 90") << 90 << true << 100;
    // A level between two stops goes to the nearest stop in the chosen direction, not by a full
    // step: 93 goes up to 100, not 103.
    QTest::newRow("in from between") << 93 << true << 100;
    QTest::newRow("in from 130") << 130 << true << 150;
    QTest::newRow("out from 100") << 100 << false << 90;
    QTest::newRow("out from 125") << 125 << false << 100;
    QTest::newRow("out from between") << 130 << false << 125;
    QTest::newRow("out from 15") << 15 << false << 10;
    QTest::newRow("out at the minimum") << 10 << false << 10;
    QTest::newRow("in at the maximum") << 400 << true << 400;
    QTest::newRow("in from beyond the maximum") << 1000 << true << 400;
}

void TestZoomControl::stepsByTensBelowAHundredAndQuartersAbove()
{
    QFETCH(int, level);
    QFETCH(bool, up);
    QFETCH(int, next);
    QCOMPARE(TLZoomControl::nextLevel(level, up), next);
}

void TestZoomControl::valuesStayInRangeAndAreAnnounced()
{
    TLZoomControl control;
    QCOMPARE(control.value(), 100);
    QSignalSpy changed(&control, &TLZoomControl::valueChanged);
    control.setValue(5000);
    QCOMPARE(control.value(), TLZoomControl::kMaximum);
    control.setValue(1);
    QCOMPARE(control.value(), TLZoomControl::kMinimum);
    // One signal for 100 to the maximum and one for the maximum to the minimum. The spy was
    // attached after construction, so the initial value is not counted.
    QCOMPARE(changed.count(), 2);
    // The buttons step.
    auto* in = control.findChild<QToolButton*>(QStringLiteral("ZoomInButton"));
    QVERIFY(in);
    in->click();
    // The control stood at its minimum, 10, so one step up gives 20.
    QCOMPARE(control.value(), 20);
    QCOMPARE(changed.last().first().toInt(), 20);
    // Blocked, the control says nothing (a zoom the canvas made must not come back as a request).
    control.blockSignals(true);
    control.setValue(300);
    control.blockSignals(false);
    // Two signals from setValue() and one from the click; the blocked change to 300 adds none.
    QCOMPARE(changed.count(), 3);
}

ZYV_TEST_MAIN(TestZoomControl)
#include "tst_zoomcontrol.moc"
