// A set of flags over an enumeration whose enumerators are bit values.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace vxk {

template<typename E>
class EnumBitMask
{
    static_assert(std::is_enum_v<E>, "EnumBitMask is made over an enumeration");

public:
    using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;

    constexpr EnumBitMask() noexcept = default;
    constexpr EnumBitMask(E flag) noexcept : m_bits(Bits(flag)) {}
    constexpr EnumBitMask(std::initializer_list<E> flags) noexcept
    {
        for (const E flag : flags)
            m_bits |= Bits(flag);
    }
    // A mask from its raw bits (for example the value 7 read from a setting).
    static constexpr EnumBitMask fromBits(Bits bits) noexcept
    {
        EnumBitMask mask;
        mask.m_bits = bits;
        return mask;
    }

    constexpr Bits bits() const noexcept { return m_bits; }
    // Whether every bit of flag is set.
    constexpr bool test(E flag) const noexcept { return Bits(flag) != 0 && (m_bits & Bits(flag)) == Bits(flag); }
    constexpr bool testAny(EnumBitMask other) const noexcept { return (m_bits & other.m_bits) != 0; }
    constexpr bool any() const noexcept { return m_bits != 0; }
    constexpr bool none() const noexcept { return m_bits == 0; }
    constexpr EnumBitMask& set(E flag, bool on = true) noexcept
    {
        m_bits = on ? Bits(m_bits | Bits(flag)) : Bits(m_bits & Bits(~Bits(flag)));
        return *this;
    }
    constexpr EnumBitMask& reset(E flag) noexcept { return set(flag, false); }

    constexpr EnumBitMask& operator|=(EnumBitMask other) noexcept
    {
        m_bits |= other.m_bits;
        return *this;
    }
    constexpr EnumBitMask& operator&=(EnumBitMask other) noexcept
    {
        m_bits &= other.m_bits;
        return *this;
    }
    friend constexpr EnumBitMask operator|(EnumBitMask a, EnumBitMask b) noexcept { return fromBits(a.m_bits | b.m_bits); }
    friend constexpr EnumBitMask operator&(EnumBitMask a, EnumBitMask b) noexcept { return fromBits(a.m_bits & b.m_bits); }
    friend constexpr EnumBitMask operator^(EnumBitMask a, EnumBitMask b) noexcept { return fromBits(a.m_bits ^ b.m_bits); }
    friend constexpr bool operator==(EnumBitMask a, EnumBitMask b) noexcept { return a.m_bits == b.m_bits; }

private:
    Bits m_bits = 0;
};

} // namespace vxk
