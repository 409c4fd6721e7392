#include "transformerdefinition.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>
#include <vector>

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
    // Found by the type's name, then among that type's few versions and kinds: no key text is made.
    struct Made
    {
        int version;
        int kind;
        std::shared_ptr<const TransformerDefinition> definition;
    };
    static QMutex mutex;
    static QHash<QString, std::vector<Made>> shared;
    static int count = 0;
    QMutexLocker lock(&mutex);
    auto it = shared.find(typeName);
    if (it != shared.end())
        for (const Made& made : std::as_const(*it))
            if (made.version == version && made.kind == kind)
                return made.definition;
    // Bounded: past this many, later ones are made each time.
    std::shared_ptr<const TransformerDefinition> definition = makeBareDefinition(typeName, version, kind);
    if (count < 4096) {
        if (it == shared.end())
            it = shared.insert(typeName, {});
        it->push_back(Made{version, kind, definition});
        ++count;
    }
    return definition;
}
