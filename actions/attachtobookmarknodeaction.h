// "Attach to Bookmark..." of an annotation's menu: attaches the annotation to one of the document's bookmarks.
#pragma once

#include "actions/abstractattachaction.h"

class TLBookmarkNode;

class AttachToBookmarkNodeAction : public AbstractAttachAction<TLBookmarkNode>
{
    Q_OBJECT

public:
    AttachToBookmarkNodeAction(TLCanvas* canvas, unsigned long long annotationId, QObject* parent);
};
