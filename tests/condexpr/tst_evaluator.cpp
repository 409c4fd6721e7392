/*
 * Checks what evaluate gives for single comparisons, for nested expressions and for states that
 * throw. A leaf row names a kind, a parameter state, a value and an operand; leaf builds the
 * expression over the parameter P, and evaluateLeaf prepares a MapState for the same P. Composite
 * rows use a short notation that is parsed and evaluated against truthState. Both tables run once
 * per encoding and compare the one-letter results of resultName. The remaining tests look at
 * exceptions, at how often the state is asked, and at a state whose text is in another encoding.
 */
#include "zyvtest.h"

#include "condexprfixture.h"

using namespace condexprtest;

namespace {

// Turns a result into one letter so that table rows can spell it. The "?" is reached by a value
// outside the three enumerators, and it matches no row.
QString resultName(EvaluationResult result)
{
    switch (result) {
    case EvaluationResult::True: return QStringLiteral("T");
    case EvaluationResult::False: return QStringLiteral("F");
    case EvaluationResult::Unknown: return QStringLiteral("U");
    }
    return QStringLiteral("?");
}

// Builds a leaf about parameter P. The prefix "not " is cut off with mid(4) and the rest is built
// by recursion: "not lessThan" with operand 5 becomes a Not over P less than 5. Any other unknown
// kind breaks the precondition stated by the assertion. isEnabled and isRuntimeValue ignore
// operand.
template <Encoding E>
Expression<E> leaf(const QString& kind, const QString& operand)
{
    using B = ExpressionBuilder<E>;
    const vxk::UString name = text<E>("P");
    if (kind == "equals")
        return B::equalsExpression(name, text<E>(operand));
    if (kind == "lessThan")
        return B::lessThanExpression(name, text<E>(operand));
    if (kind == "greaterThan")
        return B::greaterThanExpression(name, text<E>(operand));
    if (kind == "matchesRegex")
        return B::matchesRegexExpression(name, ComparableURegex<E>(text<E>(operand), vxk::URegex(text<E>(operand))));
    if (kind == "isEnabled")
        return B::isEnabledExpression(name);
    if (kind == "isRuntimeValue")
        return B::isRuntimeValueExpression(name);
    Q_ASSERT(kind.startsWith("not "));
    return B::notExpression(leaf<E>(kind.mid(4), operand));
}

// The state "missing" matches no branch, so the map stays empty and P has neither a value nor the
// enabled mark; a mistyped state would behave the same. value is used with "text" alone.
template <Encoding E>
QString evaluateLeaf(const QString& kind, const QString& state, const QString& value, const QString& operand)
{
    MapState<E> parameters;
    if (state == "text")
        parameters.setText("P", value);
    else if (state == "undefined")
        parameters.values.insert("P", ParameterValue(ValueUndefined{}));
    else if (state == "runtime")
        parameters.values.insert("P", ParameterValue(RuntimeValue{}));
    else if (state == "enabled")
        parameters.enabled.insert("P");
    return resultName(evaluate(leaf<E>(kind, operand), parameters));
}

template <Encoding E>
QString evaluateNotation(const QString& notation)
{
    const MapState<E> state = truthState<E>();
    return resultName(evaluate(Notation<E>(notation).parse(), state));
}

} // namespace

