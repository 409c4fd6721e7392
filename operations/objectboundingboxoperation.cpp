#include "operations/objectboundingboxoperation.h"

#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

#include <QRectF>

#include <cmath>

ObjectBoundingBoxOperation::ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes)
    : ObjectBoundingBoxOperation(doc, boxes, false)
{ }

ObjectBoundingBoxOperation::ObjectBoundingBoxOperation(TLDoc* doc, const QHash<unsigned long long, QVariant>& boxes,
                                                       bool arranged)
    : TLDocOperation<TLDoc>(doc),
      boxes_(boxes),
      arranged_(arranged)
{ }

void ObjectBoundingBoxOperation::doOperation(TLDoc* doc)
{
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
}
