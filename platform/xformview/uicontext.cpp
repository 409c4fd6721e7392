/*
 * Merges the names that the input ports deliver into lists without duplicates, in the order of
 * first appearance.
 */
#include "xformview/uicontext.h"

#include <QSet>

namespace ui::xform::view {

UIContext::UIContext(const TransformerCfg* cfg, unsigned valueTypes) : TransformerModelContext(cfg, valueTypes) { }

QStringList UIContext::getAttributeList() const
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& port : getInputTags())
        for (const QString& name : inputAttributes(port, nullptr))
            if (!seen.contains(name)) {
                // The set serves only the duplicate test, as its own order is unspecified; ports
                // giving a, b and b, c yield a, b, c.
                seen.insert(name);
                result.append(name);
            }
    return result;
}

QStringList UIContext::getGeometryList() const
{
    QStringList result;
    for (const QString& port : getInputTags())
        for (const QString& name : inputGeometries(port))
            if (!result.contains(name))
                result.append(name);
    return result;
}

bool UIContext::getAttributeList(const QString&, const ui::param::def::Parameter&, QList<zqw::AttributeDef>&) const
{
    // `out` is left untouched.
    return false;
}

} // namespace ui::xform::view
