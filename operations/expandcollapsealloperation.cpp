/*
 * Switches the collapsed state of every matching object that is not yet in the wanted state, and
 * remembers just those. Feature types are switched directly and their old state kept by id, while
 * each container gets a step of its own, run at once and stored. Undo reverses the container steps
 * and then resets the feature types.
 */
#include "operations/expandcollapsealloperation.h"

#include "operations/nodeexpandcollapseoperation.h"
#include "wsmodel/tlcontainernode.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeaturetype.h"
#include "wsmodel/tlnetworknode.h"
#include "wsmodel/tlnode.h"

#include <QSet>

ExpandCollapseAllOperation::ExpandCollapseAllOperation(TLDoc* doc, TLObjProps::ObjectTypes kinds, bool expand)
    : TLDocOperation<TLDoc>(doc),
      kinds_(kinds),
      expand_(expand)
{ }

ExpandCollapseAllOperation::~ExpandCollapseAllOperation() = default;

void ExpandCollapseAllOperation::doOperation(TLDoc* doc)
{
    subSteps_.clear();
    featureTypesBefore_.clear();
    // Maps an object's id to the containers holding it. An empty entry for a container therefore
    // means that it is top-level.
    const QHash<unsigned long long, QList<TLContainerNode*>> holders =
        NodeExpandCollapseOperation::containersHoldingObjects(doc);
    for (TLNode* node : doc->getNodes(kinds_)) {
        auto* container = dynamic_cast<TLContainerNode*>(node);
        if (!container) {
            if (auto* network = dynamic_cast<TLNetworkNode*>(node))
                for (TLFeatureType* ft : network->featureTypes())
                    if (ft->isCollapsed() == expand_) {
                        // When expanding, expand_ is true and matches a collapsed feature type,
                        // which is then set to false; when collapsing, both values are the other
                        // way round.
                        featureTypesBefore_.insert(ft->id(), ft->isCollapsed());
                        ft->setCollapsed(!expand_);
                    }
            continue;
        }
        if (!holders.value(container->id()).isEmpty() || container->isCollapsed() != expand_)
            continue;
        if (!expand_) {
            // Containers that overlap another one stay expanded.
            const QList<TLObject*> inside = container->containedObjects();
            // Holders that count as harmless are the container itself and the containers inside
            // it. If A holds x and a separate container B holds x too, B is not in the set and A
            // stays expanded.
            QSet<TLContainerNode*> allowed{container};
            for (TLObject* o : inside)
                if (auto* c = dynamic_cast<TLContainerNode*>(o))
                    allowed.insert(c);
            bool overlaps = false;
            for (TLObject* o : inside)
                for (TLContainerNode* other : holders.value(o->id()))
                    overlaps |= !allowed.contains(other);
            if (overlaps)
                continue;
        }
        auto step = std::make_unique<NodeExpandCollapseOperation>(doc, container->id(), !expand_, false);
        step->setRestoreOnCollapse(false);
        // Run here directly, so undo has to call the stored step itself.
        step->doOperation(static_cast<TLObject*>(container));
        subSteps_.push_back(std::move(step));
    }
    if (subSteps_.empty() && featureTypesBefore_.isEmpty())
        setNoOp(true);
}

void ExpandCollapseAllOperation::undoOperation(TLDoc* doc)
{
    // Last step first, so each undo meets the state its do left behind. A container that can no
    // longer be found is passed over.
    for (auto it = subSteps_.rbegin(); it != subSteps_.rend(); ++it)
        if (TLObject* object = doc->objectWithID((*it)->objectIds().value(0)))
            (*it)->undoOperation(object);
    for (auto it = featureTypesBefore_.cbegin(); it != featureTypesBefore_.cend(); ++it)
        if (auto* ft = dynamic_cast<TLFeatureType*>(doc->objectWithID(it.key())))
            ft->setCollapsed(it.value());
}

#include "moc_expandcollapsealloperation.cpp"
