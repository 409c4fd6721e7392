/*
 * Checks LinkStyle, a value made of a name, a light and a dark colour, a line type name and a
 * width name. One constructor takes Qt pen numbers and turns them into names, the other takes the
 * names themselves; penStyle() and penWidth() turn the names back into numbers for drawing. That
 * way back loses detail, so several tests compare what goes in with what comes out. The rest
 * covers equality, validity, the choice of colour by mode and the JSON form.
 */
#include "zyvtest.h"

#include "uicore/linkstyle.h"

using ui::core::Colour;
using ui::core::LinkStyle;

class TestLinkStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The numbers are those of Qt::PenStyle. The last column is what the stored name gives on the
    // way back, which differs from the input in the last three rows.
    void penStyleNames_data()
    {
        QTest::addColumn<int>("qtPenStyle");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("backToQt");
        QTest::newRow("solid") << 1 << "SolidLine" << 1;
        QTest::newRow("dash") << 2 << "DashLine" << 2;
        QTest::newRow("dot") << 3 << "DotLine" << 3;
        QTest::newRow("dash dot") << 4 << "DashDotLine" << 4;
        QTest::newRow("dash dot dot") << 5 << "DashDotDotLine" << 5;
        // The style keeps a name of its own but no dash pattern, so 6 comes back as 1, a solid
        // line.
        QTest::newRow("custom dash becomes solid") << 6 << "CustomDashLine" << 1;
        // Neither 0 nor 42 has a name here. Both become SolidLine, so such a pen still gives a
        // link that can be seen.
        QTest::newRow("no pen") << 0 << "SolidLine" << 1;
        QTest::newRow("out of range") << 42 << "SolidLine" << 1;
    }
    void penStyleNames()
    {
        QFETCH(int, qtPenStyle);
        QFETCH(QString, name);
        QFETCH(int, backToQt);
        QCOMPARE(LinkStyle::penStyle(qtPenStyle), name);
        // Built from the same number, the object has to arrive at the same name as the static
        // function.
        const LinkStyle style(QString(), Colour<int>(0, 0, 0), 4, qtPenStyle);
        QCOMPARE(style.lineType(), name);
        QCOMPARE(style.penStyle(), backToQt);
    }

    // Widths fall into three bands, and the rows sit at their edges: up to 4 is Normal, 5 to 8 is
    // Thick, 9 and above is ExtraThick. A band is drawn at one width, so 5 becomes Thick and comes
    // back as 8, and 40 comes back as 12.
    void widths_data()
    {
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("drawnWidth");
        QTest::newRow("0") << 0 << "Normal" << 4;
        QTest::newRow("4") << 4 << "Normal" << 4;
        QTest::newRow("5") << 5 << "Thick" << 8;
        QTest::newRow("8") << 8 << "Thick" << 8;
        QTest::newRow("9") << 9 << "ExtraThick" << 12;
        QTest::newRow("40") << 40 << "ExtraThick" << 12;
    }
    void widths()
    {
        QFETCH(int, penWidth);
        QFETCH(QString, name);
        QFETCH(int, drawnWidth);
        QCOMPARE(LinkStyle::widthName(penWidth), name);
        const LinkStyle style(QStringLiteral("s"), Colour<int>(1, 2, 3), penWidth, 1);
        QCOMPARE(style.width(), name);
        QCOMPARE(style.penWidth(), drawnWidth);
    }

    // The constructor with a single colour uses it for both modes, so the style is complete
    // without a call to setDarkColour.
    void capturedStyleCarriesTheColourTwice()
    {
        const Colour<int> red(255, 0, 0);
        const LinkStyle style(QStringLiteral("Rejected"), red, 6, 2);
        QCOMPARE(style.colour(), red);
        QCOMPARE(style.darkColour(), red);
        QVERIFY(style.isValid());
        // Widths 6 and 8 have the same name, so the styles are the same.
        QVERIFY(style == LinkStyle(QStringLiteral("Rejected"), red, 8, 2));
        // Width 9 is in the next band, ExtraThick, so this style differs. The two checks after it
        // change the name alone and the line type alone.
        QVERIFY(style != LinkStyle(QStringLiteral("Rejected"), red, 9, 2));
        QVERIFY(style != LinkStyle(QStringLiteral("Other"), red, 6, 2));
        QVERIFY(style != LinkStyle(QStringLiteral("Rejected"), red, 6, 3));
        // The copy differs in the dark colour alone, so equality has to look at both colours.
        LinkStyle darker = style;
        darker.setDarkColour(Colour<int>(128, 0, 0));
        QVERIFY(style != darker);
    }

    // The first row is complete and each later row spoils one part of it, so a failure points to
    // the part that isValid() missed.
    void validity_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("darkColour");
        QTest::addColumn<QString>("lineType");
        QTest::addColumn<QString>("width");
        QTest::addColumn<bool>("valid");
        QTest::newRow("complete") << "1,2,3"
                                  << "4,5,6"
                                  << "SolidLine"
                                  << "Normal" << true;
        // 256 is one above the highest value of an 8-bit channel.
        QTest::newRow("bad colour") << "256,0,0"
                                    << "4,5,6"
                                    << "SolidLine"
                                    << "Normal" << false;
        QTest::newRow("bad dark colour") << "1,2,3"
                                         << "x"
                                         << "SolidLine"
                                         << "Normal" << false;
        QTest::newRow("no line type") << "1,2,3"
                                      << "4,5,6"
                                      << ""
                                      << "Normal" << false;
        QTest::newRow("no width") << "1,2,3"
                                  << "4,5,6"
                                  << "SolidLine"
                                  << "" << false;
    }
    void validity()
    {
        QFETCH(QString, colour);
        QFETCH(QString, darkColour);
        QFETCH(QString, lineType);
        QFETCH(QString, width);
        QFETCH(bool, valid);
        // The colours go through fromString, so a text that is no colour has to end in an invalid
        // style and not in some replacement colour.
        const LinkStyle style(QStringLiteral("n"), Colour<int>::fromString(colour), Colour<int>::fromString(darkColour),
                              lineType, width);
        QCOMPARE(style.isValid(), valid);
        QVERIFY(!LinkStyle().isValid());
    }

    // modeColour(true) asks for the dark colour, modeColour(false) for the light one. If the one
    // asked for is not set, the other is given.
    void modeColourFallsBackToTheOtherColour()
    {
        const Colour<int> light(10, 10, 10);
        const Colour<int> dark(200, 200, 200);
        const LinkStyle both(QString(), light, dark, LinkStyle::kSolidLine, LinkStyle::kNormalWidth);
        QCOMPARE(both.modeColour(false), light);
        QCOMPARE(both.modeColour(true), dark);
        const LinkStyle lightOnly(QString(), light, Colour<int>(), LinkStyle::kSolidLine, LinkStyle::kNormalWidth);
        QCOMPARE(lightOnly.modeColour(true), light);
        const LinkStyle darkOnly(QString(), Colour<int>(), dark, LinkStyle::kSolidLine, LinkStyle::kNormalWidth);
        QCOMPARE(darkOnly.modeColour(false), dark);
    }

    void localizedNames()
    {
        for (const char* builtIn : {"<Default>", "Thick", "Extra Thick", "Rejected", "My Style"}) {
            // The style has a name and nothing else, so localizedName() must not depend on the
            // style being valid.
            LinkStyle style;
            style.setName(QString::fromLatin1(builtIn));
            // Without installed translations the names show as they are.
            QCOMPARE(style.localizedName(), QString::fromLatin1(builtIn));
        }
    }

    void jsonRoundTrip()
    {
        Colour<int> cmyk(1, 2, 3, 200, ui::core::ColourSettings::kCMYK);
        // CMYK has a fourth channel, which is set by a call of its own and has to survive the JSON
        // form too.
        cmyk.setFourth(4);
        // The two colours differ in channels and in colour space, so swapping them or losing one
        // would show in the comparison.
        const LinkStyle style(QStringLiteral("Rejected \"old\""), Colour<int>(255, 0, 0, 128), cmyk,
                              LinkStyle::kDashDotLine, LinkStyle::kExtraThickWidth);
        const LinkStyle back = LinkStyle::fromJson(style.toJson());
        QVERIFY(back == style);
        // Checked by itself, so that a lost colour space is noticed whatever the equality operator
        // compares.
        QCOMPARE(back.darkColour().colourSpace(), int(ui::core::ColourSettings::kCMYK));

        // Values of the wrong JSON type read as missing: the number gives an empty name, and the
        // text gives no colour, which makes the style invalid.
        const LinkStyle damaged = LinkStyle::fromJson(QJsonObject{{"name", 5}, {"colour", "red"}});
        QVERIFY(damaged.name().isEmpty());
        QVERIFY(!damaged.isValid());
    }
};

ZYV_TEST_MAIN(TestLinkStyle)
#include "tst_linkstyle.moc"
#include <QJsonObject>
