// The check-mark button of a node's floating toolbar: checked while the node is disabled; toggling it
// enables or disables the node as one undoable step. It keeps the node's identifier and looks the node up
// each time: a node gone while the toolbar is still open leaves the button doing nothing.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

class TLDoc;
class TLNode;

class EnableDisableNodeAction : public QZYVAbstractToggledAction
{
    Q_OBJECT

public:
    EnableDisableNodeAction(TLNode* node, QObject* parent);

    void updateState() override;

public Q_SLOTS:
    void onToggled(bool checked) override;

private:
    // The node as its document has it now; null when it is gone.
    TLNode* node() const;

    TLDoc* doc_;
    unsigned long long id_;
};
