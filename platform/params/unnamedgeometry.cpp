/*
 * Looks the placeholder up in the ui::param::model translation context at each call.
 */
#include "params/unnamedgeometry.h"

#include <QCoreApplication>

namespace ui::param::model {

QString unnamedGeometry()
{
    return QCoreApplication::translate("ui::param::model", "<unnamed>");
}

} // namespace ui::param::model
