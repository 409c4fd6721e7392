// One entry of a colour palette (the bookmark palette): a name and a colour for each of the light and
// the dark theme. The flag says whether the entry may be picked by its colour alone (a generated
// bookmark looking for the nearest colour).
#pragma once

#include "colour.h"

#include <QtCore/QString>

namespace ui::core {

struct PaletteColor
{
    bool flag = true;
    QString name;
    Colour<int> light;
    Colour<int> dark;

    // The colour for the theme: in dark mode the dark colour when it is valid, else the light one; in
    // light mode the reverse.
    Colour<int> modeColour(bool darkMode) const
    {
        const Colour<int>& preferred = darkMode ? dark : light;
        return preferred.isValid() ? preferred : (darkMode ? light : dark);
    }
};

} // namespace ui::core
