// Validation benchmark: a definition of 20 versions with 300 parameters each (choice parameters, text
// parameters with visibility conditions on them, groups, a conditional data-processing type) validated
// with its report captured the way the editor's Validate command captures it. Prints the median of
// nine runs (three with ZYV_BENCH_QUICK=1) and the number of report lines.
#include "benchtiming.h"

#include "params/condition.h"
#include "validation/transformervalidation.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

using namespace ui::param::def;
using ui::xform::def::TransformerVersion;

TransformerVersion makeBenchVersion(int number)
{
    TransformerVersion version;
    version.number = number;
    version.changeLog = QStringList{QStringLiteral("Version %1.").arg(number)};
    GroupSettings group;
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("P%1").arg(i);
        if (i % 3 == 0) {
            Parameter choice(name, DropdownSettings(), QStringLiteral("Choice %1:").arg(i));
            ChoiceSettings settings;
            settings.choices =
                QList<ChoiceElement>{makeChoiceElement("a"), makeChoiceElement("b"), makeChoiceElement("c")};
            choice.setChoiceSettings(settings);
            version.form.append(choice);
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
    version.form.append(Parameter(QStringLiteral("GROUP"), group, QString()));
    TransformerVersion::DynamicDataProcessingType type(TransformerVersion::DataProcessingType::Neither);
    type.addClause(makeEqualsExpression("P0", "a"), TransformerVersion::DataProcessingType::Source);
    type.addClause(makeEqualsExpression("P0", "b"), TransformerVersion::DataProcessingType::Destination);
    version.dataProcessingType = TransformerVersion::DataProcessing(type);
    return version;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;

    ui::xform::def::Transformer transformer;
    transformer.info.name = QStringLiteral("acme.Bench");
    transformer.info.categories = QStringList{QStringLiteral("Attributes")};
    for (int number = 20; number >= 1; --number)
        transformer.versions.append(makeBenchVersion(number));

    std::vector<double> runs;
    std::size_t lines = 0;
    for (int run = 0; run < (quick ? 3 : 9); ++run) {
        std::ostringstream captured;
        std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
        const auto start = benchtiming::Clock::now();
        xform::validation::validateTransformer(transformer, QStringLiteral("/defs/Bench.zqxj"), true);
        runs.push_back(benchtiming::msSince(start));
        std::cout.rdbuf(previous);
        const std::string text = captured.str();
        lines = std::size_t(std::count(text.begin(), text.end(), '\n'));
    }
    std::printf("validation: 20 versions x 300 parameters: median %.1f ms, %zu report lines\n",
                benchtiming::median(runs), lines);
    return 0;
}
