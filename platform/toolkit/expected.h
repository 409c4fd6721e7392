// A value or the error that stands in its place, for calls that report failure without throwing.
#pragma once

#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

namespace vxk::dll {

// The error half of an expected, used to build a failed result: return unexpected(status);
template <typename E>
class unexpected
{
public:
    template <typename Err = E,
              typename = std::enable_if_t<
                  !std::is_same_v<std::remove_cvref_t<Err>, unexpected> && std::is_constructible_v<E, Err>>>
    constexpr explicit unexpected(Err&& error) : error_(std::forward<Err>(error))
    { }

    constexpr const E& error() const& noexcept { return error_; }
    constexpr E& error() & noexcept { return error_; }
    constexpr E&& error() && noexcept { return std::move(error_); }

private:
    E error_;
};

template <typename E>
unexpected(E) -> unexpected<E>;

template <typename T>
struct is_unexpected : std::false_type
{ };
template <typename E>
struct is_unexpected<unexpected<E>> : std::true_type
{ };

// Thrown by value() of an expected that holds an error: asking for a value that is not there.
class bad_expected_access : public std::logic_error
{
public:
    bad_expected_access() : std::logic_error("expected holds an error, not a value") { }
};

// Holds either a T or an E. Default-constructs a T; an E goes in through unexpected<E>.
template <typename T, typename E>
class expected
{
public:
    using value_type = T;
    using error_type = E;

    constexpr expected() requires std::is_default_constructible_v<T> : data_(std::in_place_index<0>) { }

    template <typename U = T,
              typename = std::enable_if_t<
                  !std::is_same_v<std::remove_cvref_t<U>, expected> && !is_unexpected<std::remove_cvref_t<U>>::value
                  && std::is_constructible_v<T, U>>>
    constexpr expected(U&& value) : data_(std::in_place_index<0>, std::forward<U>(value))
    { }

    template <typename G>
    constexpr expected(const unexpected<G>& error) : data_(std::in_place_index<1>, error.error())
    { }

    template <typename G>
    constexpr expected(unexpected<G>&& error) : data_(std::in_place_index<1>, std::move(error).error())
    { }

    constexpr bool has_value() const noexcept { return data_.index() == 0; }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    constexpr T& value() &
    {
        requireValue();
        return std::get<0>(data_);
    }
    constexpr const T& value() const&
    {
        requireValue();
        return std::get<0>(data_);
    }
    constexpr T&& value() &&
    {
        requireValue();
        return std::get<0>(std::move(data_));
    }

    template <typename U>
    constexpr T value_or(U&& fallback) const&
    {
        return has_value() ? std::get<0>(data_) : static_cast<T>(std::forward<U>(fallback));
    }

    // Only meaningful when the expected holds an error.
    constexpr const E& error() const& { return std::get<1>(data_); }
    constexpr E& error() & { return std::get<1>(data_); }
    constexpr E&& error() && { return std::get<1>(std::move(data_)); }

    constexpr T& operator*() & { return std::get<0>(data_); }
    constexpr const T& operator*() const& { return std::get<0>(data_); }
    constexpr T* operator->() { return &std::get<0>(data_); }
    constexpr const T* operator->() const { return &std::get<0>(data_); }

private:
    constexpr void requireValue() const
    {
        if (!has_value())
            throw bad_expected_access();
    }

    std::variant<T, E> data_;
};

// A result without a value: empty on success, an E on failure.
template <typename E>
class expected<void, E>
{
public:
    using value_type = void;
    using error_type = E;

    constexpr expected() noexcept = default;

    template <typename G>
    constexpr expected(const unexpected<G>& error) : error_(std::in_place, error.error())
    { }

    template <typename G>
    constexpr expected(unexpected<G>&& error) : error_(std::in_place, std::move(error).error())
    { }

    constexpr bool has_value() const noexcept { return !error_.has_value(); }
    constexpr explicit operator bool() const noexcept { return has_value(); }

    constexpr void value() const
    {
        if (!has_value())
            throw bad_expected_access();
    }

    constexpr const E& error() const& { return *error_; }
    constexpr E& error() & { return *error_; }
    constexpr E&& error() && { return std::move(*error_); }

private:
    std::optional<E> error_;
};

} // namespace vxk::dll
