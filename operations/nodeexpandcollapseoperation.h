// Expands or collapses one object as an undoable step: a feature type shows or folds away its
// attributes, a bookmark or loop opens or closes its box. Asking for the state the object already
// has makes a no-op, as does an object without such a state. With bring-to-front the object is also
// drawn in front of everything else, and undo puts its z value back.
#pragma once

#include "operations/tlmissingobjectnoopoperation.h"

class NodeExpandCollapseOperation : public TLMissingObjectNoOpOperation
{
    Q_OBJECT

public:
    NodeExpandCollapseOperation(TLDoc* doc, unsigned long long id, bool collapse, bool bringToFront);

    bool collapse() const { return collapse_; }

    using TLMissingObjectNoOpOperation::doOperation;
    using TLMissingObjectNoOpOperation::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

    // Whether the object has an expanded and a collapsed state, and which it is in.
    static bool hasCollapsedState(const TLObject* object);
    static bool isCollapsed(const TLObject* object);

private:
    static void setCollapsed(TLObject* object, bool collapsed);

    bool collapse_;
    bool bringToFront_;
    bool changed_ = false;
    double oldZ_ = 0;
};
