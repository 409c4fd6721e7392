#include "operations/nodeexpandcollapseoperation.h"

#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlobject.h"

NodeExpandCollapseOperation::NodeExpandCollapseOperation(TLDoc* doc, unsigned long long id, bool collapse,
                                                         bool bringToFront)
    : TLMissingObjectNoOpOperation(doc, id),
      collapse_(collapse),
      bringToFront_(bringToFront)
{ }

bool NodeExpandCollapseOperation::hasCollapsedState(const TLObject* object)
{
    return dynamic_cast<const TLFeatureType*>(object) || dynamic_cast<const TLContainerNode*>(object);
}

bool NodeExpandCollapseOperation::isCollapsed(const TLObject* object)
{
    if (auto* featureType = dynamic_cast<const TLFeatureType*>(object))
        return featureType->isCollapsed();
    if (auto* container = dynamic_cast<const TLContainerNode*>(object))
        return container->isCollapsed();
    return false;
}

void NodeExpandCollapseOperation::setCollapsed(TLObject* object, bool collapsed)
{
    if (auto* featureType = dynamic_cast<TLFeatureType*>(object))
        featureType->setCollapsed(collapsed);
    else if (auto* container = dynamic_cast<TLContainerNode*>(object))
        container->setCollapsed(collapsed);
}

void NodeExpandCollapseOperation::doOperation(TLObject* object)
{
    changed_ = hasCollapsedState(object) && isCollapsed(object) != collapse_;
    if (!changed_) {
        setNoOp(true);
        return;
    }
    setCollapsed(object, collapse_);
    if (bringToFront_ && object == object->topLevelObject() && object->document()) {
        oldZ_ = object->zValue();
        object->setZValue(object->document()->frontZValue());
    }
}

void NodeExpandCollapseOperation::undoOperation(TLObject* object)
{
    if (!changed_)
        return;
    if (bringToFront_ && object == object->topLevelObject())
        object->setZValue(oldZ_);
    setCollapsed(object, !collapse_);
}
