// "Attach to Connection..." of an annotation's menu: attaches the annotation to one of the document's connections (and where along it).
#pragma once

#include "actions/abstractattachaction.h"

class TLFeatLink;

class AttachToFeatureLinkAction : public AbstractAttachAction<TLFeatLink>
{
    Q_OBJECT

public:
    AttachToFeatureLinkAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent);
};
