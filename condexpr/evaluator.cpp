/*
 * Evaluates a condition tree against a parameter state with three-valued logic. The free evaluate
 * function is the entry point: it dispatches on the kind held by the expression, and AllOf, AnyOf
 * and Not come back through the same dispatch for their sub-expressions. Leaves ask the state for
 * a value and branch on its variant index: 0 gives False, 1 is a text to compare, and other
 * indexes give Unknown except in IsRuntimeValue, which tests for 3. Exceptions pass through all
 * levels and are turned into Unknown only at the entry point.
 */
#include "condexpr/evaluator.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ui::condexpr {

namespace {

using vxk::UStringView;

EvaluationResult fromBool(bool holds)
{
    return holds ? EvaluationResult::True : EvaluationResult::False;
}

// The UTF-8 bytes a number is read from. A UTF-16 text is narrowed unit by unit: a number is ASCII, so a
// text with any other unit has no reading at all and is marked as such.
class NumberText
{
public:
    // A Default or UTF-8 text is borrowed, not copied, so it must outlive this object. The other
    // encodings are converted into storage_ first.
    explicit NumberText(UStringView text)
    {
        if (text.isUtf16()) {
            const std::u16string_view units = text.units();
            storage_.reserve(units.size());
            for (const char16_t unit : units) {
                if (unit >= 0x80) {
                    readable_ = false;
                    return;
                }
                storage_.push_back(char(unit));
            }
            // Taken once the loop is done, since growing the string could move its bytes. The
            // early return above leaves the view empty, and readable_ keeps it from being parsed.
            bytes_ = storage_;
        } else if (text.encoding() == vxk::Encoding::Default || text.encoding() == vxk::Encoding::Utf8) {
            bytes_ = text.bytes();
        } else {
            storage_ = text.toUtf8();
            bytes_ = storage_;
        }
    }

    // Parses the same bytes anew for each T, so a caller can try several number types on one
    // object.
    template <typename T>
    std::optional<T> read() const
    {
        if (!readable_)
            return std::nullopt;
        return UStringView(bytes_, vxk::Encoding::Default).toNumber<T>();
    }

private:
    std::string storage_;
    // May point into storage_, so a copied object would still view the bytes of its source.
    std::string_view bytes_;
    bool readable_ = true;
};

// Strict in both directions: equal operands give false whether less is set or not.
template <typename T>
bool related(const T& a, const T& b, bool less)
{
    return less ? a < b : b < a;
}

// Whether value < operand (less) or value > operand: signed integers, then unsigned integers, then
// doubles when both texts have that reading, else the texts by code unit.
bool orderHolds(UStringView value, UStringView operand, bool less)
{
    // Without this exit an empty value would reach the text comparison and count as less than any
    // non-empty operand.
    if (value.empty())
        return false;
    const NumberText v(value);
    const NumberText o(operand);
    {
        // Integers go before doubles to stay exact: 9007199254740993 and 9007199254740992 differ
        // here but would round to the same double. Both texts must have the reading, otherwise the
        // next type is tried; the operand is not parsed when the value already failed.
        const auto a = v.read<std::int64_t>();
        const auto b = a ? o.read<std::int64_t>() : std::nullopt;
        if (a && b)
            return related(*a, *b, less);
    }
    {
        // Covers pairs where a number lies above 9223372036854775807, the largest signed value.
        const auto a = v.read<std::uint64_t>();
        const auto b = a ? o.read<std::uint64_t>() : std::nullopt;
        if (a && b)
            return related(*a, *b, less);
    }
    {
        const auto a = v.read<double>();
        const auto b = a ? o.read<double>() : std::nullopt;
        if (a && b)
            return related(*a, *b, less); // a NaN makes either relation false
    }
    // Reached when no number type fits both texts. For value 10 and operand pear, the unit 1 sorts
    // before p, so less holds and greater does not.
    const int order = value.compare(operand);
    return less ? order < 0 : order > 0;
}

// The rule of one kind, without catching anything.
template <Encoding E>
EvaluationResult evaluateKind(const Expression<E>& expression, const IParameterState<E>& state)
{
    // Visiting an expression without content throws. Nothing is caught here, so a failure deep in
    // the tree makes the whole condition Unknown instead of just one branch of it.
    return std::visit(
        [&](const auto& kind) -> EvaluationResult {
            using K = std::decay_t<decltype(kind)>;
            // Maybe has no evaluate member, so this must be decided at compile time.
            if constexpr (std::is_same_v<K, Maybe>)
                return EvaluationResult::Unknown;
            else
                return kind.evaluate(state);
        },
        expression.base());
}

template <Encoding E>
EvaluationResult evaluateOrder(const Comparison<E>& comparison, const IParameterState<E>& state, bool less)
{
    // The local variant keeps the text alive while orderHolds works on a view of it.
    const ParameterValue value = state.value(comparison.reference, 0);
    switch (value.index()) {
    case 0: return EvaluationResult::False;
    case 1: return fromBool(orderHolds(std::get<1>(value).view(), comparison.value.view(), less));
    default: return EvaluationResult::Unknown;
    }
}

// A negated order comparison over a missing parameter or an empty value is False, like the comparison.
template <Encoding E>
bool negatedOrderIsFalse(const Expression<E>& inner, const IParameterState<E>& state)
{
    // A pointer to the shared base lets both order kinds use the same test below. It stays null
    // for other kinds, which are negated normally: Not over Equals with a missing parameter is
    // True.
    const Comparison<E>* comparison = nullptr;
    if (const auto* less = std::get_if<LessThan<E>>(&inner.base()))
        comparison = less;
    else if (const auto* greater = std::get_if<GreaterThan<E>>(&inner.base()))
        comparison = greater;
    if (!comparison)
        return false;
    const ParameterValue value = state.value(comparison->reference, 0);
    if (value.index() == 0)
        return true;
    return value.index() == 1 && std::get<1>(value).empty();
}

} // namespace

