#include "unavailabletransformercfg.h"

#include "transformerdefinition.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

namespace {

std::shared_ptr<const TransformerDefinition> makeUnavailableDefinition(const QString& typeName, int version, int kind)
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

// Definitions are read-only and say nothing but name, version and kind: the transformers of one
// type share one (a large workspace of unknown transformers would otherwise hold thousands).
std::shared_ptr<const TransformerDefinition> unavailableDefinition(const QString& typeName, int version, int kind)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const TransformerDefinition>> shared;
    const QString key = typeName + QLatin1Char('\n') + QString::number(version) + QLatin1Char('\n') + QString::number(kind);
    QMutexLocker lock(&mutex);
    auto it = shared.constFind(key);
    if (it != shared.constEnd())
        return *it;
    // Bounded: past this many, later ones are made each time.
    std::shared_ptr<const TransformerDefinition> definition = makeUnavailableDefinition(typeName, version, kind);
    if (shared.size() < 4096)
        shared.insert(key, definition);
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
