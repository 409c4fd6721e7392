/*
 * Runs the base step's do and undo only while the object is in the document.
 */
#include "operations/tlmissingobjectnoopoperation.h"

#include "wsmodel/tldoc.h"

TLMissingObjectNoOpOperation::TLMissingObjectNoOpOperation(TLDoc* doc, unsigned long long id)
    : TLObjectOperation(doc, id)
{ }

void TLMissingObjectNoOpOperation::doOperation(TLDoc* doc)
{
    if (!doc->objectWithID(objectIds().value(0))) {
        setNoOp(true);
        return;
    }
    TLObjectOperation::doOperation(doc);
}

void TLMissingObjectNoOpOperation::undoOperation(TLDoc* doc)
{
    // Undo looks again, since the object may have gone after the do; then nothing happens.
    if (doc->objectWithID(objectIds().value(0)))
        TLObjectOperation::undoOperation(doc);
}

#include "moc_tlmissingobjectnoopoperation.cpp"
