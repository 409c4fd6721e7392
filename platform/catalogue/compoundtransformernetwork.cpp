#include "compoundtransformernetwork.h"

CompoundTransformerNetwork::CompoundTransformerNetwork(const QString& name) : m_name(name) {}

CompoundTransformerNetwork::~CompoundTransformerNetwork() = default;

std::unique_ptr<CompoundTransformerNetwork> CompoundTransformerNetwork::clone() const
{
    return std::make_unique<CompoundTransformerNetwork>(*this);
}
