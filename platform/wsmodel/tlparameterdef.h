// The model's record of one parameter's definition: name, GUI type, prompt, default, group and
// the global-parameter kind, and, for a parameter defined beyond those words (a choice with its
// choices, conditions, group settings), the full definition of the parameter library. Parameter
// dialogs and forms read the full definition; an owner answers it for every parameter.
#pragma once

#include "params/defparameter.h"
#include "params/guitype.h"

#include <QtCore/QString>

#include <memory>

// Kinds of global parameter: user, server and deployment.
enum GlobalParameterKind : int { kUserParameter = 0, kServerParameter = 1, kDeploymentParameter = 2 };
// Where a global parameter applies: 0 the workspace, 1 a dataset, 2 the run only.
using GlobalParameterScope = int;

struct TLParameterDef
{
    QString name;
    // The GUI type word, possibly followed by a blank and its configuration ("CHOICE a%b").
    QString guiType = QStringLiteral("TEXT");
    QString prompt;
    QString defaultValue;
    QString group;
    bool optional = false;
    GlobalParameterKind kind = kUserParameter;
    GlobalParameterScope scope = 0;
    // The full definition when one was given (setParameter); the fields above then say the same
    // as far as they can. Shared: copies of a record never change it.
    std::shared_ptr<const ui::param::def::Parameter> full;
    // A stored full definition that could not be read, kept as written so that it is saved back.
    QString unreadDefinition;

    // The full definition: the one given, else the one the GUI type, prompt and default stand for.
    ui::param::def::Parameter parameter() const;
    // The GUI type (a GUI line's parts) the record stands for: the full definition's when it has one.
    ui::param::def::guitype::Type type() const;
    // Renames the record and its full definition.
    void setName(const QString& newName);
    // Takes a full definition: name, GUI type, prompt, default and optional follow it.
    void setParameter(const ui::param::def::Parameter& definition);

    bool operator==(const TLParameterDef& o) const
    {
        return name == o.name && guiType == o.guiType && prompt == o.prompt && defaultValue == o.defaultValue
            && group == o.group && optional == o.optional && kind == o.kind && scope == o.scope
            && (full == o.full || (full && o.full && *full == *o.full)) && unreadDefinition == o.unreadDefinition;
    }
    bool operator!=(const TLParameterDef& o) const { return !(*this == o); }
};
