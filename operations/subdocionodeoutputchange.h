// Changes what an output node of a custom transformer passes on, as one undoable step: its outgoing
// attribute propagation mode (0 all, 1 the selected attributes) and the attribute list of its feature
// type. Undo gives back the mode and list the node had when the step was built. A node that is gone,
// or an object that is no input or output node, changes nothing.
#pragma once

#include "operations/tlmissingobjectnoopoperation.h"
#include "wsmodel/zqwattributedef.h"

#include <QList>

class TLSubDocIONode;

class SubdocIONodeOutputChange : public TLMissingObjectNoOpOperation
{
    Q_OBJECT

public:
    SubdocIONodeOutputChange(TLSubDocIONode* node, int mode, const QList<zqw::AttributeDef>& attributes);

    // The attribute definitions of the node's feature type, in order.
    static QList<zqw::AttributeDef> nodeAttributes(const TLSubDocIONode* node);

    using TLMissingObjectNoOpOperation::doOperation;
    using TLMissingObjectNoOpOperation::undoOperation;
    bool affectsCacheState() const override { return true; }
    bool affectsNetworkAttributes() const override { return true; }
    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

private:
    static void apply(TLObject* object, int mode, const QList<zqw::AttributeDef>& attributes);

    QList<zqw::AttributeDef> oldAttributes_;
    QList<zqw::AttributeDef> newAttributes_;
    int oldMode_ = 0;
    int newMode_ = 0;
};
