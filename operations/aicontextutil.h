// Which canvas objects may stand in the assistant's context: a bookmark stands for the nodes it
// holds, a loop for itself and the nodes it holds.
#pragma once

#include <QSet>

class TLCanvas;

namespace ui::ai::util {

// The identifiers of `ids` that may be in the context of `canvas`, bookmarks replaced by their
// transformers, feature types, loops and input/output nodes, loops joined by theirs. Identifiers
// without an object are dropped; an empty set for a canvas that is null or shows no document.
QSet<unsigned long long> getValidAIContextIds(TLCanvas* canvas, const QSet<unsigned long long>& ids);

} // namespace ui::ai::util
