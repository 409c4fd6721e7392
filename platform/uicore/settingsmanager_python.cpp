// The Python a workspace setting takes for a transformer's requirement.
#include "settingsmanager.h"

#include "python/pythonversion.h"

namespace ui::core {

QString SettingsManager::pythonEffectiveVersion(const QString& required)
{
    const PythonVersion version = PythonVersion::fromString(required);
    if (version.quarnisRelease() != 0)
        return required.trimmed().toLower(); // that release's own Python
    if (version.isSupported())
        return QStringLiteral("python%1%2").arg(version.major()).arg(version.minor());
    if (version.isLegacyPy3MinorVersion())
        return QStringLiteral("python39"); // no longer run: the oldest Python 3 that is
    return required;
}

} // namespace ui::core
