// One version of a transformer definition: its number, change log and comments, execution
// instructions, parameter form, ports, upgrade properties and processing behaviour.
#pragma once

#include "inputport.h"
#include "internalonly.h"
#include "outputport.h"
#include "upgradeproperties.h"

#include <params/defform.h>

#include <QJsonObject>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

namespace ui::xform::def {

class TransformerVersion
{
public:
    enum class DataProcessingType { Source = 0, Destination = 1, Both = 2, Neither = 3 };
    enum class HoldOption { DoesNotBlock = 0, BlocksPerGroup = 1, AlwaysBlocks = 2 };
    using DynamicDataProcessingType = ui::param::def::DynamicProperty<DataProcessingType>;
    using DataProcessing = std::variant<DataProcessingType, DynamicDataProcessingType>;

    int number = 1;
    QStringList changeLog;
    QStringList comments;
    QStringList executionInstructions;
    ui::param::def::Form form;
    std::optional<QString> upgradeWarning; // HTML
    std::optional<HoldOption> featureHolding;
    std::vector<InputPort> inputPorts;
    std::vector<OutputPort> outputPorts;
    std::optional<UpgradeProperties> upgradeProperties;
    std::optional<InternalOnly> internalOnly;
    std::optional<DataProcessing> dataProcessingType;
    // Keys of the version's object in a definition file that this library does not know.
    QJsonObject unknownKeys;

    const InputPort* inputPort(const QString& name) const;
    const OutputPort* outputPort(const QString& name) const;
    // The fixed data-processing type, or the first value of a conditional one; Neither when absent.
    DataProcessingType fixedDataProcessingType() const;

    // The words of the data-processing types ("source", "destination", "both", "neither").
    static QString dataProcessingTypeWord(DataProcessingType type);
    static std::optional<DataProcessingType> dataProcessingTypeFromWord(const QString& word);

    bool operator==(const TransformerVersion&) const = default;
};

} // namespace ui::xform::def
