// Deletes one user parameter of a document; undo puts it back with its definition, value and place.
#pragma once

#include "operations/deletemultipleparameteroperation.h"

#include <QString>

class DeleteUserParameterOperation : public DeleteMultipleParameterOperation
{
public:
    DeleteUserParameterOperation(TLDoc* doc, const QString& name);

    const QString& name() const { return names().constFirst(); }
    // A parameter that does not exist leaves nothing to undo.
    void doOperation(TLDoc* doc) override;
    using DeleteMultipleParameterOperation::doOperation;
};
