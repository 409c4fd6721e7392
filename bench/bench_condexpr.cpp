// Condition-expression benchmark: a ten-leaf AllOf in the UTF-16 instance, every leaf True so that all
// are evaluated (equals, order comparisons on numbers and on texts, enabled tests, a negation), evaluated
// 1,000,000 times (100,000 with ZYV_BENCH_QUICK=1) against a state held in a hash table. Prints the
// median of five runs.
#include "benchtiming.h"
#include "condexpr/condexpr.h"

#include <QtCore/QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using namespace ui::condexpr;
using E16 = ExpressionBuilder<vxk::Encoding::Utf16>;
constexpr Encoding kUtf16 = vxk::Encoding::Utf16;

vxk::UString u(const char16_t* text)
{
    return vxk::UString(std::u16string_view(text));
}

// Values by name in a hash table, as a form keeps them.
class TableState : public IParameterState<kUtf16>
{
public:
    std::unordered_map<std::u16string_view, vxk::UString> values;

    ParameterValue value(const Reference<kUtf16>& reference, int) const override
    {
        const auto it = values.find(reference.name.units());
        if (it == values.end())
            return ReferenceMissing{};
        return it->second;
    }
    bool isEnabled(const Reference<kUtf16>& reference) const override { return reference.name.size() % 2 == 1; }
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int iterations = quick ? 100000 : 1000000;

    TableState state;
    state.values = {{u"MODE", u(u"Advanced")}, {u"COUNT", u(u"42")},       {u"RATIO", u(u"0.75")},
                    {u"NAME", u(u"pear")},     {u"FORMAT", u(u"GEOJSON")}, {u"LIMIT", u(u"18")}};
    const Expression<kUtf16> condition = E16::allOfExpression({
        E16::equalsExpression(u(u"MODE"), u(u"Advanced")),
        E16::equalsExpression(u(u"FORMAT"), u(u"GEOJSON")),
        E16::lessThanExpression(u(u"COUNT"), u(u"100")),
        E16::greaterThanExpression(u(u"RATIO"), u(u"0.5")),
        E16::greaterThanExpression(u(u"NAME"), u(u"apple")),
        E16::isEnabledExpression(u(u"ABC")),
        E16::isEnabledExpression(u(u"LIMIT_X")),
        E16::notExpression(E16::equalsExpression(u(u"MODE"), u(u"Basic"))),
        E16::lessThanExpression(u(u"LIMIT"), u(u"20")),
        E16::equalsExpression(u(u"NAME"), u(u"pear")),
    });
    if (evaluate(condition, state) != EvaluationResult::True) {
        std::fprintf(stderr, "the benchmark condition does not hold\n");
        return 1;
    }

    std::vector<double> runs;
    for (int run = 0; run < 5; ++run) {
        const auto start = benchtiming::Clock::now();
        int holds = 0;
        for (int i = 0; i < iterations; ++i)
            holds += evaluate(condition, state) == EvaluationResult::True;
        runs.push_back(benchtiming::msSince(start));
        if (holds != iterations)
            return 1;
    }
    std::printf("condexpr: 10-leaf AllOf (UTF-16) x %d evaluations: median %.1f ms\n", iterations,
                benchtiming::median(runs));
    return 0;
}
