// The tooltip over a transformer on the canvas, as the controller makes it when the tooltip is about to
// show: the error banner and the tooltip of an AttributeManager with a dozen values (its form built,
// filled and rendered), of a Sorter without its sort attribute (banner and form), and of a loop. Each
// figure is one tooltip; prints min/median/max of many, with processor time beside the wall clock.
// ZYV_BENCH_QUICK=1 runs fewer rounds.
#include "benchtiming.h"

#include "app/tlapp.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

void measure(const char* what, int rounds, const std::function<QString()>& tip)
{
    std::vector<double> wall;
    std::vector<double> cpu;
    qsizetype length = 0;
    for (int r = 0; r < rounds; ++r) {
        const double cpuStart = benchtiming::cpuMs();
        const auto start = Clock::now();
        length += tip().size();
        wall.push_back(msSince(start));
        cpu.push_back(benchtiming::cpuMs() - cpuStart);
    }
    std::printf("%s: min %.3f ms, median %.3f ms, max %.3f ms (processor median %.3f ms; %lld characters)\n", what,
                *std::min_element(wall.begin(), wall.end()), median(wall), *std::max_element(wall.begin(), wall.end()),
                median(cpu), static_cast<long long>(length / std::max(1, rounds)));
}

} // namespace

int main(int argc, char** argv)
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toUtf8());
    qputenv("ZYV_TEST_MODE", "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::core::SettingsManager::instance()->setTestMode(true);
    TransformerMgr::instance().setFolders(ZYV_bundledCatalogueDirectory(),
                                          ZYV_userResourceDirectory(ResourceType::Transformer));
    TransformerMgr::instance().reloadTransformers();
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 50 : 1000;

    TLApp application;
    DocumentController controller;
    TLSuperDoc doc(&controller);
    TLMainDoc* main = doc.mainDocument();
    TLTransformerNode* manager =
        main->addTransformer(QStringLiteral("AttributeManager"), QStringLiteral("Manage"), QPointF(0, 0));
    for (int i = 0; i < 12; ++i)
        manager->setParameterValue(QStringLiteral("NOTE%1").arg(i), QStringLiteral("value %1").arg(i));
    TLTransformerNode* sorter = main->addTransformer(QStringLiteral("Sorter"), QStringLiteral("Sort"), QPointF(300, 0));
    TLLoopNode* loop = main->addLoop(QStringLiteral("Again"), QRectF(0, -400, 300, 200));
    loop->setIterationLimit(QStringLiteral("10"));
    if (!manager->isAvailable() || !sorter->isAvailable()) {
        std::fprintf(stderr, "the catalogue was not found\n");
        return 1;
    }
    measure("AttributeManager tooltip", rounds,
            [&] { return controller.transformerNodeErrorTip(manager) + controller.transformerNodeTooltip(manager); });
    measure("Sorter in error, banner and tooltip", rounds,
            [&] { return controller.transformerNodeErrorTip(sorter) + controller.transformerNodeTooltip(sorter); });
    measure("loop tooltip", rounds, [&] { return controller.loopNodeTooltip(loop); });
    return 0;
}
