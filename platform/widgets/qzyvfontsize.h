// Font sizes relative to the application's: the suite's views state their sizes as steps above or
// below the default point size, so that they follow the user's font setting.
#pragma once

namespace qzyv {

// The application font's point size plus delta, at least 1.
int adjustedFontSize(int delta);

} // namespace qzyv