class TestEvaluator : public QObject
{
    Q_OBJECT
private slots:
    void leaves_data()
    {
        // kind and operand describe the expression, state and value the parameter P, and expected
        // is a letter from resultName. Cells that a row does not need hold an empty text.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("operand");
        QTest::addColumn<QString>("expected");
        const QString u64max = QStringLiteral("18446744073709551615");
        // Order comparisons.
        QTest::newRow("integers with white space around") << "lessThan"
                                                          << "text"
                                                          << " 42 "
                                                          << "100"
                                                          << "T";
        // As texts the answer would be T, since 1 sorts before 9; F shows that two integers are
        // compared by number.
        QTest::newRow("10 < 9 as integers") << "lessThan"
                                            << "text"
                                            << "10"
                                            << "9"
                                            << "F";
        QTest::newRow("10 > 9 as integers") << "greaterThan"
                                            << "text"
                                            << "10"
                                            << "9"
                                            << "T";
        QTest::newRow("texts") << "lessThan"
                               << "text"
                               << "abc"
                               << "abd"
                               << "T";
        QTest::newRow("double against integer") << "lessThan"
                                                << "text"
                                                << "2.5"
                                                << "3"
                                                << "T";
        // Converted to an unsigned 64-bit integer, -1 would become 18446744073709551615, the
        // operand itself, and would not be less. As doubles, -1 stays below about 1.8e19.
        QTest::newRow("signed against unsigned max: doubles") << "lessThan"
                                                              << "text"
                                                              << "-1" << u64max << "T";
        // Doubles cannot tell these two apart: both round to 18446744073709551616, and greater
        // would be F. They must not be used when both sides fit an unsigned integer.
        QTest::newRow("unsigned integers") << "greaterThan"
                                           << "text" << u64max << "18446744073709551614"
                                           << "T";
        // Read as hexadecimal, the value would be 16 and equal to the operand, which gives F. As
        // texts, 0 sorts before 1.
        QTest::newRow("0x10 is no number: texts") << "lessThan"
                                                  << "text"
                                                  << "0x10"
                                                  << "16"
                                                  << "T";
        // An integer and a double are still compared as numbers: 10 is not below 9.5, although the
        // text 10 sorts before the text 9.5.
        QTest::newRow("integer and double operand") << "lessThan"
                                                    << "text"
                                                    << "10"
                                                    << "9.5"
                                                    << "F";
        QTest::newRow("NaN: less") << "lessThan"
                                   << "text"
                                   << "nan"
                                   << "1"
                                   << "F";
        // Text order would give T here, because n sorts after 1. F shows that nan was read as a
        // number, which is neither less nor greater than 1.
        QTest::newRow("NaN: greater") << "greaterThan"
                                      << "text"
                                      << "nan"
                                      << "1"
                                      << "F";
        QTest::newRow("prefix is smaller") << "lessThan"
                                           << "text"
                                           << "ab"
                                           << "abc"
                                           << "T";
        // In UTF-8 the operand starts with byte 0xC3. Read as a signed char that is -61, below z
        // (122), and the result would flip to F.
        QTest::newRow("code units unsigned") << "lessThan"
                                             << "text"
                                             << "z" << QString::fromUtf8("\xc3\xa9") << "T";
        // Unlike the blanks around 42, the form feed keeps 9 from being read as a number. The
        // comparison falls back to texts, where 9 sorts after 1; as integers, 9 < 10 would give T.
        QTest::newRow("trailing form feed: no number") << "lessThan"
                                                       << "text"
                                                       << "9\f"
                                                       << "10"
                                                       << "F";
        // An empty value has no order: as a text it would be a prefix of 5 and thus smaller, yet
        // the result is F.
        QTest::newRow("empty value: less") << "lessThan"
                                           << "text"
                                           << ""
                                           << "5"
                                           << "F";
        QTest::newRow("empty value: greater") << "greaterThan"
                                              << "text"
                                              << ""
                                              << ""
                                              << "F";
        // The negated form is F as well, so Not cannot simply invert the F of the comparison. Over
        // an empty value, an order comparison holds neither way.
        QTest::newRow("empty value: not less") << "not lessThan"
                                               << "text"
                                               << ""
                                               << "5"
                                               << "F";
        QTest::newRow("empty value: not greater") << "not greaterThan"
                                                  << "text"
                                                  << ""
                                                  << "5"
                                                  << "F";
        QTest::newRow("not less over a value") << "not lessThan"
                                               << "text"
                                               << "7"
                                               << "5"
                                               << "T";
        // Equality is exact.
        QTest::newRow("equals") << "equals"
                                << "text"
                                << "5"
                                << "5"
                                << "T";
        // Equality compares the texts and does not convert to numbers, unlike the order
        // comparisons above.
        QTest::newRow("5 is not 5.0") << "equals"
                                      << "text"
                                      << "5"
                                      << "5.0"
                                      << "F";
        QTest::newRow("a is not A") << "equals"
                                    << "text"
                                    << "a"
                                    << "A"
                                    << "F";
        // Regular expressions search anywhere.
        QTest::newRow("regex anchored") << "matchesRegex"
                                        << "text"
                                        << "pear"
                                        << "^pe"
                                        << "T";
        QTest::newRow("regex anywhere") << "matchesRegex"
                                        << "text"
                                        << "xpex"
                                        << "pe"
                                        << "T";
        QTest::newRow("regex no match") << "matchesRegex"
                                        << "text"
                                        << "apple"
                                        << "^pe"
                                        << "F";
        // An empty text is still a value that a regular expression can search, in contrast to the
        // order comparisons.
        QTest::newRow("regex on empty text") << "matchesRegex"
                                             << "text"
                                             << ""
                                             << "^$"
                                             << "T";
        // The value is the same text as the pattern, so T would show a fallback to plain
        // comparison. A pattern that cannot compile gives Unknown instead of False.
        QTest::newRow("regex that does not compile") << "matchesRegex"
                                                     << "text"
                                                     << "("
                                                     << "("
                                                     << "U";
        // Missing parameter.
        QTest::newRow("missing: equals") << "equals"
                                         << "missing"
                                         << ""
                                         << "1"
                                         << "F";
        // For a parameter that is not there, the comparisons give a definite False, not Unknown.
        QTest::newRow("missing: less") << "lessThan"
                                       << "missing"
                                       << ""
                                       << "1"
                                       << "F";
        QTest::newRow("missing: greater") << "greaterThan"
                                          << "missing"
                                          << ""
                                          << "1"
                                          << "F";
        QTest::newRow("missing: regex") << "matchesRegex"
                                        << "missing"
                                        << ""
                                        << "."
                                        << "F";
        QTest::newRow("missing: runtime") << "isRuntimeValue"
                                          << "missing"
                                          << ""
                                          << ""
                                          << "F";
        // Not inverts the definite False of equals, so a missing parameter does count as different
        // from 1.
        QTest::newRow("missing: not equals") << "not equals"
                                             << "missing"
                                             << ""
                                             << "1"
                                             << "T";
        // A negated order comparison needs a value to look at, as with the empty value above, and
        // stays False when there is none.
        QTest::newRow("missing: not less") << "not lessThan"
                                           << "missing"
                                           << ""
                                           << "1"
                                           << "F";
        // Undefined value.
        QTest::newRow("undefined: equals") << "equals"
                                           << "undefined"
                                           << ""
                                           << "1"
                                           << "U";
        // Undefined differs from missing: the parameter has an entry, but no text that could be
        // compared, so the answer is Unknown rather than False.
        QTest::newRow("undefined: less") << "lessThan"
                                         << "undefined"
                                         << ""
                                         << "1"
                                         << "U";
        QTest::newRow("undefined: greater") << "greaterThan"
                                            << "undefined"
                                            << ""
                                            << "1"
                                            << "U";
        QTest::newRow("undefined: regex") << "matchesRegex"
                                          << "undefined"
                                          << ""
                                          << "."
                                          << "U";
        // The exception among the undefined rows: whether the value is a run-time value can be
        // answered, and the answer is no.
        QTest::newRow("undefined: runtime") << "isRuntimeValue"
                                            << "undefined"
                                            << ""
                                            << ""
                                            << "F";
        // Unknown has no opposite, so Not passes it on; the missing parameter gave T for the same
        // question.
        QTest::newRow("undefined: not equals") << "not equals"
                                               << "undefined"
                                               << ""
                                               << "1"
                                               << "U";
        // Here the negated order comparison does not turn to False as it does for a missing or
        // empty value; the Unknown is kept.
        QTest::newRow("undefined: not less") << "not lessThan"
                                             << "undefined"
                                             << ""
                                             << "1"
                                             << "U";
        QTest::newRow("undefined: not regex") << "not matchesRegex"
                                              << "undefined"
                                              << ""
                                              << "."
                                              << "U";
        // Run-time values.
        QTest::newRow("runtime: equals") << "equals"
                                         << "runtime"
                                         << ""
                                         << "1"
                                         << "U";
        QTest::newRow("runtime: isRuntimeValue") << "isRuntimeValue"
                                                 << "runtime"
                                                 << ""
                                                 << ""
                                                 << "T";
        QTest::newRow("text: isRuntimeValue") << "isRuntimeValue"
                                              << "text"
                                              << "x"
                                              << ""
                                              << "F";
        // Enabled state.
        QTest::newRow("enabled") << "isEnabled"
                                 << "enabled"
                                 << ""
                                 << ""
                                 << "T";
        // The missing state leaves the enabled set empty, and a name that is not in it counts as
        // not enabled; the answer is not Unknown.
        QTest::newRow("not enabled") << "isEnabled"
                                     << "missing"
                                     << ""
                                     << ""
                                     << "F";
        QTest::newRow("not over not enabled") << "not isEnabled"
                                              << "missing"
                                              << ""
                                              << ""
                                              << "T";
    }

