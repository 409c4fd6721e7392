#include "compoundtransformercfg.h"

CompoundTransformerCfg::CompoundTransformerCfg(std::shared_ptr<const TransformerDefinition> definition,
                                               std::unique_ptr<CompoundTransformerNetwork> network)
    : TransformerCfg(std::move(definition)), m_network(std::move(network))
{
}

CompoundTransformerCfg::CompoundTransformerCfg(const CompoundTransformerCfg& other)
    : TransformerCfg(other), m_network(other.m_network ? other.m_network->clone() : nullptr)
{
}

CompoundTransformerCfg::~CompoundTransformerCfg() = default;

std::unique_ptr<TransformerCfg> CompoundTransformerCfg::clone() const
{
    return std::make_unique<CompoundTransformerCfg>(*this);
}

void CompoundTransformerCfg::adopt(const TransformerCfg& other)
{
    TransformerCfg::adopt(other);
    if (const auto* compound = dynamic_cast<const CompoundTransformerCfg*>(&other))
        m_network = compound->m_network ? compound->m_network->clone() : nullptr;
}
