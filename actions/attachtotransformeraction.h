// "Attach to Transformer..." of an annotation's menu: attaches the annotation to one of the document's transformers.
#pragma once

#include "actions/abstractattachaction.h"

class TLTransformerNode;

class AttachToTransformerAction : public AbstractAttachAction<TLTransformerNode>
{
    Q_OBJECT

public:
    AttachToTransformerAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent);
};
