/*
 * Checks how the names an expression depends on are collected and how they can be rewritten in
 * place. Table rows carry a name that build turns into an expression; listing turns what
 * dependencies returns into strings such as "x:enabled" for comparison. renameAll drives
 * visitDependencyTargets with callbacks that edit, do nothing or throw. The rows and the renaming
 * run once per encoding and must give the same result in both.
 */
#include "zyvtest.h"

#include "condexprfixture.h"

using namespace condexprtest;

namespace {

template <Encoding E>
QStringList listing(const Expression<E>& expression)
{
    QStringList out;
    for (const Dependency<E>& dependency : dependencies(expression))
        out.append(dependency.name.toQString()
                   + (dependency.property == ConditionalProperty::Enabled ? ":enabled" : ":value"));
    return out;
}

// A name that matches no branch ends at the last return and gives an expression without content.
// The tests use "none" for that, and a mistyped name lands there too.
template <Encoding E>
Expression<E> build(const QString& name)
{
    using B = ExpressionBuilder<E>;
    auto t = [](const char* s) { return text<E>(QString::fromUtf8(s)); };
    if (name == "enabled x and equals x")
        return B::allOfExpression({B::isEnabledExpression(t("x")), B::equalsExpression(t("x"), t("1"))});
    if (name == "equals b or less a")
        return B::anyOfExpression({B::equalsExpression(t("b"), t("1")), B::lessThanExpression(t("a"), t("2"))});
    if (name == "value read twice")
        return B::allOfExpression(
            {B::equalsExpression(t("p"), t("1")), B::notExpression(B::greaterThanExpression(t("p"), t("2")))});
    if (name == "upper before lower, prefix first")
        return B::allOfExpression({B::isRuntimeValueExpression(t("ab")), B::isRuntimeValueExpression(t("a")),
                                   B::isRuntimeValueExpression(t("B"))});
    if (name == "maybe")
        return Expression<E>(Maybe{});
    if (name == "empty all")
        return B::allOfExpression({});
    if (name == "empty any")
        return B::anyOfExpression({});
    if (name == "not runtime")
        return B::notExpression(B::isRuntimeValueExpression(t("x")));
    // The pattern is an unclosed group, so it cannot compile; the parameter it tests still has to
    // be reported.
    if (name == "regex")
        return B::matchesRegexExpression(t("r"), ComparableURegex<E>(t("("), vxk::URegex(t("("))));
    // The walk ends at the third element, so late is not reported. z comes before a in the
    // expected list because a partial result is left unsorted.
    if (name == "third without content")
        return B::allOfExpression({B::isEnabledExpression(t("z")), B::equalsExpression(t("a"), t("1")),
                                   withoutContent<E>(), B::isEnabledExpression(t("late"))});
    if (name == "non-ascii")
        return B::anyOfExpression({B::isEnabledExpression(t("\xc3\xa9")), B::isEnabledExpression(t("z"))});
    return withoutContent<E>();
}

template <Encoding E>
void renameAll()
{
    using B = ExpressionBuilder<E>;
    Expression<E> expression = B::allOfExpression(
        {B::equalsExpression("a", "1"), B::notExpression(B::lessThanExpression("b", "2")),
         B::anyOfExpression({B::isEnabledExpression("c"),
                             B::matchesRegexExpression("d", ComparableURegex<E>("x", vxk::URegex("x")))})});
    QStringList seen;
    // The callback gets references into the expression, so its assignments change it. An isEnabled
    // or regex leaf has no value to offer and passes an empty text, hence "c=" and "d=".
    visitDependencyTargets<E>(expression, [&](Reference<E>& reference, vxk::UString& value) {
        seen.append(reference.name.toQString() + "=" + value.toQString());
        reference.name = text<E>(reference.name.toQString().toUpper());
        value = text<E>(value.toQString() + "!");
    });
    QCOMPARE(seen, (QStringList{"a=1", "b=2", "c=", "d="}));
    // The "!" written for C and D leaves no trace: the enabled leaf holds no value, and the regex
    // keeps its pattern x.
    const Expression<E> expected = B::allOfExpression(
        {B::equalsExpression("A", "1!"), B::notExpression(B::lessThanExpression("B", "2!")),
         B::anyOfExpression({B::isEnabledExpression("C"),
                             B::matchesRegexExpression("D", ComparableURegex<E>("x", vxk::URegex("x")))})});
    QCOMPARE(expression, expected);

    // An empty callback changes nothing; a throwing one stops the walk and keeps what was done.
    const Expression<E> before = expression;
    visitDependencyTargets<E>(expression, {});
    QCOMPARE(expression, before);
    int calls = 0;
    // The first call renames A to first, the second throws before touching B. The exception must
    // not leave visitDependencyTargets, since nothing here catches it; C and D are not reached.
    visitDependencyTargets<E>(expression, [&](Reference<E>& reference, vxk::UString&) {
        if (++calls == 2)
            throw std::runtime_error("stop");
        reference.name = text<E>("first");
    });
    QCOMPARE(calls, 2);
    // first sorts last because lower-case f (0x66) is greater than upper-case D (0x44).
    QCOMPARE(listing(expression), (QStringList{"B:value", "C:enabled", "D:value", "first:value"}));
}

} // namespace

