// The configuration of a custom transformer: a transformer configuration with the custom
// transformer's network. The catalogue makes one for every version of a .zqx file in the user's
// transformer folder (kind 3, linked).
#pragma once

#include "compoundtransformernetwork.h"
#include "transformercfg.h"

class CompoundTransformerCfg : public TransformerCfg
{
public:
    CompoundTransformerCfg(std::shared_ptr<const TransformerDefinition> definition,
                           std::unique_ptr<CompoundTransformerNetwork> network);
    CompoundTransformerCfg(const CompoundTransformerCfg& other);
    ~CompoundTransformerCfg() override;

    std::unique_ptr<TransformerCfg> clone() const override;

    CompoundTransformerNetwork* getNetwork() { return network_.get(); }
    const CompoundTransformerNetwork* getNetwork() const { return network_.get(); }
    // The file the custom transformer is kept in (linked definitions).
    QString getTransformerFile() const { return getFilePath(); }

protected:
    void adopt(const TransformerCfg& other) override;

private:
    std::unique_ptr<CompoundTransformerNetwork> network_;
};
