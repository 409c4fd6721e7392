// Deletes several user parameters of a document in one step; undo puts each back with its definition,
// value and place in the list.
#pragma once

#include "wsmodel/tldocoperation.h"
#include "wsmodel/tlparameterdef.h"

#include <QList>
#include <QStringList>

class DeleteMultipleParameterOperation : public TLDocOperation<TLDoc>
{
public:
    DeleteMultipleParameterOperation(TLDoc* doc, const QStringList& names);

    const QStringList& names() const { return names_; }
    // Whether the last do deleted any of the parameters (the others did not exist).
    bool deletedAny() const { return !deleted_.isEmpty(); }

    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

private:
    struct Deleted
    {
        TLParameterDef definition;
        QString value;
        int index = -1;
    };

    QStringList names_;
    QList<Deleted> deleted_;
};
