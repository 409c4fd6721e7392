// What a condition reads: every referenced parameter with the property it reads (value or enabled
// state), and a walk that hands each reference to a callback that may rename it in place.
#pragma once

#include "condexpr/expression.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace ui::condexpr {

enum class ConditionalProperty : std::uint8_t {
    Enabled = 0, // read by IsEnabled
    Value = 1, // read by Equals, LessThan, GreaterThan, MatchesRegex, IsRuntimeValue
};

template <Encoding E>
struct Dependency
{
    vxk::UString name{E};
    ConditionalProperty property = ConditionalProperty::Value;

    friend bool operator==(const Dependency& a, const Dependency& b)
    {
        return a.property == b.property && a.name == b.name;
    }
    friend bool operator!=(const Dependency& a, const Dependency& b) { return !(a == b); }
    // By name (code units, unsigned; a prefix first), then Enabled before Value.
    friend bool operator<(const Dependency& a, const Dependency& b)
    {
        const int order = a.name.compare(b.name);
        return order != 0 ? order < 0 : a.property < b.property;
    }
};

// The referenced parameters, ascending and each once. Never throws: when the walk fails part-way (an
// expression without content) the records collected so far are returned as they stand.
template <Encoding E>
std::vector<Dependency<E>> dependencies(const Expression<E>& expression) noexcept;

// Calls the callback once per leaf, depth first, left to right, with the leaf's reference and a text:
// the comparison's own value for Equals, LessThan and GreaterThan (changes stay), an empty scratch text
// for the other leaves. A failure during the walk, the callback's included, stops it quietly.
template <Encoding E>
void visitDependencyTargets(Expression<E>& expression, std::function<void(Reference<E>&, vxk::UString&)> callback);

extern template std::vector<Dependency<vxk::Encoding::Default>>
dependencies(const Expression<vxk::Encoding::Default>&) noexcept;
extern template std::vector<Dependency<vxk::Encoding::Utf16>>
dependencies(const Expression<vxk::Encoding::Utf16>&) noexcept;
extern template void visitDependencyTargets(Expression<vxk::Encoding::Default>&,
                                            std::function<void(Reference<vxk::Encoding::Default>&, vxk::UString&)>);
extern template void visitDependencyTargets(Expression<vxk::Encoding::Utf16>&,
                                            std::function<void(Reference<vxk::Encoding::Utf16>&, vxk::UString&)>);

} // namespace ui::condexpr
