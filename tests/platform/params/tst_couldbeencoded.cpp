/*
 * Tests the decision whether a parameter's value is held in encoded form, from its parts upwards.
 * First comes a single text, then the lookups among choice elements, and last couldBeEncoded() on
 * whole parameters, where the type, the literal type or the choices can each decide. The
 * table-driven tests pass their inputs, including whole Parameter objects, through QtTest data
 * columns.
 */
#include "zyvtest.h"

#include "params/choicesettings.h"
#include "params/defparameter.h"
#include "params/parametersettings.h"

using namespace ui::param::def;

// Parameter travels through addColumn() and QFETCH inside a QVariant, which needs this
// declaration.
Q_DECLARE_METATYPE(ui::param::def::Parameter)

namespace {

// Builds a drop-down that differs from others only in its elements, so the rows using it show the
// effect of the choices alone.
Parameter dropdown(const QList<ChoiceElement>& elements)
{
    Parameter p(QStringLiteral("P"), DropdownSettings(), QStringLiteral("P"));
    ChoiceSettings choices;
    choices.choices = elements;
    p.setChoiceSettings(choices);
    return p;
}

} // namespace

// Whether a referring parameter holds its value in parsable-text encoding, and the tests it takes.
class TestCouldBeEncoded : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encodedContext_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("compatible");
        QTest::newRow("plain letters") << "Roads" << true;
        QTest::newRow("empty") << "" << true;
        // The encoding writes a space as <space>, so "Roads DB" can't be encoded text as it
        // stands, while the next row, with the space already rewritten, can.
        QTest::newRow("a space the encoding rewrites") << "Roads DB" << false;
        QTest::newRow("already encoded") << "Roads<space>DB" << true;
        QTest::newRow("a quote") << "it's" << false;
    }
    void encodedContext()
    {
        QFETCH(QString, text);
        QFETCH(bool, compatible);
        QCOMPARE(valueCompatibleWithEncodedContext(text), compatible);
    }

    void lookups()
    {
        // An element is a lookup when its display text differs from its value. "a" shown as
        // "Alpha" is one and "a" shown as "a" is not; "a" without a display text counts, but an
        // empty value without one doesn't.
        QVERIFY(isChoiceLookup(makeChoiceElement("a", QStringLiteral("Alpha"))));
        QVERIFY(!isChoiceLookup(makeChoiceElement("a", QStringLiteral("a"))));
        QVERIFY(isChoiceLookup(makeChoiceElement("a")));
        QVERIFY(!isChoiceLookup(makeChoiceElement("")));
        // No lookups at all, then a lookup whose value the encoding would rewrite.
        QVERIFY(!hasEncodingCompatibleChoiceLookups({}));
        QVERIFY(!hasEncodingCompatibleChoiceLookups({makeChoiceElement("a", QStringLiteral("a"))}));
        // "b" shown as "b" is no lookup, so it neither helps nor spoils the result; "a" with
        // "Alpha" decides.
        QVERIFY(hasEncodingCompatibleChoiceLookups({makeChoiceElement("a", QStringLiteral("Alpha")),
                                                    makeChoiceElement("b", QStringLiteral("b"))}));
        // One lookup with an unsuitable value is enough to fail: "b c" contains a space, although
        // "a" alone would pass.
        QVERIFY(!hasEncodingCompatibleChoiceLookups({makeChoiceElement("a", QStringLiteral("Alpha")),
                                                     makeChoiceElement("b c", QStringLiteral("Bee"))}));
    }

    void couldBeEncoded_data()
    {
        QTest::addColumn<Parameter>("parameter");
        QTest::addColumn<bool>("encoded");
        QTest::newRow("plain text") << Parameter("P", TextSettings(), "P") << false;
        QTest::newRow("drop-down of lookups") << dropdown({makeChoiceElement("a", QStringLiteral("Alpha"))}) << true;
        QTest::newRow("drop-down without lookups") << dropdown({makeChoiceElement("a", QStringLiteral("a"))}) << false;
        QTest::newRow("drop-down without choices") << Parameter("P", DropdownSettings(), "P") << false;
        // The same text type gave false in the first row, so the literal type alone turns this
        // result to true.
        Parameter encoded("P", TextSettings(), "P");
        encoded.setLiteralType(Parameter::LiteralType::StringEncoded);
        QTest::newRow("encoded literal") << encoded << true;
        Parameter parts("P", TextSettings(), "P");
        parts.setLiteralType(Parameter::LiteralType::StringEncodedParts);
        QTest::newRow("encoded parts") << parts << true;
        // Tables and list boxes come in pairs, with the option set and with default settings, to
        // show that the option decides and not the type.
        TableSettings inlineTable;
        inlineTable.set_inlineTable(true);
        QTest::newRow("inline table") << Parameter("P", inlineTable, "P") << true;
        QTest::newRow("table") << Parameter("P", TableSettings(), "P") << false;
        ListboxSettings ordered;
        ordered.set_allowOrdering(true);
        QTest::newRow("ordered list box") << Parameter("P", ordered, "P") << true;
        QTest::newRow("list box") << Parameter("P", ListboxSettings(), "P") << false;
    }
    void couldBeEncoded()
    {
        QFETCH(Parameter, parameter);
        QFETCH(bool, encoded);
        // The qualified name is required: inside this class, couldBeEncoded alone would find the
        // test slot, which takes no arguments.
        QCOMPARE(ui::param::def::couldBeEncoded(parameter), encoded);
    }
};

ZYV_TEST_MAIN(TestCouldBeEncoded)
#include "tst_couldbeencoded.moc"
