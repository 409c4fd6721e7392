// The Parameter Editor's item for one bookmark: the bookmark editor, applied as one step "Edit Bookmark
// Parameters"; its toolbar offers the bookmark's help and, while the workspace caches data and the
// bookmark holds something to run, the runs to, of and from its contents.
#pragma once

#include "editors/tlqueryviewdetailsitem.h"

class QZYVBookmarkEditorView;
class TLBookmarkNode;
class TLDoc;

class TLBookmarkDetailsItem : public TLQueryViewDetailsItem
{
    Q_OBJECT

public:
    TLBookmarkDetailsItem(TLBookmarkNode* bookmark, QWidget* parent);

    QWidget* getViewWidget(bool readOnly) override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVBookmarkEditorView* bookmarkView() const;

private:
    // The bookmark, looked up again: it may have gone since the item was made.
    TLBookmarkNode* bookmark() const;

    TLDoc* doc_ = nullptr;
    QList<QAction*> actions_;
};
