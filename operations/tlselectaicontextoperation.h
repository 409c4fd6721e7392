// Adds objects to, or removes them from, the assistant's context of the canvas that shows the step's
// document, as one undoable step. The step keeps only the identifiers whose membership it changes
// (bookmarks stand for their contents, loops join with theirs), so undo reverses it exactly. Nothing
// happens while the assistant context is unavailable or the document has no canvas.
#pragma once

#include "operations/tllocaldocoperation.h"

#include <QSet>

class TLCanvas;

class TLSelectAIContextOperation : public TLLocalDocOperation<TLDoc>
{
public:
    // select: true adds the objects, false removes them.
    TLSelectAIContextOperation(TLDoc* doc, const QSet<unsigned long long>& ids, bool select);
    ~TLSelectAIContextOperation() override;

    const QSet<unsigned long long>& ids() const { return ids_; }
    bool select() const { return select_; }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    // The canvas of the editor that shows `doc`; null when there is none.
    static TLCanvas* canvasFor(TLDoc* doc);
    // A context is view state, no part of the model: a step that changed one tells the operation stack
    // so, which keeps only steps that changed something.
    static void noteContextChange(TLSuperDoc& superDoc);

private:
    // Unites the canvas's context with the step's identifiers (add) or takes them out of it; true
    // when the context changed.
    bool selectAIContextObjects(TLDoc* doc, bool add);

    QSet<unsigned long long> ids_;
    bool select_;
};
