// Values of the core library that several layers share.
#pragma once

namespace ui::core {

struct Core
{
    // The type an attribute takes when nothing says what it holds.
    static constexpr const char* kDefaultAttributeType = "text";
};

} // namespace ui::core
