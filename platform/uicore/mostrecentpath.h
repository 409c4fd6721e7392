// The folder last used for each kind of file dialog, remembered in the settings so that the next
// dialog of that kind starts there. Kinds: 0 workspaces, 1 data files, other numbers for other uses.
#pragma once

#include <QString>

namespace ui::core {

// Remembers a path (a file or a folder) for a kind; an empty path is ignored.
void setMostRecentPath(const QString& path, int kind);
// The path last remembered for a kind; empty when none.
QString mostRecentPath(int kind);

} // namespace ui::core