class TestDependency : public QObject
{
    Q_OBJECT
private slots:
    void dependencies_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QStringList>("expected");
        // One name gives two records when it is read for two properties, and Enabled sorts before
        // Value.
        QTest::newRow("enabled x and equals x") << "enabled x and equals x" << QStringList{"x:enabled", "x:value"};
        QTest::newRow("sorted whatever the order") << "equals b or less a" << QStringList{"a:value", "b:value"};
        QTest::newRow("value read twice: once") << "value read twice" << QStringList{"p:value"};
        // B (0x42) comes before a (0x61), and a before ab because a prefix is smaller; the
        // expression lists them in the reverse order.
        QTest::newRow("code-unit order") << "upper before lower, prefix first"
                                         << QStringList{"B:value", "a:value", "ab:value"};
        // The second name is 0xC3 0xA9 in UTF-8 and 0x00E9 in UTF-16. Both start above z (0x7A),
        // so the order is the same in either encoding.
        QTest::newRow("non-ascii after ascii")
            << "non-ascii" << QStringList{"z:enabled", QString::fromUtf8("\xc3\xa9:enabled")};
        QTest::newRow("maybe") << "maybe" << QStringList{};
        QTest::newRow("empty all") << "empty all" << QStringList{};
        QTest::newRow("empty any") << "empty any" << QStringList{};
        QTest::newRow("not over runtime") << "not runtime" << QStringList{"x:value"};
        QTest::newRow("regex reads the value") << "regex" << QStringList{"r:value"};
        QTest::newRow("partial: walk order up to the hole")
            << "third without content" << QStringList{"z:enabled", "a:value"};
        QTest::newRow("without content") << "none" << QStringList{};
    }

    // Goes through listing because inside this class the name dependencies means the slot, which
    // hides the free function.
    void dependencies()
    {
        QFETCH(QString, expression);
        QFETCH(QStringList, expected);
        QCOMPARE(listing(build<vxk::Encoding::Default>(expression)), expected);
        QCOMPARE(listing(build<vxk::Encoding::Utf16>(expression)), expected);
    }

    void recordOrder()
    {
        using D = Dependency<vxk::Encoding::Utf16>;
        const D enabled{vxk::UString(u"x"), ConditionalProperty::Enabled};
        const D value{vxk::UString(u"x"), ConditionalProperty::Value};
        QVERIFY(enabled < value);
        QVERIFY(!(value < enabled));
        QVERIFY(enabled != value);
        QVERIFY((D{vxk::UString(u"x"), ConditionalProperty::Value}) == value);
    }

    void visitorRenames()
    {
        renameAll<vxk::Encoding::Default>();
        renameAll<vxk::Encoding::Utf16>();
    }

    void noCallbackWithoutLeaves()
    {
        int calls = 0;
        // One counter covers all four expressions, so a single call from any of them fails the
        // test.
        auto count = [&](Reference<vxk::Encoding::Utf16>&, vxk::UString&) { ++calls; };
        for (const char* name : {"maybe", "empty all", "empty any", "none"}) {
            Expression<vxk::Encoding::Utf16> expression = build<vxk::Encoding::Utf16>(name);
            visitDependencyTargets<vxk::Encoding::Utf16>(expression, count);
        }
        QCOMPARE(calls, 0);
    }
};

ZYV_TEST_MAIN(TestDependency)
#include "tst_dependency.moc"
