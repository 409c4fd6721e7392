/*
 * Splits a transformer's name at its last dot: "a.b.C" has the package "a.b" and base name "C".
 */
#include "transformerinfo.h"

namespace ui::xform::def {

QString TransformerInfo::package() const
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.left(dot);
}

QString TransformerInfo::baseName() const
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.mid(dot + 1);
}

} // namespace ui::xform::def
