// What a document offers the comparison: comparison forms and comparison states of objects.
#include "tldoc.h"

#include "tlobject.h"

void TLDoc::generateDiffForm()
{
    for (TLParameterOwner* owner : parameterOwners())
        if (owner != this)
            owner->discardDiffForm();
    TLParameterOwner::generateDiffForm();
}

void TLDoc::moveAllDiffFormsToThread(QThread* thread) const
{
    for (const TLParameterOwner* owner : parameterOwners())
        owner->moveDiffFormsToThread(thread);
}

void TLDoc::setObjectDiffType(TLObjectID id, int type)
{
    if (type == TLObjProps::DiffNone)
        objectDiffTypes_.remove(id);
    else
        objectDiffTypes_.insert(id, type);
}
