/*
 * Wraps the attribute edit with the definition passed on unchanged. The port is shown after the
 * edit and hidden before the edit is undone.
 */
#include "actions/attributeshowportoperation.h"

#include "wsmodel/tlattribute.h"
#include "wsmodel/tldoc.h"

AttributeShowPortOperation::AttributeShowPortOperation(TLAttribute* attribute)
    : AttributeEditOperation(attribute->document(), attribute->id(), attribute->attributeDef(), QString())
{
}

void AttributeShowPortOperation::doOperation(TLObject* object)
{
    AttributeEditOperation::doOperation(object);
    auto* attribute = dynamic_cast<TLAttribute*>(object);
    if (!attribute)
        return;
    // Set anew on each do, so that undo leaves a port that was already there.
    shownPort_ = !attribute->hasPort();
    if (shownPort_)
        attribute->showPort();
}

void AttributeShowPortOperation::undoOperation(TLObject* object)
{
    if (auto* attribute = dynamic_cast<TLAttribute*>(object); attribute && shownPort_)
        attribute->hidePort();
    AttributeEditOperation::undoOperation(object);
}
