// A text read once into the form its natural order compares: two keys compare as naturalCompare compares
// their texts. Sorting n names compares them about n log n times; with keys each name is read once
// (digit runs found, letters folded), and a comparison is a walk along two arrays of numbers.
#pragma once

#include <QtCore/QString>

#include <vector>

namespace ui::core {

class NaturalSortKey
{
public:
    explicit NaturalSortKey(const QString& text);

    // Negative, zero or positive as naturalCompare(text(), other.text()).
    int compare(const NaturalSortKey& other) const;
    bool operator<(const NaturalSortKey& other) const { return compare(other) < 0; }

    const QString& text() const { return text_; }

private:
    // One entry per letter (its folded code point, in the upper half) and per digit run (the digit
    // character's rank in the upper half, the run's length without leading zeros in the lower, then one
    // entry per significant digit): two runs at the same place compare by length, then digit by digit,
    // and a run against a letter by the rank alone.
    std::vector<quint64> primary_;
    // The leading zeros of each digit run, in order: the first difference decides between texts
    // otherwise equal.
    std::vector<quint32> zeros_;
    QString text_;
};

} // namespace ui::core
