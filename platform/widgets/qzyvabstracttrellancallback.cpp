#include "widgets/qzyvabstracttrellancallback.h"

namespace QZYVUtil {
QZYVAbstractTrellanCallback* gTrellanInfo = nullptr;
} // namespace QZYVUtil
