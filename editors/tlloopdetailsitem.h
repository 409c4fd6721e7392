// The Parameter Editor's item for one loop: the loop editor, applied as one step "Edit Loop Parameters".
#pragma once

#include "editors/tlqueryviewdetailsitem.h"

class QZYVLoopEditorView;
class TLDoc;
class TLLoopNode;

class TLLoopDetailsItem : public TLQueryViewDetailsItem
{
    Q_OBJECT

public:
    TLLoopDetailsItem(TLLoopNode* loop, QWidget* parent);

    QWidget* getViewWidget(bool readOnly) override;
    QList<QAction*> actions(bool readOnly) override;
    void applyChanges() override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVLoopEditorView* loopView() const;

private:
    // The loop, looked up again: it may have gone since the item was made.
    TLLoopNode* loop() const;

    TLDoc* doc_ = nullptr;
    QList<QAction*> actions_;
};
