// How a translation ended.
#pragma once

#include <QtCore/QMetaType>

namespace ui {

enum class ExitStatus : int {
    Success = 0,
    Failure = 1,
    Cancelled = 2,
    Crashed = 3,
};

} // namespace ui

Q_DECLARE_METATYPE(ui::ExitStatus)
