#include "transformerdefinition.h"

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
