/*
 * Checks the expression type itself: the order of its kinds, equality, copying, moving and what
 * the builder accepts. expression maps a short name to a freshly built UTF-16 expression, so two
 * calls with one name give separate objects and a comparison has to look at content. The copy
 * tests reach into AllOf and Not with std::get and compare node addresses to see whether storage
 * is kept or handed over. A few steps are repeated with the UTF-8 builder.
 */
#include "zyvtest.h"

#include "condexprfixture.h"

using namespace condexprtest;

namespace {

using U16 = ExpressionBuilder<vxk::Encoding::Utf16>;
using Expr16 = Expression<vxk::Encoding::Utf16>;

vxk::UString t16(const QString& value)
{
    return text<vxk::Encoding::Utf16>(value);
}

// The pattern text and the regex must be made from the same pattern. Two objects that differ in
// options alone compare equal, which the equality table expects.
ComparableURegex<vxk::Encoding::Utf16> regex16(const QString& pattern, int options = vxk::URegex::NoOption)
{
    return ComparableURegex<vxk::Encoding::Utf16>(t16(pattern), vxk::URegex(t16(pattern), options));
}

// A name without a branch, such as "none" or a mistyped one, yields an expression without content.
Expr16 expression(const QString& name)
{
    if (name == "equals a 5")
        return U16::equalsExpression(t16("a"), t16("5"));
    if (name == "equals a 5.0")
        return U16::equalsExpression(t16("a"), t16("5.0"));
    if (name == "equals A 5")
        return U16::equalsExpression(t16("A"), t16("5"));
    if (name == "less a 5")
        return U16::lessThanExpression(t16("a"), t16("5"));
    if (name == "greater a 5")
        return U16::greaterThanExpression(t16("a"), t16("5"));
    if (name == "regex a x")
        return U16::matchesRegexExpression(t16("a"), regex16("x"));
    if (name == "regex a x nocase")
        return U16::matchesRegexExpression(t16("a"), regex16("x", vxk::URegex::CaseInsensitive));
    if (name == "enabled a")
        return U16::isEnabledExpression(t16("a"));
    if (name == "runtime a")
        return U16::isRuntimeValueExpression(t16("a"));
    if (name == "all(a,b)")
        return U16::allOfExpression({U16::isEnabledExpression(t16("a")), U16::isEnabledExpression(t16("b"))});
    if (name == "all(b,a)")
        return U16::allOfExpression({U16::isEnabledExpression(t16("b")), U16::isEnabledExpression(t16("a"))});
    if (name == "any(a,b)")
        return U16::anyOfExpression({U16::isEnabledExpression(t16("a")), U16::isEnabledExpression(t16("b"))});
    if (name == "all()")
        return U16::allOfExpression({});
    if (name == "not a")
        return U16::notExpression(U16::isEnabledExpression(t16("a")));
    if (name == "maybe")
        return Expr16(Maybe{});
    return withoutContent<vxk::Encoding::Utf16>();
}

} // namespace

class TestExpression : public QObject
{
    Q_OBJECT
private slots:
    void kindsByIndex()
    {
        // The index in the variant has to agree with ExpressionKind, so alternatives cannot be
        // reordered in one place alone.
        QCOMPARE(int(expression("equals a 5").index()), int(ExpressionKind::Equals));
        QCOMPARE(int(expression("less a 5").index()), 1);
        QCOMPARE(int(expression("greater a 5").index()), 2);
        QCOMPARE(int(expression("regex a x").index()), 3);
        QCOMPARE(int(expression("enabled a").index()), 4);
        QCOMPARE(int(expression("runtime a").index()), 5);
        QCOMPARE(int(expression("all(a,b)").index()), 6);
        QCOMPARE(int(expression("any(a,b)").index()), 7);
        QCOMPARE(int(expression("not a").index()), 8);
        QCOMPARE(int(expression("maybe").index()), int(ExpressionKind::Maybe));
        // Ten alternatives use indexes 0 to 9. With 1 to 8 checked above, Equals and Maybe have to
        // take 0 and 9.
        QCOMPARE(std::variant_size_v<ExpressionVariant<vxk::Encoding::Default>>, std::size_t(10));
        QCOMPARE(int(ExpressionBuilder<vxk::Encoding::Default>::EncodingT), 0);
        QCOMPARE(int(U16::EncodingT), 2);
        QVERIFY(std::get<Equals<vxk::Encoding::Utf16>>(expression("equals a 5")).value.isUtf16());
    }

