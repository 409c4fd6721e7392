/*
 * Keeps a custom transformer's network with its configuration and copies both together: each copy
 * gets its own network object, and a null network stays null.
 */
#include "compoundtransformercfg.h"

CompoundTransformerCfg::CompoundTransformerCfg(std::shared_ptr<const TransformerDefinition> definition,
                                               std::unique_ptr<CompoundTransformerNetwork> network)
    : TransformerCfg(std::move(definition)),
      network_(std::move(network))
{ }

CompoundTransformerCfg::CompoundTransformerCfg(const CompoundTransformerCfg& other)
    : TransformerCfg(other),
      network_(other.network_ ? other.network_->clone() : nullptr)
{ }

CompoundTransformerCfg::~CompoundTransformerCfg() = default;

std::unique_ptr<TransformerCfg> CompoundTransformerCfg::clone() const
{
    return std::make_unique<CompoundTransformerCfg>(*this);
}

void CompoundTransformerCfg::adopt(const TransformerCfg& other)
{
    TransformerCfg::adopt(other);
    // A source of another configuration type leaves the present network in place, while a compound
    // source without a network clears it. Replacing it invalidates pointers handed out by
    // getNetwork().
    if (const auto* compound = dynamic_cast<const CompoundTransformerCfg*>(&other))
        network_ = compound->network_ ? compound->network_->clone() : nullptr;
}
