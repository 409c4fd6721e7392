#include "qzyvversionnamefrombuild.h"

#include "uicore/version.h"

namespace {

// The builds that were released, with their release names. A build between two releases (a development
// build) belongs to none.
struct ReleasedBuild
{
    int build;
    const char* name;
};

constexpr ReleasedBuild kReleasedBuilds[] = {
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