template <Encoding E>
EvaluationResult Equals<E>::evaluate(const IParameterState<E>& state) const
{
    const ParameterValue value = state.value(this->reference, 0);
    switch (value.index()) {
    case 0: return EvaluationResult::False;
    // Compares texts, not numbers: 1.0 does not equal 1 here, although neither is less than the
    // other.
    case 1: return fromBool(std::get<1>(value) == this->value);
    default: return EvaluationResult::Unknown;
    }
}

template <Encoding E>
EvaluationResult LessThan<E>::evaluate(const IParameterState<E>& state) const
{
    return evaluateOrder<E>(*this, state, true);
}

template <Encoding E>
EvaluationResult GreaterThan<E>::evaluate(const IParameterState<E>& state) const
{
    return evaluateOrder<E>(*this, state, false);
}

template <Encoding E>
EvaluationResult MatchesRegex<E>::evaluate(const IParameterState<E>& state) const
{
    // A missing parameter is False before the pattern is looked at, so a bad pattern matters only
    // when there is a text to search.
    const ParameterValue value = state.value(reference, 0);
    switch (value.index()) {
    case 0: return EvaluationResult::False;
    case 1:
        // A stored pattern that does not compile decides nothing.
        if (!regex.regex.isValid())
            return EvaluationResult::Unknown;
        return fromBool(regex.regex.search(std::get<1>(value).view(), 0));
    default: return EvaluationResult::Unknown;
    }
}

template <Encoding E>
EvaluationResult IsEnabled<E>::evaluate(const IParameterState<E>& state) const
{
    return fromBool(state.isEnabled(reference));
}

template <Encoding E>
EvaluationResult IsRuntimeValue<E>::evaluate(const IParameterState<E>& state) const
{
    return fromBool(state.value(reference, 0).index() == 3);
}

template <Encoding E>
EvaluationResult AllOf<E>::evaluate(const IParameterState<E>& state) const
{
    // Starting at True makes an empty list hold. An Unknown is only noted, because a later False
    // outranks it: True, Unknown, False gives False, while True, Unknown gives Unknown. The first
    // False ends the loop, so later sub-expressions are not evaluated and cannot throw.
    EvaluationResult result = EvaluationResult::True;
    for (const Expression<E>& sub : subExpressions(*this)) {
        const EvaluationResult r = evaluateKind(sub, state);
        if (r == EvaluationResult::False)
            return EvaluationResult::False;
        if (r == EvaluationResult::Unknown)
            result = EvaluationResult::Unknown;
    }
    return result;
}

template <Encoding E>
EvaluationResult AnyOf<E>::evaluate(const IParameterState<E>& state) const
{
    // The mirror of AllOf: an empty list is False, the first True ends the loop, and False,
    // Unknown, True gives True.
    EvaluationResult result = EvaluationResult::False;
    for (const Expression<E>& sub : subExpressions(*this)) {
        const EvaluationResult r = evaluateKind(sub, state);
        if (r == EvaluationResult::True)
            return EvaluationResult::True;
        if (r == EvaluationResult::Unknown)
            result = EvaluationResult::Unknown;
    }
    return result;
}

template <Encoding E>
EvaluationResult Not<E>::evaluate(const IParameterState<E>& state) const
{
    // Called through the free evaluate function, this ends as Unknown; a direct call of the member
    // lets the exception out.
    if (!expression)
        throw std::logic_error("negation without a sub-expression");
    const Expression<E>& inner = expression->expression;
    // Must precede the switch, which would flip the False of such a comparison to True. With an
    // empty value, both LessThan and its negation are False.
    if (negatedOrderIsFalse(inner, state))
        return EvaluationResult::False;
    switch (evaluateKind(inner, state)) {
    case EvaluationResult::True: return EvaluationResult::False;
    case EvaluationResult::False: return EvaluationResult::True;
    case EvaluationResult::Unknown: break;
    }
    return EvaluationResult::Unknown;
}

template <Encoding E>
EvaluationResult evaluate(const Expression<E>& expression, const IParameterState<E>& state) noexcept
{
    // The function is noexcept, so an exception leaving it would terminate the program.
    try {
        return evaluateKind(expression, state);
    } catch (...) {
        return EvaluationResult::Unknown;
    }
}

// The member and function bodies exist only in this file, so each encoding in use needs its own
// instantiation here.
#define ZYV_CONDEXPR_INSTANTIATE(ENC)                                                                                  \
    template struct Equals<ENC>;                                                                                       \
    template struct LessThan<ENC>;                                                                                     \
    template struct GreaterThan<ENC>;                                                                                  \
    template struct MatchesRegex<ENC>;                                                                                 \
    template struct IsEnabled<ENC>;                                                                                    \
    template struct IsRuntimeValue<ENC>;                                                                               \
    template struct AllOf<ENC>;                                                                                        \
    template struct AnyOf<ENC>;                                                                                        \
    template struct Not<ENC>;                                                                                          \
    template EvaluationResult evaluate(const Expression<ENC>&, const IParameterState<ENC>&) noexcept;

ZYV_CONDEXPR_INSTANTIATE(vxk::Encoding::Default)
ZYV_CONDEXPR_INSTANTIATE(vxk::Encoding::Utf16)

#undef ZYV_CONDEXPR_INSTANTIATE

} // namespace ui::condexpr
