/*
 * Maps a single enumerator to its name. A combination other than TrustLevel, such as Official with
 * Verified (3), matches no case and gives an empty string.
 */
#include "tlquickaddfilter.h"

QString quickAddFilterName(TLQuickAddFilter filter)
{
    switch (filter) {
    case NoFilters: return QStringLiteral("NoFilters");
    case Official: return QStringLiteral("Official");
    case Verified: return QStringLiteral("Verified");
    case Community: return QStringLiteral("Community");
    case TrustLevel: return QStringLiteral("TrustLevel");
    case Transformer: return QStringLiteral("Transformer");
    case Source: return QStringLiteral("Source");
    case Destination: return QStringLiteral("Destination");
    case Category: return QStringLiteral("Category");
    }
    return QString();
}
