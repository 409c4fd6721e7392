#include "uicore/pelloxurl.h"

namespace ui::core {

QString getPelloxUrl()
{
    return QStringLiteral("https://pellox.vornix.example");
}

} // namespace ui::core
