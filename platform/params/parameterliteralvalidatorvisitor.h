// Whether a text is a literal value that a parameter of some kind can hold: a number within the
// number's range (and whole when it must be), one of a check box's two values, a colour's components, a
// date or time in the stored form, a value of a range's scale. Kinds without a literal form of their own
// accept every text. A rejected text comes with a reason text and code (docs/formats/literal-reasons.md).
#pragma once

#include "params/parametersettings.h"

#include <QString>

namespace ui::param::model {

enum class InvalidReason {
    None = 0,
    BelowMinimum = 1,
    AboveMaximum = 2,
    NotAnInteger = 3,
    NotALiteral = 4, // not a literal of the kind at all (a word where a number belongs, ...)
    NotAMultiple = 5,
};

class ParameterLiteralValidatorVisitor
{
public:
    static bool validate(const ui::param::def::ParameterSettings& settings, const QString& value, QString& reason,
                         InvalidReason& code);
};

} // namespace ui::param::model
