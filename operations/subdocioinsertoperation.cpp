/*
 * Supplies the node-creating part of an insert step: it settles a name, adds the node to the
 * definition, fills a new input from an existing published one and sets the step's description.
 * Returning null reports that nothing was inserted.
 */
#include "operations/subdocioinsertoperation.h"

#include "operations/customtransformercreatefromselectionoperation.h"
#include "wsmodel/tlattribute.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"

#include <QCoreApplication>

SubDocIOInsertOperation::SubDocIOInsertOperation(TLDoc* doc, int type)
    : NodeInsertOperation(doc),
      type_(type)
{ }

TLNode* SubDocIOInsertOperation::addNode(TLDoc* doc, TLLayout*)
{
    auto* sub = dynamic_cast<TLSubDoc*>(doc);
    // The range check also guards the lookup in the three-entry name table below.
    if (!sub || type_ < 0 || type_ > 2)
        return nullptr;
    static const char* const names[] = {"Input", "Output", "Loop"};
    // Only the first run chooses a name; a redo finds it filled in and uses it again, whatever
    // other nodes exist by then.
    if (name_.isEmpty()) {
        name_ = QString::fromLatin1(names[type_]);
        // A loop node is offered plain "Loop"; the other two kinds have their default name
        // adjusted for this definition first.
        if (type_ != TLSubDocIONode::LoopIO)
            name_ = CustomTransformerCreateFromSelectionOperation::clobberDefaultName(sub, name_);
    }
    TLSubDocIONode* node = sub->addSubDocIONode(name_, type_, QPointF(), addedId_);
    if (!node)
        return nullptr;
    if (type_ == TLSubDocIONode::Input) {
        TLFeatureType* target = node->featureTypes().value(0);
        for (TLSubDocIONode* other : sub->subDocNodes()) {
            if (other == node || other->ioType() != TLSubDocIONode::Input || !other->isPublished())
                continue;
            const TLFeatureType* source = other->featureTypes().value(0);
            if (target && source)
                for (const TLAttribute* a : source->attributes())
                    if (TLAttribute* copy = target->addAttribute(a->attributeDef(), false, -1))
                        copy->setValue(a->value());
            // The search ends at the first published input, even if it had no feature type to copy
            // from.
            break;
        }
    }
    setDescription(QCoreApplication::translate("SubDocIOInsertOperation", "Insert '%1'").arg(node->name()));
    return node;
}

#include "moc_subdocioinsertoperation.cpp"
