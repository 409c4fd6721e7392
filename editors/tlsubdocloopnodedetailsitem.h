// The Parameter Editor's item for one loop port of a custom transformer: the choice of the input it
// loops to, applied as one step "Edit Custom Transformer Loop" that renames the loop port. Without an
// input to loop to it offers no Apply.
#pragma once

#include "editors/tlnodedetailsitem.h"

class QZYVIOLoopDetails;
class QZYVScrollArea;
class TLDoc;
class TLSubDocIONode;

class TLSubDocLoopNodeDetailsItem : public TLNodeDetailsItem
{
    Q_OBJECT

public:
    TLSubDocLoopNodeDetailsItem(TLSubDocIONode* node, QWidget* parent);
    ~TLSubDocLoopNodeDetailsItem() override;

    QWidget* getViewWidget(bool readOnly) override;
    ui::param::model::Validator* validator() const override { return nullptr; }
    void applyChanges() override;
    bool showApply() const override;
    void processModifications(bool hasUnappliedEdits, const Modifications& modifications, bool& reset) override;

    QZYVIOLoopDetails* loopDetails() const { return details_; }

private:
    TLDoc* doc_ = nullptr;
    QZYVIOLoopDetails* details_ = nullptr;
    QZYVScrollArea* scroll_ = nullptr;
};
