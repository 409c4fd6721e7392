// The icon each kind of parameter is shown with in lists of parameters (choice lists that offer user
// parameters, the parameter editor's lists).
#pragma once

#include <QString>

namespace ui::param::def {
class Parameter;
}

class ParameterEditorTypeRegistry
{
public:
    // The icon of the definition's kind: attributes to expose, tables, geometry, coordinate systems,
    // texts and connections have their own; every other kind the user-parameter icon.
    static QString getIconPathForDef(const ui::param::def::Parameter& definition);
    // The icon of a parameter whose definition is not known.
    static QString fallbackIconPath();
};
