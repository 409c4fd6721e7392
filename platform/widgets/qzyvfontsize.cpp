#include "widgets/qzyvfontsize.h"

#include <QFont>
#include <QGuiApplication>

#include <algorithm>

namespace qzyv {

int adjustedFontSize(int delta)
{
    int base = QGuiApplication::font().pointSize();
    if (base <= 0)
        base = 9;
    return std::max(1, base + delta);
}

} // namespace qzyv
