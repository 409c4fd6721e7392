// The form in which the value of one global parameter (user, server or deployment) is edited on its
// own: the parameters a dynamic object browser of its choices names, hidden carriers of the macros its
// choices are read with (a macro that names a global parameter refers to it instead) and, last, the
// parameter itself, shown. `values` receives the starting values by parameter name; the form gets the
// title of the parameter's kind.
#pragma once

#include <QHash>
#include <QString>

#include "params/defform.h"
#include "params/defparameter.h"

class GlobalParameterMgr;

void TLBuildGlobalParamForm(const GlobalParameterMgr& manager, const QString& name, ui::param::def::Form& form,
                            QHash<QString, QString>& values, ui::param::def::Parameter definition);
