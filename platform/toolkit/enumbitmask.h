// A set of flags over an enumeration whose enumerators are bit values.
#pragma once

#include <initializer_list>
#include <type_traits>

namespace vxk {

// Keeps a set of flags in one unsigned integer as wide as the enumeration's underlying type. A
// single enumerator converts implicitly to a mask, so a mask combines directly with a flag; at
// least one operand must already be a mask for these operators to be chosen. set() and the
// compound operators change the mask in place, while the binary operators build a new one through
// fromBits.
template <typename E>
class EnumBitMask
{
    static_assert(std::is_enum_v<E>, "EnumBitMask is made over an enumeration");

public:
    using Bits = std::make_unsigned_t<std::underlying_type_t<E>>;

    constexpr EnumBitMask() noexcept = default;
    constexpr EnumBitMask(E flag) noexcept : bits_(Bits(flag)) { }
    constexpr EnumBitMask(std::initializer_list<E> flags) noexcept
    {
        for (const E flag : flags)
            bits_ |= Bits(flag);
    }
    // A mask from its raw bits (for example the value 7 read from a setting).
    static constexpr EnumBitMask fromBits(Bits bits) noexcept
    {
        // The bits are not checked against the enumerators: unknown ones are kept and count in
        // any() and in comparisons.
        EnumBitMask mask;
        mask.bits_ = bits;
        return mask;
    }

    constexpr Bits bits() const noexcept { return bits_; }
    // Whether every bit of flag is set.
    constexpr bool test(E flag) const noexcept { return Bits(flag) != 0 && (bits_ & Bits(flag)) == Bits(flag); }
    // One shared bit is enough here, while test() needs every bit of its flag: with bits_ 1,
    // testAny of a mask 3 is true but test of a flag 3 is false.
    constexpr bool testAny(EnumBitMask other) const noexcept { return (bits_ & other.bits_) != 0; }
    constexpr bool any() const noexcept { return bits_ != 0; }
    constexpr bool none() const noexcept { return bits_ == 0; }
    constexpr EnumBitMask& set(E flag, bool on = true) noexcept
    {
        // The casts undo integer promotion. With 8-bit Bits, clearing 0x04 from 0x07 inverts the
        // flag as an int, cuts it back to 0xFB and leaves 0x03.
        bits_ = on ? Bits(bits_ | Bits(flag)) : Bits(bits_ & Bits(~Bits(flag)));
        return *this;
    }
    constexpr EnumBitMask& reset(E flag) noexcept { return set(flag, false); }

    constexpr EnumBitMask& operator|=(EnumBitMask other) noexcept
    {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr EnumBitMask& operator&=(EnumBitMask other) noexcept
    {
        bits_ &= other.bits_;
        return *this;
    }
    friend constexpr EnumBitMask operator|(EnumBitMask a, EnumBitMask b) noexcept
    {
        return fromBits(a.bits_ | b.bits_);
    }
    friend constexpr EnumBitMask operator&(EnumBitMask a, EnumBitMask b) noexcept
    {
        return fromBits(a.bits_ & b.bits_);
    }
    friend constexpr EnumBitMask operator^(EnumBitMask a, EnumBitMask b) noexcept
    {
        return fromBits(a.bits_ ^ b.bits_);
    }
    friend constexpr bool operator==(EnumBitMask a, EnumBitMask b) noexcept { return a.bits_ == b.bits_; }

private:
    Bits bits_ = 0;
};

} // namespace vxk
