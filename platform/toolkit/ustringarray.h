// An ordered list of toolkit strings.
#pragma once

#include "ustring.h"

#include <QtCore/QStringList>

#include <vector>

namespace vxk {

// A list of UString values, in order, duplicates allowed; converts to and from QStringList.
class UStringArray
{
public:
    using const_iterator = std::vector<UString>::const_iterator;
    using iterator = std::vector<UString>::iterator;

    UStringArray() = default;
    UStringArray(std::initializer_list<UString> items) : items_(items) { }

    // Each text is converted on its own, so a list built here starts with one encoding throughout.
    // Nothing holds it to that later: append and push_back keep an item in whatever encoding it
    // arrives with.
    static UStringArray fromQStringList(const QStringList& texts, Encoding::Type target = Encoding::Default)
    {
        UStringArray result;
        result.items_.reserve(std::size_t(texts.size()));
        for (const QString& text : texts)
            result.items_.push_back(UString::fromQString(text, target));
        return result;
    }

    // Only the texts survive this direction. A list rebuilt from the result takes the encoding
    // passed to fromQStringList, not the ones the items had here.
    QStringList toQStringList() const
    {
        QStringList result;
        result.reserve(qsizetype(items_.size()));
        for (const UString& item : items_)
            result.append(item.toQString());
        return result;
    }

    // The item is taken by value and moved in, so a caller may give up its own string without a
    // copy. Growth can reallocate and so invalidate iterators and references into the list.
    void append(UString item) { items_.push_back(std::move(item)); }
    void push_back(UString item) { items_.push_back(std::move(item)); }
    std::size_t size() const noexcept { return items_.size(); }
    bool empty() const noexcept { return items_.empty(); }
    void clear() noexcept { items_.clear(); }
    // The index is not checked and must be below size(); at() throws std::out_of_range instead.
    const UString& operator[](std::size_t i) const { return items_[i]; }
    UString& operator[](std::size_t i) { return items_[i]; }
    const UString& at(std::size_t i) const { return items_.at(i); }
    UString& at(std::size_t i) { return items_.at(i); }
    const_iterator begin() const noexcept { return items_.begin(); }
    const_iterator end() const noexcept { return items_.end(); }
    iterator begin() noexcept { return items_.begin(); }
    iterator end() noexcept { return items_.end(); }

    // Equal means same length and equal texts position by position. Items are compared by text, so
    // the same word in Latin-1 and in UTF-16 still matches.
    friend bool operator==(const UStringArray& a, const UStringArray& b) { return a.items_ == b.items_; }

private:
    std::vector<UString> items_;
};

} // namespace vxk
