// The attribute values of a feature, in the order of its names: all of them in one block of memory (the
// ends of the values, then their characters), shared by copies until one of them changes. A feature of a
// few short values costs one small allocation instead of one per value and one for the list.
#pragma once

#include <QtCore/QAtomicInt>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringView>

#include <cstdint>

class ZYVAttributeValues
{
public:
    ZYVAttributeValues() = default;
    ZYVAttributeValues(const QStringList& values);
    ZYVAttributeValues(std::initializer_list<QString> values) : ZYVAttributeValues(QStringList(values)) { }
    ZYVAttributeValues(const ZYVAttributeValues& other) noexcept;
    ZYVAttributeValues(ZYVAttributeValues&& other) noexcept : d_(other.d_) { other.d_ = nullptr; }
    ZYVAttributeValues& operator=(const ZYVAttributeValues& other) noexcept;
    ZYVAttributeValues& operator=(ZYVAttributeValues&& other) noexcept;
    ~ZYVAttributeValues();

    qsizetype size() const { return d_ ? d_->count : 0; }
    bool isEmpty() const { return size() == 0; }
    QStringView at(qsizetype i) const
    {
        const std::uint32_t begin = i == 0 ? 0 : ends()[i - 1];
        return QStringView(chars() + begin, qsizetype(ends()[i] - begin));
    }
    QString string(qsizetype i) const { return at(i).toString(); }
    QStringList toList() const;
    bool operator==(const ZYVAttributeValues& other) const;
    bool operator==(const QStringList& other) const;

    void append(QStringView value);
    void replace(qsizetype i, QStringView value);
    void removeAt(qsizetype i);
    void clear();
    // Room for that many values of that many characters in all.
    void reserve(qsizetype values, qsizetype chars);
    // Gives back the room kept for more values (a feature that is held rather than changed further).
    void squeeze();
    // The bytes the block takes (for the engine's accounting of what it holds).
    qsizetype bytes() const;

private:
    struct Block
    {
        QAtomicInt ref;
        std::uint32_t count;
        std::uint32_t endCapacity;
        std::uint32_t used; // characters
        std::uint32_t charCapacity;
    };
    static Block* allocate(std::uint32_t endCapacity, std::uint32_t charCapacity);
    static void release(Block* block);
    const std::uint32_t* ends() const { return reinterpret_cast<const std::uint32_t*>(d_ + 1); }
    std::uint32_t* ends() { return reinterpret_cast<std::uint32_t*>(d_ + 1); }
    const QChar* chars() const { return reinterpret_cast<const QChar*>(ends() + d_->endCapacity); }
    QChar* chars() { return reinterpret_cast<QChar*>(ends() + d_->endCapacity); }
    // Makes the block this object's own, with room for `moreValues` values and `moreChars` characters.
    void prepare(qsizetype moreValues, qsizetype moreChars);

    Block* d_ = nullptr;
};
