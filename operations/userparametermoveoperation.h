// Moves a user parameter into a group, after a sibling (none: first in the group); undo moves it
// back. A parameter already there makes a no-op.
#pragma once

#include "wsmodel/tldocoperation.h"

#include <QString>

class UserParameterMoveOperation : public TLDocOperation<TLDoc>
{
public:
    explicit UserParameterMoveOperation(TLDoc* doc);
    UserParameterMoveOperation(TLDoc* doc, const QString& targetGroup, const QString& targetSibling,
                               const QString& name);

    QString targetGroup;
    QString targetSibling;
    QString parameterName;

    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    QString oldGroup_;
    QString oldSibling_;
    bool moved_ = false;
};
