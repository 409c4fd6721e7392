// Empties the assistant's context of the canvas that shows the step's document, as one undoable step;
// undo sets the context the caller gave back. Nothing happens while the assistant context is
// unavailable or the document has no canvas.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QSet>

class TLDeselectAllAIContextOperation : public TLLocalDocOperation<TLDoc>
{
public:
    // `previousIds`: the context as it is, which undo restores.
    TLDeselectAllAIContextOperation(TLDoc* doc, const QSet<unsigned long long>& previousIds);
    ~TLDeselectAllAIContextOperation() override;

    const QSet<unsigned long long>& previousIds() const { return previousIds_; }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    // Stores the previous context (restore) or an empty one; true when the context changed.
    bool deselectAllAIContextObjects(TLDoc* doc, bool restore);

    QSet<unsigned long long> previousIds_;
};
