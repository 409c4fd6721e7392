// Deletes one user parameter of a document without leaving anything that refers to it, as one undoable
// step. Attributes whose value is exactly a reference to the parameter are deleted; every other owner's
// value, with the dynamic properties of its definition, is captured so that undo puts it back whatever
// the model made of it; when the document is a custom transformer's definition, the instances of the
// custom transformer elsewhere that hold a value of their own for the parameter are emptied, and user
// parameters those values alone referred to go with them. Undo puts the parameter back at its place,
// with its definition, GUI type, scope and value. A parameter that does not exist, or one of the run's
// scope (2), is left alone, and the step's undo then changes nothing.
#pragma once

#include "params/guitype.h"
#include "operations/tllocaldocoperation.h"
#include "wsmodel/tlparameterdef.h"

#include <QList>
#include <QString>

class AttributeDeleteOperation;
class DeleteUnreferencedUserParametersOperation;
class TLParameterEditOperation;
class TLSubDoc;

class DeleteUserParameterOperation : public TLLocalDocOperation<TLDoc>
{
public:
    DeleteUserParameterOperation(TLDoc* doc, const QString& name);
    ~DeleteUserParameterOperation() override;

    const QString& name() const { return definition_.name; }
    // Whether the last do deleted the parameter.
    bool deleted() const { return deleted_; }

    void doOperation(TLDoc* doc) override;
    void undoOperation(TLDoc* doc) override;
    using TLDocOperation<TLDoc>::doOperation;
    using TLDocOperation<TLDoc>::undoOperation;

    // Resets what the last do captured: the GUI type, the held steps and the place.
    void clearMembers();

private:
    // An attribute whose value referred to the parameter in part: the value it had.
    struct AttributeValue
    {
        unsigned long long attributeId = 0;
        QString value;
    };

    QList<TLParameterEditOperation*> ownerValueEdits_;
    QList<AttributeDeleteOperation*> attributeDeletes_;
    QList<DeleteUnreferencedUserParametersOperation*> unreferencedCleanups_;
    QList<AttributeValue> attributeValues_;
    // Definitions of other global parameters whose default referred to the parameter.
    QList<TLParameterDef> defaultReferences_;
    ui::param::def::guitype::Type guiType_;
    TLParameterDef definition_;
    // The parameter's value, which the definition's default need not equal.
    QString value_;
    GlobalParameterScope scope_ = 1;
    QString groupName_;
    QString precedingName_;
    bool deleted_ = false;
};

// The instances of the custom transformer `subDoc` in the other documents whose value for the
// parameter `name` differs from `defaultValue` get an empty value; a value edit that restores each is
// appended to `edits`, and for each document whose first reset value referred to a user parameter a
// clean-up of the parameters that value referred to (not yet done) to `cleanups`. The caller owns
// what is appended.
void getUsesOfSubDocParameter(TLSubDoc* subDoc, const QString& name, QList<TLParameterEditOperation*>& edits,
                              QList<DeleteUnreferencedUserParametersOperation*>& cleanups,
                              const QString& defaultValue);
