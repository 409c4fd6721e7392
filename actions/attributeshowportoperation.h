// Clears an attribute's value and shows its port again, so that a connection can feed it; undo gives
// the value back and takes away the port this step showed.
#pragma once

#include "actions/attributeeditoperation.h"

class TLAttribute;

class AttributeShowPortOperation : public AttributeEditOperation
{
public:
    explicit AttributeShowPortOperation(TLAttribute* attribute);

    void doOperation(TLObject* object) override;
    void undoOperation(TLObject* object) override;

    using AttributeEditOperation::doOperation;
    using AttributeEditOperation::undoOperation;

private:
    bool shownPort_ = false;
};
