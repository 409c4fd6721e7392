/*
 * Answers by looking the name up in the constant kBuiltInZDSFormats.
 */
#include "tlbuiltinzdsformats.h"

#include "app/tlotherconstants.h"

bool isBuiltInZDSFormat(const QString& name)
{
    return ui::param::model::kBuiltInZDSFormats.contains(name);
}
