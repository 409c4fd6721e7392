#include "qzyvversionnamefrombuild.h"

#include "uicore/version.h"

namespace {

// The builds the suite names, with the release each belongs to: the oldest build a transformer
// definition without a minimum build is taken to need, the build of the definition editor, and the
// build of the running programs.
struct ReleasedBuild
{
    int build;
    const char* name;
};

constexpr ReleasedBuild kReleasedBuilds[] = {
    {25000, "2025.0"},
    {26270, "2026.0"},
    {ui::core::kBuildNumber, ui::core::kReleaseName},
};

} // namespace

QString QZYVVersionNameFromBuild(int build)
{
    for (const ReleasedBuild& r : kReleasedBuilds)
        if (r.build == build)
            return QString::fromLatin1(r.name);
    return QString();
}
