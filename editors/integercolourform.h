// A form from definition lines whose colour fields hold their components as integers 0..255 ("255,255,0,255"),
// the way the workspace writes colours, rather than as fractions: the editor views of annotations and
// bookmarks show and read colours in that form.
#pragma once

#include <QStringList>

namespace ui::param::def {
class IUIContext;
}
namespace ui::param::model {
class Form;
}

ui::param::model::Form* formWithIntegerColours(const QStringList& lines, const ui::param::def::IUIContext* context,
                                               const QStringList& colourParameters);
