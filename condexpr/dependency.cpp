/*
 * Both public functions share one recursive walk over the expression tree and differ in the
 * callable they give it. The const one gathers a name and property per leaf, then sorts and
 * removes repeats; the mutable one hands out references into the tree, so a callback can edit it
 * in place. Both catch whatever the walk throws and keep what was done up to that point.
 */
#include "condexpr/dependency.h"

#include <algorithm>

namespace ui::condexpr {

namespace {

// Walks the expression depth first, left to right; leaf(reference, text, property) for every leaf.
// Throws bad_variant_access at an expression without content.
template <Encoding E, typename Expr, typename Leaf>
void walkLeaves(Expr& expression, Leaf& leaf)
{
    // The constness of kind follows Expr, so one walk serves reading and editing. Maybe matches no
    // branch and reports nothing.
    std::visit(
        [&](auto& kind) {
            using K = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<
                              K, Equals<E>> || std::is_same_v<K, LessThan<E>> || std::is_same_v<K, GreaterThan<E>>) {
                leaf(kind.reference, kind.value, ConditionalProperty::Value);
            } else if constexpr (std::is_same_v<K, MatchesRegex<E>> || std::is_same_v<K, IsRuntimeValue<E>>) {
                // A fresh text per leaf: what a callback writes into it is dropped.
                vxk::UString scratch{E};
                leaf(kind.reference, scratch, ConditionalProperty::Value);
            } else if constexpr (std::is_same_v<K, IsEnabled<E>>) {
                vxk::UString scratch{E};
                leaf(kind.reference, scratch, ConditionalProperty::Enabled);
            } else if constexpr (std::is_same_v<K, AllOf<E>> || std::is_same_v<K, AnyOf<E>>) {
                if (kind.list)
                    for (Expr& sub : kind.list->expressions)
                        walkLeaves<E>(sub, leaf);
            } else if constexpr (std::is_same_v<K, Not<E>>) {
                // Expr is spelled out because the owning pointer does not pass constness on;
                // deduction would switch a const walk to the mutable instantiation.
                if (kind.expression)
                    walkLeaves<E, Expr>(kind.expression->expression, leaf);
            }
        },
        expression.base());
}

} // namespace

template <Encoding E>
std::vector<Dependency<E>> dependencies(const Expression<E>& expression) noexcept
{
    // Declared outside the try so that a failed walk still returns its records, then unsorted and
    // possibly repeated.
    std::vector<Dependency<E>> result;
    try {
        auto collect = [&](const Reference<E>& reference, const vxk::UString&, ConditionalProperty property) {
            result.push_back(Dependency<E>{reference.name, property});
        };
        walkLeaves<E>(expression, collect);
        // unique drops adjacent repeats only, so the sort must come first: b, a, b becomes a, b, b
        // and then a, b.
        std::sort(result.begin(), result.end());
        result.erase(std::unique(result.begin(), result.end()), result.end());
    } catch (...) { }
    return result;
}

template <Encoding E>
void visitDependencyTargets(Expression<E>& expression, std::function<void(Reference<E>&, vxk::UString&)> callback)
{
    // Edits the callback made before a failure stay in the tree.
    try {
        auto visit = [&](Reference<E>& reference, vxk::UString& text, ConditionalProperty) {
            callback(reference, text);
        };
        walkLeaves<E>(expression, visit);
    } catch (...) { }
}

template std::vector<Dependency<vxk::Encoding::Default>>
dependencies(const Expression<vxk::Encoding::Default>&) noexcept;
template std::vector<Dependency<vxk::Encoding::Utf16>> dependencies(const Expression<vxk::Encoding::Utf16>&) noexcept;
template void visitDependencyTargets(Expression<vxk::Encoding::Default>&,
                                     std::function<void(Reference<vxk::Encoding::Default>&, vxk::UString&)>);
template void visitDependencyTargets(Expression<vxk::Encoding::Utf16>&,
                                     std::function<void(Reference<vxk::Encoding::Utf16>&, vxk::UString&)>);

} // namespace ui::condexpr
