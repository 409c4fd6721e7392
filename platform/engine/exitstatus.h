// How a translation ended, as the translation manager reports it.
#pragma once

#include <QtCore/QMetaType>

namespace ui {

enum class ExitStatus : int {
    Success = 0,
    Failure = 1,
    UnexpectedTermination = 2, // the engine crashed or could not start; caches are not to be trusted
    Stopped = 3, // stopped by the user
};

} // namespace ui

Q_DECLARE_METATYPE(ui::ExitStatus)
