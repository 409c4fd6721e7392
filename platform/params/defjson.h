// JSON form of parameter definitions and form definitions: what transformer definition files and
// clipboard records store. Reading what was written gives equal definitions back.
#pragma once

#include "defform.h"
#include "defparameter.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace ui::param::def::json {

// 0 compact, 1 indented; 2 indented with the keys of each object in a fixed order.
enum Formatting { Compact = 0, Indented = 1, Pretty = 2 };

QJsonObject parameterToJson(const Parameter& parameter);
// A definition from JSON; error receives the first problem (and nullopt is returned).
std::optional<Parameter> parameterFromJson(const QJsonObject& json, QString* error = nullptr);

// Conditional properties outside parameters (port visibility, conditions of port entries,
// data-processing types), in the same form as a parameter's dynamic properties.
QJsonObject dynamicPropertyToJson(const DynamicProperty<bool>& property);
QJsonObject dynamicPropertyToJson(const DynamicProperty<int>& property);
DynamicProperty<bool> boolPropertyFromJson(const QJsonObject& json);
DynamicProperty<int> intPropertyFromJson(const QJsonObject& json);

QJsonObject formToJson(const Form& form);
std::optional<Form> formFromJson(const QJsonObject& json, QString* error = nullptr);

QByteArray toJsonByteArray(const Form& form, int formatting = Indented);
QByteArray toJsonByteArray(const Parameter& parameter, int formatting = Indented);
std::optional<Form> formFromJsonByteArray(const QByteArray& data, QString* error = nullptr);

} // namespace ui::param::def::json
