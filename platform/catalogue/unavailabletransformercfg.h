// The configuration of a transformer that the catalogue does not have, or not in the version a
// workspace names. It keeps the transformer's name, version and parameter values exactly as the
// workspace gave them, so that the workspace saves them back unchanged, and it answers "not
// available" so that running and editing can refuse it. It has no form, ports or defaults.
#pragma once

#include "transformercfg.h"

class UnavailableTransformerCfg : public TransformerCfg
{
public:
    // kind: the TransformerCfg::TransformerType the workspace gives the transformer.
    UnavailableTransformerCfg(const QString& typeName, int version, int kind = NativeTransformer);
    UnavailableTransformerCfg(const UnavailableTransformerCfg& other);
    ~UnavailableTransformerCfg() override;

    std::unique_ptr<TransformerCfg> clone() const override;
    bool isAvailable() const override { return false; }
    // There is nothing to upgrade to and no linked definition to switch to.
    bool upgradeInPlace() override { return false; }
    std::unique_ptr<TransformerCfg> linkedReplacement(const QString&) const override { return nullptr; }
};
