/*
 * Pins down how a colour of three or four integer components, an alpha and a colour space is read
 * from text, checked, compared and turned into a QColor and back. Text gives the components only,
 * so the colour space travels beside it as a number. Most checks are round trips: text to colour
 * to text, or colour to QColor to colour, with the same value expected at the end. The last test
 * does the same through QVariant, which needs the conversions registered by the settings manager
 * first.
 */
#include "zyvtest.h"

#include "uicore/colour.h"
#include "uicore/settingsmanager.h"

using IntColour = ui::core::Colour<int>;
using ui::core::ColourSettings;

class TestColour : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaultIsInvalid()
    {
        // A colour made without arguments is invalid through its components of -1, while its alpha
        // of 255 and its space are ordinary values.
        const IntColour colour;
        QVERIFY(!colour.isValid());
        QCOMPARE(colour.first(), -1);
        QCOMPARE(colour.second(), -1);
        QCOMPARE(colour.third(), -1);
        QVERIFY(!colour.hasFourth());
        QCOMPARE(colour.alpha(), 255);
        QCOMPARE(colour.colourSpace(), int(ColourSettings::kRGB));
        QVERIFY(!colour.toQColor().isValid());
        // The second template parameter defaults to void, so both spellings name one type. The
        // extra parentheses keep the macro from taking the commas inside the angle brackets as
        // separators of its own arguments.
        QVERIFY((std::is_same_v<ui::core::Colour<int, void>, IntColour>));
    }

    void fromString_data()
    {
        QTest::addColumn<QString>("text");
        // The numbers stand for the spaces as the rows of toQColorPerSpace pair them: 0 is RGB, 1
        // HSV, 2 CMYK and 3 HSL.
        QTest::addColumn<int>("space");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("canonical"); // toString(true)

        QTest::newRow("three numbers") << "213,183,148" << 0 << true << "213,183,148,255";
        QTest::newRow("with alpha") << "1,2,3,4" << 0 << true << "1,2,3,4";
        // The fourth number changes its meaning with the count. In "1,2,3,4" the 4 is the alpha;
        // here 40 is the fourth component and 50 the alpha.
        QTest::newRow("with fourth and alpha") << "10,20,30,40,50" << 2 << true << "10,20,30,40,50";
        QTest::newRow("blanks around numbers") << " 1, 2 ,3 " << 0 << true << "1,2,3,255";
        QTest::newRow("hue 300 in HSV") << "300,10,10" << 1 << true << "300,10,10,255";
        // A number that can be read but is out of range makes the colour invalid and is still
        // kept, so the text form shows 300 and not -1.
        QTest::newRow("hue 300 in RGB") << "300,10,10" << 0 << false << "300,10,10,255";
        // A hue ends at 359, so 360 is refused where 300 passes.
        QTest::newRow("hue 360 in HSL") << "360,10,10" << 3 << false << "360,10,10,255";
        QTest::newRow("negative") << "-1,0,0" << 0 << false << "-1,0,0,255";
        QTest::newRow("alpha 256") << "0,0,0,256" << 0 << false << "0,0,0,256";
        QTest::newRow("fourth 256 in CMYK") << "0,0,0,256,255" << 2 << false << "0,0,0,256,255";
        QTest::newRow("fourth 256 outside CMYK not checked") << "0,0,0,256,255" << 0 << true << "0,0,0,256,255";
        QTest::newRow("unknown space") << "1,2,3" << 7 << false << "1,2,3,255";
        // From here on the text cannot be read as three to five integers, and the result has the
        // components of a default colour.
        QTest::newRow("two numbers") << "1,2" << 0 << false << "-1,-1,-1,255";
        QTest::newRow("six numbers") << "1,2,3,4,5,6" << 0 << false << "-1,-1,-1,255";
        QTest::newRow("not a number") << "red,0,0" << 0 << false << "-1,-1,-1,255";
        QTest::newRow("empty part") << "1,,3" << 0 << false << "-1,-1,-1,255";
        QTest::newRow("hexadecimal") << "0x10,0,0" << 0 << false << "-1,-1,-1,255";
        QTest::newRow("too big for int") << "99999999999,0,0" << 0 << false << "-1,-1,-1,255";
        QTest::newRow("empty") << "" << 0 << false << "-1,-1,-1,255";
    }
    void fromString()
    {
        QFETCH(QString, text);
        QFETCH(int, space);
        QFETCH(bool, valid);
        QFETCH(QString, canonical);
        const IntColour colour = IntColour::fromString(text, space);
        QCOMPARE(colour.isValid(), valid);
        QCOMPARE(colour.toString(true), canonical);
        QCOMPARE(colour.toQColor().isValid(), valid);
        // The round trip holds for invalid colours too: "red,0,0" gives "-1,-1,-1,255", which
        // reads back as four numbers and the same colour. The space has to be passed again because
        // the text does not carry it.
        QCOMPARE(IntColour::fromString(colour.toString(true), colour.colourSpace()), colour);
    }

    void toQColorPerSpace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("space");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("rgb") << "213,183,148,200" << 0 << QColor::fromRgb(213, 183, 148, 200);
        // The text has no alpha, which then reads 255, the same default that QColor::fromHsv uses.
        QTest::newRow("hsv") << "120,255,128" << 1 << QColor::fromHsv(120, 255, 128);
        QTest::newRow("cmyk") << "10,20,30,40,255" << 2 << QColor::fromCmyk(10, 20, 30, 40);
        QTest::newRow("hsl") << "240,100,50" << 3 << QColor::fromHsl(240, 100, 50);
    }
    void toQColorPerSpace()
    {
        QFETCH(QString, text);
        QFETCH(int, space);
        QFETCH(QColor, expected);
        const IntColour colour = IntColour::fromString(text, space);
        QCOMPARE(colour.toQColor(), expected);
        QCOMPARE(colour.toQColorI(), expected);
        // Back from the QColor in the same space gives the same components.
        QCOMPARE(IntColour::fromQColorI(expected, space), colour);
        // Without a space argument the QColor's own spec decides, so a colour made by fromHsv
        // comes back with space 1.
        QCOMPARE(IntColour::fromQColorI(expected), colour);
    }

    void fromQColorEdgeCases()
    {
        QVERIFY(!IntColour::fromQColorI(QColor()).isValid());
        QVERIFY(!IntColour::fromQColorI(QColor(Qt::red), 9).isValid());
        // A grey has no hue; it reads 0 so that the colour stays valid.
        const IntColour grey = IntColour::fromQColorI(QColor(128, 128, 128), ColourSettings::kHSV);
        // QColor itself reports the hue of a grey as -1, so the 0 expected below is a replacement.
        QVERIFY(grey.isValid());
        QCOMPARE(grey.first(), 0);
        // The text form without alpha drops it, except when a fourth component needs it.
        QCOMPARE(IntColour(1, 2, 3, 9).toString(false), QStringLiteral("1,2,3"));
        // Dropping the alpha here would leave "1,2,3,4", which fromString reads as three
        // components with an alpha of 4.
        QCOMPARE(IntColour::fromQColorI(QColor::fromCmyk(1, 2, 3, 4, 5)).toString(false), QStringLiteral("1,2,3,4,5"));
    }

    void equalityLooksAtTheFourthComponent()
    {
        // No fourth component is given, even though the space is CMYK; the fourth argument is the
        // alpha.
        IntColour a(1, 2, 3, 255, ColourSettings::kCMYK);
        IntColour b = a;
        QVERIFY(a == b);
        b.setFourth(0);
        QVERIFY(a != b); // present on one side only, even with the stored value 0
        a.setFourth(0);
        QVERIFY(a == b);
        b.setFourth(5);
        QVERIFY(a != b);
        // The components are equal in both lines; the space alone and then the alpha alone must
        // make the difference.
        QVERIFY(IntColour(1, 2, 3, 255, 0) != IntColour(1, 2, 3, 255, 1));
        QVERIFY(IntColour(1, 2, 3, 254) != IntColour(1, 2, 3, 255));
    }

    void convertsInsideVariants()
    {
        ui::core::SettingsManager::instance(); // registers the conversions
        QVariant text(QStringLiteral("213,183,148"));
        QVERIFY(text.convert(QMetaType::fromType<IntColour>()));
        QCOMPARE(text.value<IntColour>(), IntColour(213, 183, 148));

        QVariant stored = QVariant::fromValue(IntColour(1, 2, 3, 4));
        QCOMPARE(stored.toString(), QStringLiteral("1,2,3,4"));
        // This replaces the content of the variant, so the text form had to be read before it.
        QVERIFY(stored.convert(QMetaType::fromType<QColor>()));
        QCOMPARE(stored.value<QColor>(), QColor(1, 2, 3, 4));

        QVariant garbage(QStringLiteral("not a colour"));
        // The result of convert is left unchecked. After a failed conversion the variant holds a
        // default value of the target type, which is invalid just like a colour read from bad
        // text.
        garbage.convert(QMetaType::fromType<IntColour>());
        QVERIFY(!garbage.value<IntColour>().isValid());
    }
};

ZYV_TEST_MAIN(TestColour)
#include "tst_colour.moc"
#include <QColor>
#include <QMetaType>
