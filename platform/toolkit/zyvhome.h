// Where the suite's installed data lives.
#pragma once

#include <QtCore/QString>

namespace vxk {

// The suite's data folder, ending with a separator: ZYV_HOME when set; else share/zyv beside the folder
// of the running program (<program folder>/../share/zyv) when it exists; else the data folder of the
// source tree the programs were built from.
QString zyvHome();

// The engine program: "zyv" beside the running program, else in the suite's data folder.
QString zyvEngineExecutable();

} // namespace vxk
