// The parameter schema namespace under which the definition editor and the port editors name the
// settings records of parameter definitions. The records are the parameter definition library's
// own; this namespace names the same types, it does not define others.
#pragma once

#include "choicesettings.h"
#include "defparameter.h"
#include "parametersettings.h"

namespace zqw::internal::_v0::parameter::schema {

using ui::param::def::ChoiceElement;
using ui::param::def::ChoiceSettings;
using ui::param::def::Parameter;
using UserDefinedChoiceSet = ui::param::def::ChoiceSettings::UserDefinedChoiceSet;
using EncodingChoiceSet = ui::param::def::ChoiceSettings::EncodingChoiceSet;
using ui::param::def::CheckboxSettings;
using ui::param::def::DropdownSettings;
using ui::param::def::DynamicFormSettings;
using ui::param::def::FileSettings;
using ui::param::def::MessageSettings;
using ui::param::def::NumberSettings;

} // namespace zqw::internal::_v0::parameter::schema
