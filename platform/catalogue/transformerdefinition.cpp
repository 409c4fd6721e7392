#include "transformerdefinition.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

const TransformerDefinition::PortExtras& TransformerDefinition::portExtras(const QString& name, bool input) const
{
    static const PortExtras none;
    const QHash<QString, PortExtras>& extras = input ? inputExtras : outputExtras;
    const auto it = extras.constFind(name);
    return it == extras.constEnd() ? none : *it;
}

int TransformerDefinition::dataProcessingTypeFromWord(const QString& word)
{
    const auto type = ui::xform::def::TransformerVersion::dataProcessingTypeFromWord(word);
    return type ? int(*type) : -1;
}

namespace {

std::shared_ptr<const TransformerDefinition> makeBareDefinition(const QString& typeName, int version, int kind)
{
    auto info = std::make_shared<TransformerDefinition::Info>();
    info->name = typeName;
    info->displayName = typeName;
    info->kind = kind;
    info->visible = false;
    auto definition = std::make_shared<TransformerDefinition>();
    definition->number = version;
    definition->info = std::move(info);
    return definition;
}

} // namespace

// Definitions are read-only and say nothing but name, version and kind: the transformers of one
// type share one (a large workspace of unknown transformers would otherwise hold thousands).
std::shared_ptr<const TransformerDefinition> TransformerDefinition::bare(const QString& typeName, int version, int kind)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const TransformerDefinition>> shared;
    const QString key = typeName + QLatin1Char('\n') + QString::number(version) + QLatin1Char('\n') + QString::number(kind);
    QMutexLocker lock(&mutex);
    auto it = shared.constFind(key);
    if (it != shared.constEnd())
        return *it;
    // Bounded: past this many, later ones are made each time.
    std::shared_ptr<const TransformerDefinition> definition = makeBareDefinition(typeName, version, kind);
    if (shared.size() < 4096)
        shared.insert(key, definition);
    return definition;
}
