// Remembers which component the user was looking at before a re-comparison (a canvas object by
// persistent identifier, or a summary entry by unique identifier and kind), so that its property
// view can be opened again in the rebuilt summary.
#pragma once

#include "compare/tldiffsummaryitem.h"
#include "compare/tldiffviewtypes.h"

#include <optional>
#include <utility>
#include <variant>

class TLDiffSplitSummaryView;
class TLDoc;

class TLDiffComponentFocuser
{
public:
    void setRecompareFocus(TLDoc* doc, const TLObjProps::PersistentID& id);
    void setRecompareFocus(const TLDoc& doc, const TLDiffSummaryItem& item);
    void clearRecompareFocus();
    bool canFocus() const;
    // Opens the remembered component's property view; only when canFocus().
    void focusView(TLDiffSplitSummaryView& view) const;

private:
    using SummaryKey = std::pair<QString, TLDiffSummaryItem::ComponentType>;
    std::optional<std::variant<TLObjProps::PersistentID, SummaryKey>> target_;
    const TLDoc* doc_ = nullptr;
};
