// An owning pointer whose deleter travels with it, so that an object made in one library is destroyed
// by the code that made it, whatever pointer type the owner holds it by.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

namespace vxk::dll {

template<typename T>
class unique_ptr
{
public:
    using Deleter = void (*)(void*);

    constexpr unique_ptr() noexcept = default;
    constexpr unique_ptr(std::nullptr_t) noexcept {}
    // Takes ownership of object, destroyed later by deleter(object) with the pointer given here.
    template<typename U>
    unique_ptr(U* object, Deleter deleter) noexcept
        : m_object(object)
        , m_owned(const_cast<void*>(static_cast<const void*>(object)))
        , m_deleter(object ? deleter : nullptr)
    {
    }
    unique_ptr(const unique_ptr&) = delete;
    unique_ptr& operator=(const unique_ptr&) = delete;
    unique_ptr(unique_ptr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
        , m_owned(std::exchange(other.m_owned, nullptr))
        , m_deleter(std::exchange(other.m_deleter, nullptr))
    {
    }
    // From a pointer to a derived type: the original object and deleter are kept.
    template<typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    unique_ptr(unique_ptr<U>&& other) noexcept
        : m_object(other.m_object)
        , m_owned(other.m_owned)
        , m_deleter(other.m_deleter)
    {
        other.m_object = nullptr;
        other.m_owned = nullptr;
        other.m_deleter = nullptr;
    }
    unique_ptr& operator=(unique_ptr&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_object = std::exchange(other.m_object, nullptr);
            m_owned = std::exchange(other.m_owned, nullptr);
            m_deleter = std::exchange(other.m_deleter, nullptr);
        }
        return *this;
    }
    unique_ptr& operator=(std::nullptr_t) noexcept
    {
        reset();
        return *this;
    }
    ~unique_ptr() { reset(); }

    void reset() noexcept
    {
        void* owned = std::exchange(m_owned, nullptr);
        const Deleter deleter = std::exchange(m_deleter, nullptr);
        m_object = nullptr;
        if (owned && deleter)
            deleter(owned);
    }

    T* get() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    T* operator->() const noexcept { return m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    Deleter deleter() const noexcept { return m_deleter; }

private:
    template<typename U>
    friend class unique_ptr;

    T* m_object = nullptr;
    void* m_owned = nullptr;
    Deleter m_deleter = nullptr;
};

// Makes a T with new and a deleter that destroys it as a T.
template<typename T, typename... Args>
unique_ptr<T> make_unique(Args&&... args)
{
    return unique_ptr<T>(new T(std::forward<Args>(args)...), [](void* object) { delete static_cast<T*>(object); });
}

} // namespace vxk::dll
