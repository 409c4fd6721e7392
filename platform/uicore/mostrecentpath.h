// The folder last used for each kind of file dialog, remembered in the settings so that the next
// dialog of that kind starts there. Kinds: DefaultSaveDir (0) workspaces, 1 data files, DocumentsDir
// (2) the user's documents folder, other numbers for other uses.
#pragma once

#include <QString>

namespace ui::core {

enum MostRecentPathKind : int { DefaultSaveDir = 0, DataFileDir = 1, DocumentsDir = 2 };

// Remembers a path (a file or a folder) for a kind; an empty path is ignored.
void setMostRecentPath(const QString& path, int kind);
// The path last remembered for a kind; empty when none.
QString mostRecentPath(int kind);
// The folder a file dialog of that kind starts in: the remembered path's folder (the path itself when
// it is a folder) while it exists; otherwise, and always for DocumentsDir, the user's documents folder
// (the home folder when there is none). Never empty.
QString getMostRecentPath(int kind);

} // namespace ui::core
