// The context a transformer's parameter view asks: the configuration's own answers, plus attribute and
// geometry lists gathered from the input ports through the workspace's answers (inputAttributes and
// inputGeometries, which workspace contexts give).
#pragma once

#include "catalogue/transformermodelcontext.h"

namespace ui::xform::view {

class UIContext : public TransformerModelContext
{
public:
    explicit UIContext(const TransformerCfg* cfg, unsigned valueTypes = kDefaultValueTypes);

    // The attributes arriving at any input port, each name once, in port order.
    QStringList getAttributeList() const override;
    // The geometries arriving at any input port, each name once.
    QStringList getGeometryList() const override;
    // Nothing beyond the lists above: a workspace context answers per parameter.
    bool getAttributeList(const QString& parameter, const ui::param::def::Parameter& definition,
                          QList<zqw::AttributeDef>& out) const override;
};

} // namespace ui::xform::view
