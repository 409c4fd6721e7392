// Adds user parameters to a document as one undoable step. Do adds each definition (a taken name is
// made unique by the manager) and keeps the name it got, so that a redo adds it under the same name
// and undo deletes exactly that name; GUI types given with the definitions are applied by index.
// Groups are added empty: their members come as definitions of their own. With `appendToEnd` the
// parameters go to the end of the list with scope 0; otherwise the manager chooses their place, with
// scope 1. After do and undo the manager's references are brought up to date; undo removes the
// parameters that only the added ones referred to, never other unreferenced parameters of the user.
#pragma once

#include "params/defparameter.h"
#include "params/guitype.h"
#include "operations/tllocaldocoperation.h"

#include <QList>
#include <QStringList>

#include <memory>

namespace ui::param::def {
class Form;
}
class DeleteUnreferencedUserParametersOperation;
class TLSuperDocCompoundOperation;

class UserParamAddOperation : public TLLocalDocOperation<TLDoc>
{
    Q_OBJECT

public:
    UserParamAddOperation(TLDoc* doc, const QList<ui::param::def::Parameter>& definitions, bool appendToEnd,
                          const QList<ui::param::def::guitype::Type>* guiTypes);
    ~UserParamAddOperation() override;

    // Adds to `step` one addition of the parameters of `created` (at any depth, each name once, the
    // first kept), when there is one; answers whether it added it.
    static bool addCreatedParameters(TLDoc* doc, const ui::param::def::Form& created,
                                     TLSuperDocCompoundOperation& step);

    // The definitions, named as the last do added them.
    const QList<ui::param::def::Parameter>& parameters() const { return parameters_; }

    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;
    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;

private:
    QList<ui::param::def::Parameter> parameters_;
    QList<ui::param::def::guitype::Type> guiTypes_;
    int scope_;
    // The parameters nothing referred to before the last do: an undo never takes them away.
    QStringList unreferencedBefore_;
    std::unique_ptr<DeleteUnreferencedUserParametersOperation> cleanup_;
};

namespace util {
// Has the manager re-derive the references held in the values of every user parameter (its value-change
// handler with the value as old and new value, then the definition's property references), in form
// order; parameters without a value are skipped.
void resetGlobalReferences(GlobalParameterMgr* manager);
} // namespace util
