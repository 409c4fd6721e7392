// The full definitions of an owner's parameters (with their dynamic properties: conditional
// visibility, value overrides, group settings) as the parameter edit operations read and restore
// them: the definition of a parameter by name, and the replacement of a whole definition. By
// default it reads and writes the owner's own full definitions (TLParameterOwner); an owner that
// keeps its definitions elsewhere derives from it and answers itself.
#pragma once

#include "params/defparameter.h"

#include <QString>

#include <memory>
#include <optional>

class TLParameterOwner;

class TLParameterDefinitionSource
{
public:
    explicit TLParameterDefinitionSource(TLParameterOwner* owner = nullptr) : owner_(owner) { }
    virtual ~TLParameterDefinitionSource() = default;

    // The definition of the named parameter, or none.
    virtual std::optional<ui::param::def::Parameter> fullParameterDefinition(const QString& name) const;
    // Installs the definition as the definition of the parameter of its name (recorded by the
    // owner); a definition equal to the current one changes nothing.
    virtual void replaceFullParameterDefinition(const ui::param::def::Parameter& definition);

    // The source of an owner (null without one): the owner itself when it derives from this class.
    static std::unique_ptr<TLParameterDefinitionSource> of(TLParameterOwner* owner);

private:
    // The owner's own implementation when it has one.
    TLParameterDefinitionSource* ownSource() const;

    TLParameterOwner* owner_;
};
