// The model's record of one parameter's definition: name, GUI type, prompt, default, group and
// the global-parameter kind. Parameter dialogs build their richer forms from it.
#pragma once

#include <QtCore/QString>

// Kinds of global parameter: user, server and deployment.
enum GlobalParameterKind : int { kUserParameter = 0, kServerParameter = 1, kDeploymentParameter = 2 };
// Where a global parameter applies: 0 the workspace, 1 a dataset, 2 the run only.
using GlobalParameterScope = int;

struct TLParameterDef
{
    QString name;
    QString guiType = QStringLiteral("TEXT");
    QString prompt;
    QString defaultValue;
    QString group;
    bool optional = false;
    GlobalParameterKind kind = kUserParameter;
    GlobalParameterScope scope = 0;

    bool operator==(const TLParameterDef& o) const
    {
        return name == o.name && guiType == o.guiType && prompt == o.prompt && defaultValue == o.defaultValue
            && group == o.group && optional == o.optional && kind == o.kind && scope == o.scope;
    }
    bool operator!=(const TLParameterDef& o) const { return !(*this == o); }
};
