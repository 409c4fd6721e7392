// Switches an annotation's word wrap on or off as one undoable step. Switching it off lets the note
// size to its text, so the step records the size first; undo sets that size back before wrapping
// again.
#pragma once

#include "operations/tllocaldocoperation.h"
#include "wsmodel/tlobjprops.h"

#include <QSizeF>

class CommentSetWordWrapOperation : public TLLocalDocOperation<TLDoc>
{
public:
    CommentSetWordWrapOperation(TLDoc* doc, unsigned long long annotationId, bool wrap);
    CommentSetWordWrapOperation(TLDoc* doc, const TLObjProps* annotation, bool wrap);

    QSizeF recordedSize() const { return size_; }
    bool affectsObjectIndex() const { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    unsigned long long annotationId_;
    bool wrap_;
    QSizeF size_{-1, -1};
};