    void equality_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same equals") << "equals a 5"
                                     << "equals a 5" << true;
        QTest::newRow("5 and 5.0 differ") << "equals a 5"
                                          << "equals a 5.0" << false;
        QTest::newRow("a and A differ") << "equals a 5"
                                        << "equals A 5" << false;
        QTest::newRow("equals and less differ") << "equals a 5"
                                                << "less a 5" << false;
        QTest::newRow("less and greater differ") << "less a 5"
                                                 << "greater a 5" << false;
        QTest::newRow("regex options are not compared") << "regex a x"
                                                        << "regex a x nocase" << true;
        // Equality follows the order of the list, even though both sides ask for the same two
        // parameters.
        QTest::newRow("all of a,b vs b,a") << "all(a,b)"
                                           << "all(b,a)" << false;
        QTest::newRow("all and any with one list") << "all(a,b)"
                                                   << "any(a,b)" << false;
        QTest::newRow("maybe") << "maybe"
                               << "maybe" << true;
        // Having no content counts as equal to itself but differs from Maybe, although both
        // evaluate to Unknown.
        QTest::newRow("two without content") << "none"
                                             << "none" << true;
        QTest::newRow("without content vs maybe") << "none"
                                                  << "maybe" << false;
        QTest::newRow("not") << "not a"
                             << "not a" << true;
    }

    void equality()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, equal);
        // Both directions and != are checked, so the operators cannot disagree or depend on the
        // side.
        QCOMPARE(expression(a) == expression(b), equal);
        QCOMPARE(expression(b) == expression(a), equal);
        QCOMPARE(expression(a) != expression(b), !equal);
    }

    void copiesAreDeepAndIndependent()
    {
        Expr16 source = expression("all(a,b)");
        Expr16 copy = source;
        QCOMPARE(copy, source);
        // Adding to the copy must not show in the source: 3 elements here, still 2 there. A shared
        // node would give 3 in both.
        addSubExpression(std::get<AllOf<vxk::Encoding::Utf16>>(copy), expression("runtime a"));
        QCOMPARE(subExpressions(std::get<AllOf<vxk::Encoding::Utf16>>(source)).size(), std::size_t(2));
        QCOMPARE(subExpressions(std::get<AllOf<vxk::Encoding::Utf16>>(copy)).size(), std::size_t(3));
        QCOMPARE(subExpressions(std::get<AllOf<vxk::Encoding::Utf16>>(copy))[2], expression("runtime a"));
        QVERIFY(copy != source);

        // Copy assignment keeps the target's node; self-assignment changes nothing.
        auto& target = std::get<AllOf<vxk::Encoding::Utf16>>(copy);
        const auto* node = target.list.get();
        // Three elements become two, but the node is reused, so a pointer to it stays valid across
        // the assignment.
        target = std::get<AllOf<vxk::Encoding::Utf16>>(source);
        QCOMPARE(target.list.get(), node);
        QCOMPARE(copy, source);
        auto& self = target;
        // self refers to the same object. An assignment that emptied its own list before reading
        // the other would lose both elements.
        target = self;
        QCOMPARE(copy, source);

        // Moving hands the node over.
        AllOf<vxk::Encoding::Utf16> moved = std::move(target);
        QCOMPARE(moved.list.get(), node);
        // target lives inside copy, so the AllOf in copy has lost its list too; comparisons with
        // copy have to come before the move.
        QVERIFY(!target.list);
    }

    void notCopies()
    {
        // A Not over an expression without content copies as such, and the two compare equal.
        const Expr16 hollow = U16::notExpression(withoutContent<vxk::Encoding::Utf16>());
        const Expr16 copy = hollow;
        // The outer Not has content; it is the operand that lacks it, and the copy must reproduce
        // that state.
        QVERIFY(!subExpression(std::get<Not<vxk::Encoding::Utf16>>(copy)).hasContent());
        QCOMPARE(copy, hollow);

        // Assignment: another kind replaces, no content empties.
        Expr16 target = expression("not a");
        // The assignment is made on the Not and not on the whole variant, so the alternative stays
        // and its operand changes from isEnabled to equals.
        std::get<Not<vxk::Encoding::Utf16>>(target) =
            std::get<Not<vxk::Encoding::Utf16>>(U16::notExpression(expression("equals a 5")));
        QCOMPARE(target, U16::notExpression(expression("equals a 5")));
        // hollow is const and so is copied; the operand that target held must be given up, not
        // kept.
        std::get<Not<vxk::Encoding::Utf16>>(target) = std::get<Not<vxk::Encoding::Utf16>>(hollow);
        QCOMPARE(target, hollow);
        QVERIFY(target != expression("not a"));
    }

    void builderAcceptsAnything()
    {
        const Expr16 empty = U16::allOfExpression({});
        // An empty list still has its node, whereas a moved-from AllOf has none.
        QVERIFY(std::get<AllOf<vxk::Encoding::Utf16>>(empty).list);
        QVERIFY(subExpressions(std::get<AllOf<vxk::Encoding::Utf16>>(empty)).empty());
        QVERIFY(subExpressions(std::get<AnyOf<vxk::Encoding::Utf16>>(U16::anyOfExpression({}))).empty());
        // Empty names and values are taken as they are, and a double Not is not folded: the
        // operand is again a Not, index 8.
        const Expr16 doubleNot = U16::notExpression(U16::notExpression(U16::equalsExpression(t16(""), t16(""))));
        QCOMPARE(subExpression(std::get<Not<vxk::Encoding::Utf16>>(doubleNot)).index(), std::size_t(8));
        // A Reference built from a name and one built by the builder agree.
        QCOMPARE(U16::isEnabledExpression(Reference<vxk::Encoding::Utf16>(t16("n"))),
                 U16::isEnabledExpression(t16("n")));
        // The UTF-8 instance behaves alike.
        using U8 = ExpressionBuilder<vxk::Encoding::Default>;
        const auto a = U8::allOfExpression(
            {U8::equalsExpression("x", "1"), U8::notExpression(Expression<vxk::Encoding::Default>(Maybe{}))});
        auto b = a;
        QCOMPARE(a, b);
        // b is a copy of a, so the added element must belong to b alone and make the two differ.
        addSubExpression(std::get<AllOf<vxk::Encoding::Default>>(b), U8::isEnabledExpression("y"));
        QVERIFY(a != b);
    }
};

ZYV_TEST_MAIN(TestExpression)
#include "tst_expression.moc"
