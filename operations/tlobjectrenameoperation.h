// Renames an object (or edits its description) as one undoable step. The object is found by
// identifier on every run; one that is gone changes nothing, and the same text is a no-op. A feature
// type is renamed through its dataset's feature-type manager, which refuses a name its dataset
// already has; a qualified text ("<qualifier>.<name>") sets its name qualifier, any other clears it. A node sized to its text takes the size its item shows now; a node whose size
// follows its text (when nodes default to their text size) has its size worked out again. Undo
// gives back the old text and a size it saved.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QSizeF>
#include <QString>

class TLObject;

class TLObjectRenameOperation : public TLDocOperation<TLDoc>
{
public:
    TLObjectRenameOperation(TLDoc* doc, unsigned long long id, const QString& newText, bool qualified,
                            bool description);

    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    // The size the object's item on the current canvas shows, invalid without one.
    static QSizeF shownSize(const TLObject* object);

    unsigned long long id_;
    QString newText_;
    bool qualified_;
    QString oldText_;
    bool oldQualified_ = false;
    bool description_;
    QSizeF savedSize_{-1, -1};
    bool done_ = false;
};
