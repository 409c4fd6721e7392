// Cost of the canvas theme's answers as paint code asks for them: a per-kind number, a per-kind
// colour, a colour chosen by an object's state and a plain colour, read from the built-in copy of the
// bundled theme with a user override file present. Prints the median time per call in microseconds.
// Run offscreen; ZYV_BENCH_QUICK=1 for a short run.
#include "benchtiming.h"

#include "wsmodel/tlobjpropsrecord.h"
#include "canvas/tlguitheme.h"
#include "resources/qzyvthemesettings.h"
#include "resources/zyvresourcesinit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

double microsecondsPerCall(int calls, int rounds, const std::function<void()>& call)
{
    std::vector<double> figures;
    for (int round = 0; round < rounds; ++round) {
        const auto start = benchtiming::Clock::now();
        for (int i = 0; i < calls; ++i)
            call();
        figures.push_back(benchtiming::msSince(start) * 1000.0 / calls);
    }
    return benchtiming::median(figures);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK");
    const int calls = quick ? 2000 : 50000;
    const int rounds = quick ? 3 : 9;

    QTemporaryDir dropIn;
    QDir(dropIn.path()).mkpath(QStringLiteral("theme"));
    QFile user(dropIn.filePath(QStringLiteral("theme/Default.ini")));
    if (user.open(QIODevice::WriteOnly))
        user.write("[Transformer]\nPenColor=10,20,30\n");
    user.close();
    // No bundled folder: the built-in copy of the bundled default theme is read.
    zyvInitResources();
    QTemporaryDir bundled;
    QZYVThemeSettings settings(bundled.path(), dropIn.path());
    TLGUITheme theme(&settings);
    TLObjPropsRecord node;
    node.setObjectType(TLObjProps::Transformer);
    node.setProperty(TLObjProps::EnabledProperty, true);
    node.setProperty(TLObjProps::TransformerTypeProperty, 2);

    volatile double sink = 0;
    const double typeNumber = microsecondsPerCall(calls, rounds, [&] { sink = sink + theme.borderRadius(TLObjProps::Bookmark); });
    const double typeColour = microsecondsPerCall(calls, rounds, [&] { sink = sink + theme.borderMissingColour(TLObjProps::Transformer).alpha(); });
    const double stateColour = microsecondsPerCall(calls, rounds, [&] { sink = sink + theme.penColour(node).alpha(); });
    const double plainColour = microsecondsPerCall(calls, rounds, [&] { sink = sink + theme.highlightColour().alpha(); });
    std::printf("theme per call (median of %d rounds of %d calls): per-kind number %.2f us, per-kind colour %.2f us, "
                "state colour %.2f us, plain colour %.2f us\n",
                rounds, calls, typeNumber, typeColour, stateColour, plainColour);
    return 0;
}
