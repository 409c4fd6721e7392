// The name the user sees for a geometry definition that has none.
#pragma once

#include <QString>

namespace ui::param::model {

// "<unnamed>", translated.
QString unnamedGeometry();

} // namespace ui::param::model
