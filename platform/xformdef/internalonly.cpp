/*
 * Compares two sets of settings by their effective values, looser than the defaulted operator==.
 */
#include "internalonly.h"

namespace ui::xform::def {

bool InternalOnly::isEquivalent(const InternalOnly& other) const
{
    // An unset helpTopic equals one set to empty text, though operator== tells them apart. The
    // string lists must also match in order.
    return requiredProducts == other.requiredProducts && requiredLicenses == other.requiredLicenses
        && helpTopic.value_or(QString()) == other.helpTopic.value_or(QString())
        && hiddenInGallery.value_or(false) == other.hiddenInGallery.value_or(false)
        && obsoleteParameters == other.obsoleteParameters
        && parameterAliases.value_or(QMap<QString, QStringList>())
        == other.parameterAliases.value_or(QMap<QString, QStringList>());
}

} // namespace ui::xform::def
