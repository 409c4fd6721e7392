/*
 * Fills the release and build constants into one text, here "2026.1 (build 26345)".
 */
#include "uicore/version.h"

namespace ui::core {

QString versionString()
{
    return QStringLiteral("%1 (build %2)").arg(QLatin1String(kReleaseName)).arg(kBuildNumber);
}

} // namespace ui::core
