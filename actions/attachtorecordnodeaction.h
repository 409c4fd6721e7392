// "Attach to Feature Type..." of an annotation's menu: attaches the annotation to one of the document's feature types.
#pragma once

#include "actions/abstractattachaction.h"

class TLRecordNode;

class AttachToRecordNodeAction : public AbstractAttachAction<TLRecordNode>
{
    Q_OBJECT

public:
    AttachToRecordNodeAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent);
};