    // A row has to give the same letter in both encodings, so a comparison must not depend on how
    // the text is stored.
    void leaves()
    {
        QFETCH(QString, kind);
        QFETCH(QString, state);
        QFETCH(QString, value);
        QFETCH(QString, operand);
        QFETCH(QString, expected);
        QCOMPARE(evaluateLeaf<vxk::Encoding::Default>(kind, state, value, operand), expected);
        QCOMPARE(evaluateLeaf<vxk::Encoding::Utf16>(kind, state, value, operand), expected);
    }

    // The logic has three values: a deciding element (False for all, True for any) settles the
    // result; otherwise one Unknown makes it Unknown.
    void composites_data()
    {
        QTest::addColumn<QString>("notation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("all of true, unknown") << "all(T,U)"
                                              << "U";
        // The walk goes on past an Unknown, because a later False still decides.
        QTest::newRow("all of unknown, false") << "all(U,F)"
                                               << "F";
        // With no element there is nothing to break the condition, so the empty all is True; the
        // empty any below has nothing to fulfil it and is False.
        QTest::newRow("all of nothing") << "all()"
                                        << "T";
        QTest::newRow("any of unknown, true") << "any(U,T)"
                                              << "T";
        QTest::newRow("any of false, unknown") << "any(F,U)"
                                               << "U";
        QTest::newRow("any of nothing") << "any()"
                                        << "F";
        QTest::newRow("maybe") << "M"
                               << "U";
        QTest::newRow("not over maybe") << "not(M)"
                                        << "U";
        QTest::newRow("not over not") << "not(not(T))"
                                      << "T";
        QTest::newRow("not over all") << "not(all(T,F))"
                                      << "T";
        QTest::newRow("without content") << "V"
                                         << "U";
        QTest::newRow("not over without content") << "not(V)"
                                                  << "U";
        // An element without content counts as Unknown once the walk reaches it.
        QTest::newRow("all: true then without content") << "all(T,V)"
                                                        << "U";
        QTest::newRow("all: unknown then without content") << "all(U,V)"
                                                           << "U";
        QTest::newRow("all: false stops before without content") << "all(F,V)"
                                                                 << "F";
        QTest::newRow("any: true stops before without content") << "any(T,V)"
                                                                << "T";
        // all(T,U) is U and not(F) is T; for any, a single T outweighs the U.
        QTest::newRow("nested") << "any(all(T,U),not(F))"
                                << "T";
    }

    void composites()
    {
        QFETCH(QString, notation);
        QFETCH(QString, expected);
        QCOMPARE(evaluateNotation<vxk::Encoding::Default>(notation), expected);
        QCOMPARE(evaluateNotation<vxk::Encoding::Utf16>(notation), expected);
    }

    // The free evaluate turns an exception from the state into Unknown, while the member evaluate
    // lets it pass. Callers of the member therefore have to handle it themselves.
    void throwingStateGivesUnknown()
    {
        MapState<vxk::Encoding::Utf16> state = truthState<vxk::Encoding::Utf16>();
        state.throwing = true;
        // With a state that answers, this would be True, so Unknown can come only from the
        // exception.
        QCOMPARE(evaluate(Notation<vxk::Encoding::Utf16>("all(T,T)").parse(), state), EvaluationResult::Unknown);
        QCOMPARE(evaluate(ExpressionBuilder<vxk::Encoding::Utf16>::isEnabledExpression(text<vxk::Encoding::Utf16>("A")),
                          state),
                 EvaluationResult::Unknown);
        // The member evaluation lets the failure through.
        const auto expression =
            ExpressionBuilder<vxk::Encoding::Utf16>::equalsExpression(text<vxk::Encoding::Utf16>("A"), "1");
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 std::get<Equals<vxk::Encoding::Utf16>>(expression).evaluate(state));
    }

