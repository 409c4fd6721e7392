#include "operations/tlobjectrenameoperation.h"

#include "log/zyvnotbuilt.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlobject.h"

TLObjectRenameOperation::TLObjectRenameOperation(TLDoc* doc, unsigned long long id, const QString& newText,
                                                 bool qualified, bool description)
    : TLDocOperation<TLDoc>(doc),
      id_(id),
      newText_(newText),
      qualified_(qualified),
      description_(description)
{ }

void TLObjectRenameOperation::doOperation(TLDoc* doc)
{
    TLObject* object = doc->objectWithID(id_);
    if (!object)
        return;
    if (description_) {
        ZYV_NOT_BUILT("TLObjectRenameOperation: objects have no description in the workspace model yet");
        setNoOp(true);
        return;
    }
    if (!done_)
        oldText_ = object->name();
    done_ = true;
    if (newText_ == oldText_) {
        setNoOp(true);
        return;
    }
    object->setName(newText_);
}

void TLObjectRenameOperation::undoOperation(TLDoc* doc)
{
    TLObject* object = doc->objectWithID(id_);
    if (object && done_ && !description_)
        object->setName(oldText_);
}
