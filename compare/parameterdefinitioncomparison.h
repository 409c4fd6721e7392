// Compares what two user-parameter definitions say about their kind: which configuration rows of
// the definition editor differ (compareConfiguration) and whether the conditional visibility
// differs (compareDynamicVisibility). The row indices are the contract with the editor.
#pragma once

#include "modifieduserparameterproperties.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace ui::param::def {
class Parameter;
}

namespace ui::wksp::diff {

// Empty when neither the settings, the choice settings nor the expression settings differ.
// Throws ComparisonError when a definition holds no settings (a variant without a value).
std::optional<ModifiedUserParameterProperties::Configuration>
compareConfiguration(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);

bool compareDynamicVisibility(const ui::param::def::Parameter& before, const ui::param::def::Parameter& after);

// Appends `index` when the values differ.
template <typename T>
void compareProperty(const T& before, const T& after, QList<int>& indices, int index)
{
    if (!(before == after))
        indices.append(index);
}

} // namespace ui::wksp::diff
