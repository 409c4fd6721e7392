/*
 * Runs UpgradeProperties::ParameterMapping::rewriteRows over a table of cases. Each case gives a
 * comma-separated value, the number of fields that make one row, a form in which %1 and %2 stand
 * for a row's fields, and the text expected back.
 */
#include "zyvtest.h"

#include "xformdef/upgradeproperties.h"

// A list value carried to a newer form row by row, as an upgrade mapping's rows say.
class TestUpgradeRows : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowsRewritten_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("expected");
        QTest::newRow("pairs to triples") << "park_name,name,id,park_id" << 2 << "%1,RENAME,%2"
                                          << "park_name,RENAME,name,id,RENAME,park_id";
        QTest::newRow("encoded fields stay as stored") << "label,a<comma>b" << 2 << "%1,SET_TO,%2" << "label,SET_TO,a<comma>b";
        // Three fields in rows of two leave c alone in the second row, so %2 is replaced by
        // nothing and the result ends in a comma.
        QTest::newRow("a last row short of fields takes them empty") << "a,b,c" << 2 << "%1,RENAME,%2"
                                                                     << "a,RENAME,b,c,RENAME,";
        QTest::newRow("fields reordered and repeated") << "x,1" << 2 << "%2-%1-%2" << "1-x-1";
        QTest::newRow("a percent sign that names no field") << "a" << 1 << "%1%" << "a%";
        // Taken as one row of empty fields, the value would give ",RENAME," instead.
        QTest::newRow("empty stays empty") << "" << 2 << "%1,RENAME,%2" << "";
    }

    void rowsRewritten()
    {
        QFETCH(QString, value);
        QFETCH(int, fields);
        QFETCH(QString, form);
        QFETCH(QString, expected);
        using ui::xform::def::UpgradeProperties;
        QCOMPARE(UpgradeProperties::ParameterMapping::rewriteRows(value, UpgradeProperties::Rows{fields, form}), expected);
    }
};

ZYV_TEST_MAIN(TestUpgradeRows)
#include "tst_upgraderows.moc"
