#include "unavailabletransformercfg.h"

#include "transformerdefinition.h"

#include <memory>

UnavailableTransformerCfg::UnavailableTransformerCfg(const QString& typeName, int version, int kind)
    : TransformerCfg(TransformerDefinition::bare(typeName, version, kind))
{ }

UnavailableTransformerCfg::UnavailableTransformerCfg(const UnavailableTransformerCfg& other) = default;

UnavailableTransformerCfg::~UnavailableTransformerCfg() = default;

std::unique_ptr<TransformerCfg> UnavailableTransformerCfg::clone() const
{
    return std::make_unique<UnavailableTransformerCfg>(*this);
}
