/*
 * Stores texts as one run of characters plus an array of end offsets, so a value starts where the
 * one before it ends: "ab", "", "cde" give the ends 2, 2, 5. append(), replace() and removeAt()
 * call prepare() before they write, which leaves this object as sole holder of a block with enough
 * room. A null d_ stands for no values and needs no allocation. Indexes are not checked, so
 * callers must keep them below size().
 */
#include "engine/zyvattributevalues.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

// The block comes back with one reference, which belongs to the caller. Both arrays are left
// unfilled.
ZYVAttributeValues::Block* ZYVAttributeValues::allocate(std::uint32_t endCapacity, std::uint32_t charCapacity)
{
    const std::size_t size = sizeof(Block) + std::size_t(endCapacity) * sizeof(std::uint32_t) + std::size_t(charCapacity) * sizeof(QChar);
    void* memory = std::malloc(size);
    if (!memory)
        throw std::bad_alloc();
    auto* block = new (memory) Block;
    block->ref.storeRelaxed(1);
    block->count = 0;
    block->endCapacity = endCapacity;
    block->used = 0;
    block->charCapacity = charCapacity;
    return block;
}

void ZYVAttributeValues::release(Block* block)
{
    // deref() returns false when the last reference goes; other holders keep the block alive until
    // then.
    if (block && !block->ref.deref()) {
        block->~Block();
        std::free(block);
    }
}

ZYVAttributeValues::ZYVAttributeValues(const QStringList& values)
{
    if (values.isEmpty())
        return;
    qsizetype chars = 0;
    for (const QString& v : values)
        chars += v.size();
    // Sizing for the whole list first means the appends below fit without moving the block.
    reserve(values.size(), chars);
    for (const QString& v : values)
        append(v);
}

ZYVAttributeValues::ZYVAttributeValues(const ZYVAttributeValues& other) noexcept : d_(other.d_)
{
    if (d_)
        d_->ref.ref();
}

ZYVAttributeValues& ZYVAttributeValues::operator=(const ZYVAttributeValues& other) noexcept
{
    // Also covers self-assignment, where the block must keep its reference.
    if (d_ != other.d_) {
        if (other.d_)
            other.d_->ref.ref();
        release(d_);
        d_ = other.d_;
    }
    return *this;
}

ZYVAttributeValues& ZYVAttributeValues::operator=(ZYVAttributeValues&& other) noexcept
{
    // The old block goes to the other object, whose destructor drops the reference.
    std::swap(d_, other.d_);
    return *this;
}

ZYVAttributeValues::~ZYVAttributeValues()
{
    release(d_);
}

QStringList ZYVAttributeValues::toList() const
{
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        out.append(at(i).toString());
    return out;
}

bool ZYVAttributeValues::operator==(const ZYVAttributeValues& other) const
{
    if (d_ == other.d_)
        return true;
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i) != other.at(i))
            return false;
    return true;
}

bool ZYVAttributeValues::operator==(const QStringList& other) const
{
    if (size() != other.size())
        return false;
    for (qsizetype i = 0; i < size(); ++i)
        if (at(i) != other.at(i))
            return false;
    return true;
}

void ZYVAttributeValues::prepare(qsizetype moreValues, qsizetype moreChars)
{
    const qsizetype count = size();
    const qsizetype used = d_ ? d_->used : 0;
    // A shared block is copied even when it has room, since writing to it would change the other
    // holders' values.
    const bool own = d_ && d_->ref.loadRelaxed() == 1;
    if (own && count + moreValues <= d_->endCapacity && used + moreChars <= d_->charCapacity)
        return;
    // Half the 32-bit range keeps offsets and sums well inside std::uint32_t; larger requests
    // throw before anything has changed.
    constexpr qsizetype kMax = std::numeric_limits<std::uint32_t>::max() / 2;
    if (count + moreValues > kMax || used + moreChars > kMax)
        throw std::bad_alloc();
    // Growing: half as much again, so that values appended one by one cost constant time each.
    qsizetype endCapacity = d_ ? d_->endCapacity : 0;
    qsizetype charCapacity = d_ ? d_->charCapacity : 0;
    // An own block of 10 ends that needs an 11th gets room for 15. A shared one that is too small
    // gets just what is asked for, and otherwise the copy keeps the capacity it had.
    if (count + moreValues > endCapacity)
        endCapacity = std::max(count + moreValues, own || !d_ ? endCapacity + endCapacity / 2 : qsizetype(0));
    if (used + moreChars > charCapacity)
        charCapacity = std::max(used + moreChars, own || !d_ ? charCapacity + charCapacity / 2 : qsizetype(0));
    Block* block = allocate(std::uint32_t(std::min(endCapacity, kMax)), std::uint32_t(std::min(charCapacity, kMax)));
    if (d_) {
        block->count = d_->count;
        block->used = d_->used;
        std::memcpy(reinterpret_cast<std::uint32_t*>(block + 1), ends(), std::size_t(count) * sizeof(std::uint32_t));
        // The characters start after the new block's own endCapacity, which may differ from the
        // old one, so the two arrays cannot be copied in one go.
        std::memcpy(reinterpret_cast<QChar*>(reinterpret_cast<std::uint32_t*>(block + 1) + block->endCapacity), chars(),
                    std::size_t(used) * sizeof(QChar));
    }
    release(d_);
    d_ = block;
}

