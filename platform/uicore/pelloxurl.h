// The address of the online component catalogue "ZYV Pellox", for the links the suite shows.
#pragma once

#include <QString>

namespace ui::core {

QString getPelloxUrl();

} // namespace ui::core
