// Inserts a bookmark, around the listed nodes when there are any (it is then sticky: it keeps them
// wherever they are moved), as one undoable step described "Insert Bookmark".
#pragma once

#include "operations/containerinsertoperation.h"

class BookmarkInsertOperation : public ContainerInsertOperation
{
    Q_OBJECT

public:
    BookmarkInsertOperation(TLDoc* doc, const QList<unsigned long long>& contents, const QSizeF& size);

protected:
    TLNode* addNode(TLDoc* doc, TLLayout* layout) override;
    // Takes the listed nodes in, then gives the bookmark its colour: the data colour when every
    // listed node is a feature type or an annotation.
    void postNodeInitialize(TLNode* node) override;
};