void ZYVAttributeValues::append(QStringView value)
{
    // prepare() may free the block the view points into, so the text is copied first. The copy
    // lies outside the block, so the call recurses just once.
    if (d_ && value.data() >= chars() && value.data() < chars() + d_->charCapacity) {
        append(QStringView(value.toString())); // a view of this block, which may move
        return;
    }
    prepare(1, value.size());
    std::memcpy(chars() + d_->used, value.data(), std::size_t(value.size()) * sizeof(QChar));
    d_->used += std::uint32_t(value.size());
    ends()[d_->count] = d_->used;
    ++d_->count;
}

void ZYVAttributeValues::replace(qsizetype i, QStringView value)
{
    const QStringView old = at(i);
    if (old == value)
        return;
    const qsizetype delta = value.size() - old.size();
    // The value may be a view of this block's own characters: kept aside while the block changes.
    const QString kept = value.toString();
    // A shorter value needs no more room, but the call is still needed to stop sharing the block.
    // The offsets are read after it because the block may have moved.
    prepare(0, std::max<qsizetype>(delta, 0));
    const std::uint32_t begin = i == 0 ? 0 : ends()[i - 1];
    const std::uint32_t end = ends()[i];
    // Moves the values behind to their new place before the new text is written, as a longer text
    // would overwrite them. With "ab", "cde", "f", replacing index 1 by "x" moves "f" from 5 to 3,
    // and the ends 2, 5, 6 become 2, 3, 4.
    std::memmove(chars() + begin + kept.size(), chars() + end, std::size_t(d_->used - end) * sizeof(QChar));
    std::memcpy(chars() + begin, kept.constData(), std::size_t(kept.size()) * sizeof(QChar));
    for (qsizetype k = i; k < d_->count; ++k)
        ends()[k] = std::uint32_t(qsizetype(ends()[k]) + delta);
    d_->used = std::uint32_t(qsizetype(d_->used) + delta);
}

void ZYVAttributeValues::removeAt(qsizetype i)
{
    prepare(0, 0);
    const std::uint32_t begin = i == 0 ? 0 : ends()[i - 1];
    const std::uint32_t end = ends()[i];
    const std::uint32_t length = end - begin;
    std::memmove(chars() + begin, chars() + end, std::size_t(d_->used - end) * sizeof(QChar));
    // Later ends move down one slot and lose the removed length: removing index 1 from the ends 2,
    // 5, 6 leaves 2, 3.
    for (qsizetype k = i + 1; k < d_->count; ++k)
        ends()[k - 1] = ends()[k] - length;
    --d_->count;
    d_->used -= length;
}

void ZYVAttributeValues::clear()
{
    release(d_);
    d_ = nullptr;
}

void ZYVAttributeValues::reserve(qsizetype values, qsizetype chars)
{
    const qsizetype count = size();
    const qsizetype used = d_ ? d_->used : 0;
    // The arguments are totals while prepare() takes additions; the floor of 0 means that a
    // smaller total never cuts values off.
    prepare(std::max<qsizetype>(values - count, 0), std::max<qsizetype>(chars - used, 0));
}

void ZYVAttributeValues::squeeze()
{
    // A shared block stays as it is: a trimmed copy would add memory while the other holders keep
    // the original.
    if (!d_ || d_->ref.loadRelaxed() != 1 || (d_->endCapacity == d_->count && d_->charCapacity == d_->used))
        return;
    Block* block = allocate(d_->count, d_->used);
    block->count = d_->count;
    block->used = d_->used;
    std::memcpy(reinterpret_cast<std::uint32_t*>(block + 1), ends(), std::size_t(d_->count) * sizeof(std::uint32_t));
    std::memcpy(reinterpret_cast<QChar*>(reinterpret_cast<std::uint32_t*>(block + 1) + block->endCapacity), chars(),
                std::size_t(d_->used) * sizeof(QChar));
    release(d_);
    d_ = block;
}

qsizetype ZYVAttributeValues::bytes() const
{
    // Counts capacity rather than use, and a shared block in full for each of its holders.
    return d_ ? qsizetype(sizeof(Block) + d_->endCapacity * sizeof(std::uint32_t) + d_->charCapacity * sizeof(QChar)) : 0;
}