    // A negated order comparison looks at the value first, then evaluates the comparison: two questions.
    void negatedOrderAsksTwice()
    {
        MapState<vxk::Encoding::Default> state;
        state.setText("P", "3");
        // 3 < 5 is True and Not makes it False; valueCalls then shows both the look at the value
        // and the comparison.
        QCOMPARE(evaluate(leaf<vxk::Encoding::Default>("not lessThan", "5"), state), EvaluationResult::False);
        QCOMPARE(state.valueCalls, 2);
        // The counter adds up over evaluations, so it must be cleared before the next measurement.
        state.valueCalls = 0;
        // 3 and 5 differ, hence True. Equality needs no look at the value beforehand, so one
        // question is enough.
        QCOMPARE(evaluate(leaf<vxk::Encoding::Default>("not equals", "5"), state), EvaluationResult::True);
        QCOMPARE(state.valueCalls, 1);
    }

    // A state may answer in another encoding than the expression's: texts still compare as texts.
    void stateAnswersInAnotherEncoding()
    {
        MapState<vxk::Encoding::Utf16> state;
        // The value is given as UTF-8 bytes: its last letter takes two of them, so the text has
        // five bytes against four UTF-16 units in the expression. Comparing the storage directly
        // would fail.
        state.values.insert("P", ParameterValue(vxk::UString("caf\xc3\xa9")));
        QCOMPARE(evaluate(leaf<vxk::Encoding::Utf16>("equals", QString::fromUtf8("caf\xc3\xa9")), state),
                 EvaluationResult::True);
        // The $ ties the match to the end, so the last two bytes must be read as one character;
        // taken singly, the last byte would be a different character.
        QCOMPARE(evaluate(leaf<vxk::Encoding::Utf16>("matchesRegex", QString::fromUtf8("\xc3\xa9$")), state),
                 EvaluationResult::True);
    }
};

ZYV_TEST_MAIN(TestEvaluator)
#include "tst_evaluator.moc"
