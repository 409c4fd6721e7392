// The large definition the validation benchmarks check: 20 versions, each with 300 parameters (choice
// parameters, text parameters shown on conditions over them, a group, a conditional data-processing type)
// and 60 ports (30 input, 30 output ports adding attributes); every version but the newest maps its 60
// ports and its 100 choice parameters (with value mappings) onto the next one.
#pragma once

#include "params/condition.h"
#include "xformdef/transformer.h"

namespace benchvalidation {

inline ui::xform::def::TransformerVersion makeVersion(int number, bool newest)
{
    using namespace ui::param::def;
    using ui::xform::def::UpgradeProperties;
    ui::xform::def::TransformerVersion version;
    version.number = number;
    version.changeLog = QStringList{QStringLiteral("Version %1.").arg(number)};
    GroupSettings group;
    UpgradeProperties upgrade;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        if (i % 3 == 0) {
            Parameter choice(name, DropdownSettings(), QStringLiteral("Choice %1:").arg(i));
            ChoiceSettings settings;
            settings.choices =
                QList<ChoiceElement>{makeChoiceElement("a"), makeChoiceElement("b"), makeChoiceElement("c", "See")};
            choice.setChoiceSettings(settings);
            choice.setDefaultValue(QVariant(QStringLiteral("b")));
            version.form.append(choice);
            UpgradeProperties::ParameterMapping mapping;
            mapping.newName = name;
            mapping.newValue = makeParameterReference<QString>(name);
            mapping.valueMappings = UpgradeProperties::ValueMappings{{{"a", "a"}, {"b", "b"}, {"c", "c"}}, {}, {}, {}};
            upgrade.parameterMappings.append(mapping);
            continue;
        }
        Parameter text(name, TextSettings(), QStringLiteral("Text %1:").arg(i));
        DynamicProperty<ParamVisibilityState> visibility(ParamVisibilityState::Hidden);
        const QString controller = QStringLiteral("P%1").arg(i - i % 3);
        visibility.addClause(ExpressionBuilder::anyOfExpression(
                                 {makeEqualsExpression(controller, "a"), makeEqualsExpression(controller, "b")}),
                             ParamVisibilityState::Visible);
        text.setVisibility(visibility);
        if (i % 10 == 1)
            group.members.emplace_back(text);
        else
            version.form.append(text);
    }
    version.form.append(Parameter(QStringLiteral("GROUP"), group, QStringLiteral("Group:")));
    for (int i = 0; i < 30; ++i) {
        version.inputPorts.emplace_back(QStringLiteral("IN%1").arg(i));
        ui::xform::def::OutputPort output(QStringLiteral("OUT%1").arg(i));
        for (int a = 0; a < 5; ++a) {
            ui::xform::def::OutputPort::Attribute attribute;
            attribute.name = makeConstant<QString>(QStringLiteral("attr%1").arg(a));
            attribute.type = ui::xform::def::OutputPort::AttrType::Varchar;
            attribute.width = 20;
            output.attributesAdded.push_back(attribute);
        }
        version.outputPorts.push_back(output);
        upgrade.portMappings.append({QStringLiteral("IN%1").arg(i), QStringLiteral("IN%1").arg(i), std::nullopt});
        upgrade.portMappings.append({QStringLiteral("OUT%1").arg(i), QStringLiteral("OUT%1").arg(i), std::nullopt});
    }
    if (!newest)
        version.upgradeProperties = upgrade;
    ui::xform::def::TransformerVersion::DynamicDataProcessingType type(
        ui::xform::def::TransformerVersion::DataProcessingType::Neither);
    type.addClause(makeEqualsExpression("P0", "a"), ui::xform::def::TransformerVersion::DataProcessingType::Source);
    type.addClause(makeEqualsExpression("P0", "b"), ui::xform::def::TransformerVersion::DataProcessingType::Destination);
    version.dataProcessingType = ui::xform::def::TransformerVersion::DataProcessing(type);
    return version;
}

inline ui::xform::def::Transformer makeDefinition(const QString& name)
{
    ui::xform::def::Transformer transformer;
    transformer.info.name = name;
    transformer.info.categories = QStringList{QStringLiteral("Attributes")};
    for (int number = 20; number >= 1; --number)
        transformer.versions.append(makeVersion(number, number == 20));
    return transformer;
}

} // namespace benchvalidation
