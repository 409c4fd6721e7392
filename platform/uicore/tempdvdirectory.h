// The temporary folder in which data-virtualization workspaces are placed while they are edited
// before being published: <product temporary folder>/DataVirtualization.
#pragma once

#include <QString>

namespace ui::core {

QString tempDVDirectory();
// Whether the path lies inside that folder (the folder itself included).
bool isInTempDVDirectory(const QString& path);

} // namespace ui::core
