// Quick add at scale: generated Pellox catalogues of 1,000, 5,000 and 20,000 transformers (names from
// word lists, categories, download counts, verified and community publishers) feed the quick-add results
// view. For each size it types several names key by key and measures each keystroke from the edit to the
// proxy's proxyUpdateCompleted (query, filtering with counts, sorting, selection). It also measures the
// first showing after a pending RebuildIndex (model and index rebuilt, selection reset). Wall-clock and
// processor time of the GUI thread are both given: a loaded machine inflates the first.
//
//   bench_quickadd                 the figures (p50/p95 per keystroke, the first showing)
//   bench_quickadd 5000            one size only
// ZYV_BENCH_QUICK=1 runs 1,000 only; ZYV_BENCH_VERBOSE=1 prints every keystroke.
#include "benchtiming.h"
#include "pelloxcataloguegenerator.h"

#include "componentindex/tlquickaddresultsview.h"
#include "componentindex/tltranslationcomponentproxymodel.h"
#include "gallery/qzyvquicksearch.h"
#include "server/cache.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {


double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5))];
}

void run(int count)
{
    pelloxbench::writeCatalogue(count, 7);
    TLQuickAddResultsView view;
    view.resize(400, 600);
    view.show();
    TLTranslationComponentProxyModel* proxy = view.proxyModel();
    bool completed = false;
    QObject::connect(proxy, &TLTranslationComponentProxyModel::proxyUpdateCompleted, [&completed] { completed = true; });

    std::vector<double> keystrokes;
    std::vector<double> keystrokesCpu;
    const QStringList phrases = {"attribute", "creator", "geometry filter", "json", "splitmanager", "atribute",
                                 "c", "x", "routecombiner12"};
    for (const QString& phrase : phrases) {
        for (int length = 1; length <= phrase.size(); ++length) {
            completed = false;
            const auto start = benchtiming::Clock::now();
            const double cpuStart = benchtiming::cpuMs();
            proxy->setCompletionText(phrase.left(length));
            const double cpu = benchtiming::cpuMs() - cpuStart;
            const double ms = benchtiming::msSince(start);
            if (qEnvironmentVariableIsSet("ZYV_BENCH_VERBOSE"))
                std::printf("  %-20s %7.2f ms processor, %5d shown\n", qPrintable(phrase.left(length)), cpu,
                            proxy->rowCount());
            if (completed) {
                keystrokes.push_back(ms);
                keystrokesCpu.push_back(cpu);
            }
        }
    }
    std::printf("%6d Pellox entries: keystroke to proxyUpdateCompleted p50 %.2f ms, p95 %.2f ms, max %.2f ms (%zu keys)\n",
                count, percentile(keystrokes, 0.5), percentile(keystrokes, 0.95),
                percentile(keystrokes, 1.0), keystrokes.size());
    std::printf("%6d Pellox entries: keystroke processor time p50 %.2f ms, p95 %.2f ms, max %.2f ms\n", count,
                percentile(keystrokesCpu, 0.5), percentile(keystrokesCpu, 0.95), percentile(keystrokesCpu, 1.0));

    // The first showing after a pending full rebuild: the model and index rebuilt, then the selection reset.
    std::vector<double> showings;
    std::vector<double> showingsCpu;
    for (int i = 0; i < 3; ++i) {
        const auto start = benchtiming::Clock::now();
        const double cpuStart = benchtiming::cpuMs();
        view.refresh(TLTranslationComponentModel::RebuildIndex);
        view.resetSelection();
        showingsCpu.push_back(benchtiming::cpuMs() - cpuStart);
        showings.push_back(benchtiming::msSince(start));
    }
    std::printf("%6d Pellox entries: first showing after RebuildIndex median %.1f ms (processor %.1f ms)\n", count,
                benchtiming::median(showings), benchtiming::median(showingsCpu));

    // The popup as the editor has it: set up at idle after the canvas's first frame, then shown by the
    // first key, whose letter is the first query.
    std::vector<double> prepared, firstKeys, firstKeysCpu;
    for (int i = 0; i < 3; ++i) {
        QZYVQuickSearch popup(nullptr);
        auto start = benchtiming::Clock::now();
        popup.prepare();
        prepared.push_back(benchtiming::msSince(start));
        start = benchtiming::Clock::now();
        const double cpuStart = benchtiming::cpuMs();
        popup.show();
        popup.results()->proxyModel()->setCompletionText(QStringLiteral("a"));
        firstKeysCpu.push_back(benchtiming::cpuMs() - cpuStart);
        firstKeys.push_back(benchtiming::msSince(start));
        popup.hide();
    }
    std::printf("%6d Pellox entries: set up at idle median %.1f ms; first key after it median %.1f ms (processor "
                "%.1f ms)\n",
                count, benchtiming::median(prepared), benchtiming::median(firstKeys), benchtiming::median(firstKeysCpu));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir cache;
    qputenv("ZYV_CACHE_DIR", cache.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    std::vector<int> counts = quick ? std::vector<int>{1000} : std::vector<int>{1000, 5000, 20000};
    // Sizes given on the command line replace the default ones (for profiling one size).
    if (argc > 1) {
        counts.clear();
        for (int i = 1; i < argc; ++i)
            if (const int count = QString::fromLocal8Bit(argv[i]).toInt(); count > 0)
                counts.push_back(count);
    }
    for (const int count : counts)
        run(count);
    return 0;
}
