// The three-state outcome of a condition.
#pragma once

#include <cstdint>

namespace ui::condexpr {

enum class EvaluationResult : std::uint8_t {
    Unknown = 1, // the condition cannot be decided from the parameters' state
    False = 2,
    True = 3,
};

} // namespace ui::condexpr
