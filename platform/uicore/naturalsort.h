// Natural ("number-aware") order of names, as people expect it in lists: runs of digits compare by their
// value, so "B2" comes before "B10", and letters compare without regard to letter case, so "apple"
// comes before "Banana". Texts that are equal under those rules are ordered by fewer leading zeros first
// ("B2" before "B02"), then upper case before lower case, then code point by code point, so that only
// identical texts compare equal and sorting is deterministic. Digit runs of any length are compared
// without overflow.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace ui::core {

// Negative when a comes first, zero when a and b are identical, positive when b comes first.
int naturalCompare(const QString& a, const QString& b);

// True when a comes before b in natural order (a less-than for sorting).
bool naturalStringCompare(const QString& a, const QString& b);

// Sorts the list in natural order, in place.
void naturalSortStringList(QStringList& list);

} // namespace ui::core
