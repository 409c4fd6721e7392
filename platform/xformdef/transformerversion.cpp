/*
 * Finds ports by their exact name and translates data-processing types to and from the words used
 * for them, both ways through one table.
 */
#include "transformerversion.h"

namespace ui::xform::def {

namespace {

// Indexed by the DataProcessingType values 0 to 3, so the order here must follow the enumeration.
const char* const kDataProcessingWords[] = {"source", "destination", "both", "neither"};

} // namespace

const InputPort* TransformerVersion::inputPort(const QString& name) const
{
    for (const InputPort& port : inputPorts) {
        if (port.name == name)
            return &port;
    }
    return nullptr;
}

const OutputPort* TransformerVersion::outputPort(const QString& name) const
{
    for (const OutputPort& port : outputPorts) {
        if (port.name == name)
            return &port;
    }
    return nullptr;
}

TransformerVersion::DataProcessingType TransformerVersion::fixedDataProcessingType() const
{
    if (!dataProcessingType)
        return DataProcessingType::Neither;
    if (const auto* fixed = std::get_if<DataProcessingType>(&*dataProcessingType))
        return *fixed;
    return std::get<DynamicDataProcessingType>(*dataProcessingType).first();
}

QString TransformerVersion::dataProcessingTypeWord(DataProcessingType type)
{
    // Clamped to the table, since an enumeration value can come from an integer cast: 7 gives
    // "neither" instead of reading past the end.
    return QString::fromLatin1(kDataProcessingWords[qBound(0, int(type), 3)]);
}

std::optional<TransformerVersion::DataProcessingType>
TransformerVersion::dataProcessingTypeFromWord(const QString& word)
{
    // The match is exact, case included: "Source" gives nullopt.
    for (int i = 0; i < 4; ++i) {
        if (word == QLatin1String(kDataProcessingWords[i]))
            return DataProcessingType(i);
    }
    return std::nullopt;
}

} // namespace ui::xform::def
