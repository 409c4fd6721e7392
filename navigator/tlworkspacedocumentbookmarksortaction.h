// "Sort Alphabetical" of the Bookmarks folder: checked, bookmarks are listed by name; unchecked, in
// the document's bookmark order, and can then be dragged to a new place.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLDoc;

class TLWorkspaceDocumentBookmarkSortAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    TLWorkspaceDocumentBookmarkSortAction(TLDoc& doc, QObject* parent);

    void onToggled(bool checked) override;

private:
    TLDoc& doc_;
};
