// What one use of a named connection says about it (TLDoc::getNamedConnectionProperties): the
// connection's name (the value fully unpacked), the value as stored, and the using parameter's definition.
#pragma once

#include "params/defparameter.h"

#include <QString>

#include <optional>

struct NamedConnectionProperties
{
    QString connectionName;
    std::optional<QString> text; // the value as stored
    std::optional<ui::param::def::Parameter> definition;
};
