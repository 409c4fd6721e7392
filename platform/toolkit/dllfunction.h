// Callables handed across library boundaries: may be empty, called, copied and moved.
#pragma once

#include <functional>

namespace vxk::dll {

template <typename Signature>
using function = std::function<Signature>;

} // namespace vxk::dll
