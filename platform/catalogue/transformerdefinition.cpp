#include "transformerdefinition.h"

const TransformerDefinition::Port* TransformerDefinition::inputPort(const QString& name) const
{
    for (const Port& port : inputPorts) {
        if (port.name == name)
            return &port;
    }
    return nullptr;
}

const TransformerDefinition::Port* TransformerDefinition::outputPort(const QString& name) const
{
    for (const Port& port : outputPorts) {
        if (port.name == name)
            return &port;
    }
    return nullptr;
}

int TransformerDefinition::dataProcessingTypeFromWord(const QString& word)
{
    if (word == QLatin1String("source"))
        return 0;
    if (word == QLatin1String("destination"))
        return 1;
    if (word == QLatin1String("both"))
        return 2;
    if (word == QLatin1String("neither"))
        return 3;
    return -1;
}
