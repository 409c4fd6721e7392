// What a parameter owner offers when it keeps full parameter definitions (with their dynamic
// properties: conditional visibility, value overrides, group settings) besides its values: the
// definition of a parameter by name, and the replacement of a whole definition. The parameter edit
// operations find it on an owner by a cast; an owner without it has no definitions to restore.
#pragma once

#include "params/defparameter.h"

#include <QString>

#include <optional>

class TLParameterOwner;

class TLParameterDefinitionSource
{
public:
    virtual ~TLParameterDefinitionSource() = default;

    // The definition of the named parameter, or none.
    virtual std::optional<ui::param::def::Parameter> fullParameterDefinition(const QString& name) const = 0;
    // Installs the definition as the definition of the parameter of its name.
    virtual void replaceFullParameterDefinition(const ui::param::def::Parameter& definition) = 0;

    // The source of an owner, or null when the owner keeps no full definitions.
    static TLParameterDefinitionSource* of(TLParameterOwner* owner);
};
