/*
 * Copies a network by value: texts, parameter values and data-processing type all go into the
 * clone.
 */
#include "compoundtransformernetwork.h"

CompoundTransformerNetwork::CompoundTransformerNetwork(const QString& name) : name_(name) { }

CompoundTransformerNetwork::~CompoundTransformerNetwork() = default;

std::unique_ptr<CompoundTransformerNetwork> CompoundTransformerNetwork::clone() const
{
    return std::make_unique<CompoundTransformerNetwork>(*this);
}
