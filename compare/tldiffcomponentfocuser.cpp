#include "compare/tldiffcomponentfocuser.h"

#include "compare/tldiffsplitsummaryview.h"

void TLDiffComponentFocuser::setRecompareFocus(TLDoc* doc, const TLObjProps::PersistentID& id)
{
    doc_ = doc;
    target_ = id;
}

void TLDiffComponentFocuser::setRecompareFocus(const TLDoc& doc, const TLDiffSummaryItem& item)
{
    doc_ = &doc;
    target_ = SummaryKey(item.uniqueIdentifier(), item.componentType());
}

void TLDiffComponentFocuser::clearRecompareFocus()
{
    target_.reset();
    doc_ = nullptr;
}

bool TLDiffComponentFocuser::canFocus() const
{
    return target_.has_value() && doc_ != nullptr;
}

void TLDiffComponentFocuser::focusView(TLDiffSplitSummaryView& view) const
{
    if (!canFocus())
        return;
    if (const auto* id = std::get_if<TLObjProps::PersistentID>(&*target_))
        view.showPropertyView(*id, doc_);
    else if (const auto* key = std::get_if<SummaryKey>(&*target_))
        view.showPropertyView(key->first, key->second, doc_);
}
