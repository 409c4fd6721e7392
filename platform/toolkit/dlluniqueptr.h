// An owning pointer that can cross library boundaries: the deleter is made together with the object and
// travels with the pointer, so the object is destroyed by the code that made it.
#pragma once

#include <memory>
#include <utility>

namespace vxk::dll {

template <typename T>
using unique_ptr = std::unique_ptr<T, void (*)(T*)>;

template <typename T, typename... Args>
unique_ptr<T> make_unique(Args&&... args)
{
    return unique_ptr<T>(new T(std::forward<Args>(args)...), [](T* object) { delete object; });
}

} // namespace vxk::dll
