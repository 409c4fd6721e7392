// What a comparison tab restores after a re-comparison: the active document, the canvas
// selections of both sides, the summary's scroll position and the two toolbar toggles.
#pragma once

#include "compare/tldiffviewtypes.h"

#include <QString>

#include <optional>

struct TLDiffViewState
{
    std::optional<QString> activeDocTitle;
    std::optional<int> summaryScrollPosition;
    std::optional<TLObjPersistentIDSet> leftSelection;
    std::optional<TLObjPersistentIDSet> rightSelection;
    bool navigatorsShown = true;
    bool navigationSynchronised = true;
};
