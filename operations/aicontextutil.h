// Which canvas objects may stand in the assistant's context: a bookmark stands for the nodes it
// holds, a loop for itself and the nodes it holds; and the objects the assistant is handed for a
// context, which take in what their bookmarks and loops hold and the links between them.
#pragma once

#include <QSet>

class TLCanvas;
class TLObject;

namespace ui::ai::util {

// The identifiers of `ids` that may be in the context of `canvas`, bookmarks replaced by their
// transformers, feature types, loops and input/output nodes, loops joined by theirs. Identifiers
// without an object are dropped; an empty set for a canvas that is null or shows no document.
QSet<unsigned long long> getValidAIContextIds(TLCanvas* canvas, const QSet<unsigned long long>& ids);

// Widens `objects` in place: every bookmark or loop in it adds the transformers, feature types, loops
// and input/output nodes it holds (the bookmarks and loops stay), then every feature link of the
// canvas's document whose two ends' nodes are both in the set joins it (links widen nothing further).
// Nothing happens for a canvas that is null or shows no document.
void expandObjectSetForAIContext(TLCanvas* canvas, QSet<TLObject*>& objects);

} // namespace ui::ai::util
