/*
 * Keeps the ordered highlights of one item, the last entry being the one reported. Besides the
 * list there is one saved comparison highlight: show() fills it, puts it back under a new entry,
 * and on hiding restores it alone and empties the slot.
 */
#include "canvas/tlhighlightstack.h"

#include <QMetaEnum>

#include <algorithm>

bool TLHighlightStack::pop()
{
    if (stack_.isEmpty())
        return false;
    stack_.removeLast();
    return true;
}

void TLHighlightStack::setDiff(TLObjProps::HighlightType type)
{
    auto it = std::find_if(stack_.begin(), stack_.end(), isDiffHighlight);
    if (it != stack_.end())
        *it = type;
    else
        stack_.append(type);
}

bool TLHighlightStack::clearDiff()
{
    const bool saved = savedDiff_.has_value();
    savedDiff_.reset();
    // The removal stands left of the || so that it runs even when a saved highlight alone would
    // make the answer true.
    return stack_.removeIf(isDiffHighlight) > 0 || saved;
}

void TLHighlightStack::show(bool on, TLObjProps::HighlightType type)
{
    // With a comparison highlight D and an ordinary type T, [D] becomes [D, T] on showing and [D]
    // again on hiding.
    if (!stack_.isEmpty() && isDiffHighlight(stack_.last()))
        savedDiff_ = stack_.last();
    stack_.clear();
    if (on) {
        if (savedDiff_)
            stack_.append(*savedDiff_);
        stack_.append(type);
    } else if (savedDiff_) {
        stack_.append(*savedDiff_);
        savedDiff_.reset();
    }
}

std::optional<TLObjProps::HighlightType> TLHighlightStack::top() const
{
    if (stack_.isEmpty())
        return std::nullopt;
    return stack_.last();
}

QString TLHighlightStack::topName() const
{
    if (stack_.isEmpty())
        return QStringLiteral("Unknown");
    const char* key = QMetaEnum::fromType<TLObjProps::HighlightType>().valueToKey(stack_.last());
    return key ? QString::fromLatin1(key) : QStringLiteral("Unknown");
}
