// Adds user parameters to a document as one undoable step. Do adds each definition (a taken name is
// made unique by the manager) and keeps the name it got, so that a redo adds it under the same
// name; undo deletes exactly the names added, never other unreferenced parameters of the user.
// With `appendToEnd` the parameters go to the end of the list with scope 0; otherwise the manager
// chooses their place, with scope 1.
#pragma once

#include "params/defparameter.h"
#include "params/guitype.h"
#include "wsmodel/tldocoperation.h"

#include <QList>
#include <QStringList>

namespace ui::param::def {
class Form;
}
class TLSuperDocCompoundOperation;

class UserParamAddOperation : public TLDocOperation<TLDoc>
{
    Q_OBJECT

public:
    UserParamAddOperation(TLDoc* doc, const QList<ui::param::def::Parameter>& definitions, bool appendToEnd,
                          const QList<ui::param::def::guitype::Type>* guiTypes);

    // Adds to `step` one addition of the parameters of `created` (at any depth, each name once), when
    // there is one; answers whether it added it.
    static bool addCreatedParameters(TLDoc* doc, const ui::param::def::Form& created,
                                     TLSuperDocCompoundOperation& step);

    // The definitions, named as the last do added them.
    const QList<ui::param::def::Parameter>& parameters() const { return parameters_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    bool affectsCacheState() const override { return false; }
    bool affectsNetworkAttributes() const override { return false; }
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QList<ui::param::def::Parameter> parameters_;
    QList<ui::param::def::guitype::Type> guiTypes_;
    int scope_;
};
