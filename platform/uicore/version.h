// The release and build of the suite, as every program of it reports them.
#pragma once

#include <QtCore/QString>

namespace ui::core {

// The build number of the running programs.
inline constexpr int kBuildNumber = 26345;
// The release the build belongs to.
inline constexpr char kReleaseName[] = "2026.1";
// The day the build was made (year-month-day).
inline constexpr char kBuildDate[] = "2026-12-17";

// The version as shown to the user: "<release> (build <number>)".
QString versionString();

} // namespace ui::core
