#include "operations/objectboundingboxoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlnode.h"
#include "wsmodel/tlobject.h"

#include <QHash>
#include <QRectF>
#include <QSet>

#include <cmath>

ObjectBoundingBoxOperation::ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes)
    : ObjectBoundingBoxOperation(doc, boxes, false)
{ }

ObjectBoundingBoxOperation::ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes,
                                                       bool arranged)
    : TLDocOperation<TLDoc>(doc),
      boxes_(boxes),
      arranged_(arranged)
{
    detectLoopContainerChanges(doc);
}

// The area each moved node will cover (the model's y grows upwards: a node hangs below its
// location), for the nodes given a new location or box.
void ObjectBoundingBoxOperation::detectLoopContainerChanges(TLDoc* doc)
{
    QHash<unsigned long long, QRectF> areas;
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        const TLNode* node = doc->nodeWithID(it.key());
        if (!node)
            continue;
        const QVariant& value = it.value();
        if (value.typeId() == QMetaType::QRectF || value.typeId() == QMetaType::QRect) {
            const QRectF box = value.toRectF();
            areas.insert(it.key(), QRectF(box.topLeft(), QSizeF(std::abs(box.width()), -std::abs(box.height())))
                                       .normalized());
        } else if (value.canConvert<QPointF>()) {
            areas.insert(it.key(), QRectF(value.toPointF(), QSizeF(node->size().width(), -node->size().height()))
                                       .normalized());
        }
    }
    if (areas.isEmpty())
        return;
    for (TLContainerNode* container : doc->containerNodes()) {
        auto* loop = dynamic_cast<TLLoopNode*>(container);
        if (!loop || loop->isCollapsed() || loop->inCollapsedContainer())
            continue;
        std::unique_ptr<LoopContainerDisconnectOperation> step;
        bool resize = false;
        if (areas.contains(loop->id())) {
            const QRectF area = areas.value(loop->id());
            const QRectF now = loop->bounds().normalized();
            if (qFuzzyCompare(area.width(), now.width()) && qFuzzyCompare(area.height(), now.height()))
                continue; // only moved: its contents go with it
            step = std::make_unique<LoopContainerDisconnectOperation>(doc, loop, area);
            resize = true;
        } else {
            const QRectF bounds = loop->bounds().normalized();
            QSet<TLObject*> movedOut;
            for (auto it = areas.cbegin(); it != areas.cend(); ++it)
                if (loop->contains(it.key()) && !bounds.contains(it.value()))
                    movedOut.insert(doc->objectWithID(it.key()));
            if (movedOut.isEmpty())
                continue;
            step = std::make_unique<LoopContainerDisconnectOperation>(doc, loop, movedOut);
        }
        if (step->isEmpty())
            continue;
        (resize ? loopResizeSteps_ : loopExitSteps_).push_back(std::move(step));
    }
}

void ObjectBoundingBoxOperation::doOperation(TLDoc* doc)
{
    for (const auto& step : loopExitSteps_)
        step->doOperation(doc);
    for (const auto& step : loopResizeSteps_)
        step->doOperation(doc);
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        TLObject* object = doc->objectWithID(it.key());
        if (!object)
            continue;
        if (!captured_)
            old_.insert(it.key(), {object->location(), object->size()});
        const QVariant& value = it.value();
        if (value.typeId() == QMetaType::QRectF || value.typeId() == QMetaType::QRect) {
            const QRectF box = value.toRectF();
            object->setLocation(box.topLeft());
            object->setSize(QSizeF(std::abs(box.width()), std::abs(box.height())));
        } else if (value.canConvert<QPointF>()) {
            object->setLocation(value.toPointF());
        }
    }
    captured_ = true;
}

void ObjectBoundingBoxOperation::undoOperation(TLDoc* doc)
{
    for (auto it = old_.cbegin(); it != old_.cend(); ++it) {
        TLObject* object = doc->objectWithID(it.key());
        if (!object)
            continue;
        object->setLocation(it.value().location);
        object->setSize(it.value().size);
    }
    for (const auto& step : loopExitSteps_)
        step->undoOperation(doc);
    for (const auto& step : loopResizeSteps_)
        step->undoOperation(doc);
}
