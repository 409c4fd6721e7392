// Validation benchmark: every rule over a definition of 20 versions x 300 parameters x 60 ports with
// port, parameter and value mappings (validationdefinition.h), with the report captured the way the
// editor's Validate command captures it. Prints min, median and max of nine runs (three with
// ZYV_BENCH_QUICK=1) against the 150 ms target, and the number of report lines.
#include "benchtiming.h"
#include "validationdefinition.h"

#include "validation/transformervalidation.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <sstream>
#include <vector>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const ui::xform::def::Transformer transformer = benchvalidation::makeDefinition(QStringLiteral("acme.Bench"));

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
    benchtiming::reportFigures("all rules, 20 versions x 300 params x 60 ports", runs, 150);
    std::printf("report lines: %zu\n", lines);
    return 0;
}
