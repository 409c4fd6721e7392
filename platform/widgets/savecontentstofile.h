// Writes a whole file at once for the panels that save what the user typed (JSON samples and the
// like): atomically, so that a failed write leaves the old file as it was, and only over a regular
// file or nothing (never through a symbolic link, onto a FIFO or a device).
#pragma once

#include <QByteArray>
#include <QString>

namespace qzyvutil {

// True when the file now holds `contents`.
bool saveContentsToFile(const QByteArray& contents, const QString& path);

} // namespace qzyvutil
