// The check-mark button of a node's floating toolbar: checked while the node is disabled; toggling it
// enables or disables the node as one undoable step.
#pragma once

#include "widgets/qzyvabstracttoggledaction.h"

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
    TLNode* node_;
};
