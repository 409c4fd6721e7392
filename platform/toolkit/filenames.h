// Turning arbitrary names into names that can be used for files.
#pragma once

#include <QtCore/QString>

namespace vxk {

// Replaces by '_' every character that may not appear in a file name here ('/', NUL and the other
// control characters). With portable, also the characters other systems refuse (\ : * ? " < > |), trailing
// dots and spaces are dropped and device names such as "con" or "lpt1" get a leading '_'. An empty
// result, "." and ".." become "_". The result is at most 255 bytes in UTF-8.
QString makeValidFileName(const QString& name, bool portable = true);

} // namespace vxk
