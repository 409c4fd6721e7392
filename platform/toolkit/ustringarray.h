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
    UStringArray(std::initializer_list<UString> items) : m_items(items) {}

    static UStringArray fromQStringList(const QStringList& texts, Encoding::Type target = Encoding::Default)
    {
        UStringArray result;
        result.m_items.reserve(std::size_t(texts.size()));
        for (const QString& text : texts)
            result.m_items.push_back(UString::fromQString(text, target));
        return result;
    }

    QStringList toQStringList() const
    {
        QStringList result;
        result.reserve(qsizetype(m_items.size()));
        for (const UString& item : m_items)
            result.append(item.toQString());
        return result;
    }

    void append(UString item) { m_items.push_back(std::move(item)); }
    void push_back(UString item) { m_items.push_back(std::move(item)); }
    std::size_t size() const noexcept { return m_items.size(); }
    bool empty() const noexcept { return m_items.empty(); }
    void clear() noexcept { m_items.clear(); }
    const UString& operator[](std::size_t i) const { return m_items[i]; }
    UString& operator[](std::size_t i) { return m_items[i]; }
    const UString& at(std::size_t i) const { return m_items.at(i); }
    UString& at(std::size_t i) { return m_items.at(i); }
    const_iterator begin() const noexcept { return m_items.begin(); }
    const_iterator end() const noexcept { return m_items.end(); }
    iterator begin() noexcept { return m_items.begin(); }
    iterator end() noexcept { return m_items.end(); }

    friend bool operator==(const UStringArray& a, const UStringArray& b) { return a.m_items == b.m_items; }

private:
    std::vector<UString> m_items;
};

} // namespace vxk
