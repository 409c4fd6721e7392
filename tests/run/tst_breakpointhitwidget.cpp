#include "zyvtest.h"

#include "run/qzyvbreakpointhitwidget.h"
#include "widgets/qzyvcombobox.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using HitValues = QHash<QString, QString>;

// The hit-count condition of a breakpoint, read from and written back to its settings.
class TestInspectionPointHitWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void setValues_data()
    {
        QTest::addColumn<HitValues>("values");
        QTest::addColumn<bool>("conditional");
        QTest::addColumn<QString>("operatorText"); // empty: no item selected
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("hits");
        QTest::addColumn<bool>("fieldsEnabled");
        QTest::newRow("no HITCOUNT: always") << HitValues{} << false << QStringLiteral("equal to") << QString() << QStringLiteral("0") << false;
        QTest::newRow("greater than 10") << HitValues{{"HITCOUNT", "HITCOUNT > 10"}} << true << QStringLiteral("greater than")
                                         << QStringLiteral("10") << QStringLiteral("0") << true;
        QTest::newRow("multiple of 3 with hits") << HitValues{{"HITCOUNT", "HITCOUNT MOF 3"}, {"HITS", "7"}} << true
                                                 << QStringLiteral("a multiple of") << QStringLiteral("3") << QStringLiteral("7") << true;
        QTest::newRow("only spaces: absent") << HitValues{{"HITCOUNT", "   "}} << false << QStringLiteral("equal to") << QString()
                                             << QStringLiteral("0") << false;
        QTest::newRow("the word alone: conditional, nothing else") << HitValues{{"HITCOUNT", "HITCOUNT"}} << true
                                                                   << QStringLiteral("equal to") << QString() << QStringLiteral("0") << true;
        QTest::newRow("unknown operator: none selected") << HitValues{{"HITCOUNT", "HITCOUNT >= 2"}} << true << QString()
                                                         << QStringLiteral("2") << QStringLiteral("0") << true;
        QTest::newRow("operator codes are case-sensitive") << HitValues{{"HITCOUNT", "HITCOUNT mof 2"}} << true << QString()
                                                           << QStringLiteral("2") << QStringLiteral("0") << true;
    }

    void setValues()
    {
        QFETCH(HitValues, values);
        QFETCH(bool, conditional);
        QFETCH(QString, operatorText);
        QFETCH(QString, number);
        QFETCH(QString, hits);
        QFETCH(bool, fieldsEnabled);
        QZYVInspectionPointHitWidget widget;
        widget.setValues(values);
        QCOMPARE(widget.conditionalChoice()->isChecked(), conditional);
        QCOMPARE(widget.alwaysChoice()->isChecked(), !conditional);
        QCOMPARE(widget.operatorList()->currentIndex() < 0 ? QString() : widget.operatorList()->currentText(), operatorText);
        QCOMPARE(widget.numberField()->text(), number);
        QCOMPARE(widget.hitCountLabel()->text(), hits);
        QCOMPARE(widget.operatorList()->isEnabled(), fieldsEnabled);
        QCOMPARE(widget.numberField()->isEnabled(), fieldsEnabled);
    }

    void getValues_data()
    {
        QTest::addColumn<bool>("conditional");
        QTest::addColumn<int>("operatorIndex");
        QTest::addColumn<QString>("number");
        QTest::addColumn<HitValues>("expected");
        const HitValues existing{{"HITCOUNT", "HITCOUNT == 1"}};
        QTest::newRow("always keeps an existing entry") << false << 2 << QStringLiteral("5") << existing;
        QTest::newRow("conditional writes three words") << true << 3 << QStringLiteral("3") << HitValues{{"HITCOUNT", "HITCOUNT MOF 3"}};
        QTest::newRow("empty number leaves a trailing space") << true << 1 << QString() << HitValues{{"HITCOUNT", "HITCOUNT < "}};
    }

    void getValues()
    {
        QFETCH(bool, conditional);
        QFETCH(int, operatorIndex);
        QFETCH(QString, number);
        QFETCH(HitValues, expected);
        QZYVInspectionPointHitWidget widget;
        widget.conditionalChoice()->setChecked(conditional);
        widget.alwaysChoice()->setChecked(!conditional);
        widget.operatorList()->setCurrentIndex(operatorIndex);
        widget.numberField()->setText(number);
        HitValues values{{"HITCOUNT", "HITCOUNT == 1"}};
        widget.getValues(values);
        QCOMPARE(values, expected);
        widget.setHitCount(12);
        QCOMPARE(widget.hitCountLabel()->text(), QStringLiteral("12"));
    }
};

ZYV_TEST_MAIN(TestInspectionPointHitWidget)
#include "tst_breakpointhitwidget.moc"
