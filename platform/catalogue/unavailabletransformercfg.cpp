#include "unavailabletransformercfg.h"

#include "transformerdefinition.h"

#include <memory>

namespace {

std::shared_ptr<const TransformerDefinition> unavailableDefinition(const QString& typeName, int version, int kind)
{
    auto info = std::make_shared<TransformerDefinition::Info>();
    info->name = typeName;
    info->displayName = typeName;
    info->kind = kind;
    info->visible = false;
    info->editSupported = false;
    auto definition = std::make_shared<TransformerDefinition>();
    definition->number = version;
    definition->info = std::move(info);
    return definition;
}

} // namespace

UnavailableTransformerCfg::UnavailableTransformerCfg(const QString& typeName, int version, int kind)
    : TransformerCfg(unavailableDefinition(typeName, version, kind))
{ }

UnavailableTransformerCfg::UnavailableTransformerCfg(const UnavailableTransformerCfg& other) = default;

UnavailableTransformerCfg::~UnavailableTransformerCfg() = default;

std::unique_ptr<TransformerCfg> UnavailableTransformerCfg::clone() const
{
    return std::make_unique<UnavailableTransformerCfg>(*this);
}
