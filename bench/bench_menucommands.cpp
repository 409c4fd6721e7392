// Menu commands at scale:
// - Reload Transformers (the command as Ctrl+Shift+R runs it) beside a generated Pellox catalogue of 5,000
//   transformers (1,000 with ZYV_BENCH_QUICK=1): packages, Pellox catalogue and transformer catalogue read
//   again;
// - the Coordinate Systems gallery over PROJ's whole catalogue: from building the dialog to its first paint,
//   and each keystroke of typing "wgs 84" into its filter and taking it out again, with the table's update;
// - Auto-Organize of a 1,000-node chain on a shown canvas (200 quick): the graph exported, dot run under the
//   command's progress while a 1 ms timer measures the longest stall of the event loop, the output read and
//   the positions applied as one step.
// Prints min/median/max of several rounds.
#include "benchtiming.h"
#include "chaincanvas.h"
#include "pelloxcataloguegenerator.h"

#include "canvas/tlcanvasscenecontroller.h"
#include "canvas/tlgraphicsitem.h"
#include "catalogue/transformermgr.h"
#include "commands/tltoolsautolayoutaction.h"
#include "commands/tltoolsrefreshaction.h"
#include "operations/objectboundingboxoperation.h"
#include "prompter/qzyvcoordsysgallery.h"
#include "prompter/qzyvprojcataloguemodel.h"
#include "toolkit/temporaryfilestore.h"
#include "uicore/settingsmanager.h"
#include "wsmodel/graphvizexporter.h"

#include <QApplication>
#include <QFile>
#include <QGraphicsItem>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    QTemporaryDir cache;
    qputenv("ZYV_CACHE_DIR", cache.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 7;

    // Reload Transformers, the Pellox catalogue refreshed too (as outside the developer setting).
    const int pellox = quick ? 1000 : 5000;
    pelloxbench::writeCatalogue(pellox, 11);
    TransformerMgr::instance().loadTransformers();
    ui::core::SettingsManager::instance()->setTestMode(false);
    std::vector<double> reloads;
    for (int i = 0; i < rounds; ++i) {
        TLToolsRefreshAction reload;
        const auto start = benchtiming::Clock::now();
        reload.trigger();
        reloads.push_back(benchtiming::msSince(start));
    }
    benchtiming::reportFigures(qPrintable(QStringLiteral("Reload Transformers (%1 Pellox)").arg(pellox)), reloads, 1000);

    // The Coordinate Systems gallery.
    std::vector<double> opens;
    std::vector<double> keys;
    int entries = 0;
    for (int i = 0; i < rounds; ++i) {
        const auto start = benchtiming::Clock::now();
        auto gallery = std::make_unique<QZYVCoordSysGallery>(1, nullptr);
        gallery->show();
        gallery->grab(); // the first paint
        opens.push_back(benchtiming::msSince(start));
        entries = gallery->catalogueModel()->entryCount();
        QString typed;
        const QString text = QStringLiteral("wgs 84");
        for (int k = 0; k <= 2 * text.size(); ++k) {
            typed = k <= text.size() ? text.left(k) : text.left(2 * text.size() - k);
            const auto key = benchtiming::Clock::now();
            gallery->filterField()->setText(typed);
            QCoreApplication::processEvents();
            gallery->grab();
            keys.push_back(benchtiming::msSince(key));
        }
    }
    benchtiming::reportFigures(qPrintable(QStringLiteral("Coordinate Systems shown (%1 systems)").arg(entries)), opens,
                               200);
    benchtiming::reportFigures("  filter keystroke, table repainted", keys, 50);

    // Auto-Organize's path over a chain.
    const int nodes = quick ? 200 : 1000;
    const QString dot = TLToolsAutolayoutAction::dotProgram();
    if (dot.isEmpty()) {
        std::printf("Auto-Organize: no dot installed\n");
        return 0;
    }
    std::vector<double> layouts;
    std::vector<double> dotRuns;
    std::vector<double> stalls;
    for (int i = 0; i < rounds; ++i) {
        ChainCanvas f(nodes);
        // Every node at the origin, as a generated workspace opens.
        for (TLTransformerNode* node : f.nodes)
            node->setLocation(QPointF());
        // The canvas takes the moves in batches: let it settle before the command starts.
        for (const auto settle = benchtiming::Clock::now(); benchtiming::msSince(settle) < 1000;)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        const auto start = benchtiming::Clock::now();
        TLDoc* doc = f.superDoc.mainDocument();
        const ui::wksp::model::GraphVizExporter exporter(doc, QList<const TLObjProps*>{});
        TLCanvasSceneController* scene = f.canvas->sceneController();
        const QString graph = exporter.exportForAutoLayout([scene](const TLNode* node, bool whole) -> std::optional<QRectF> {
            QGraphicsItem* item = scene->graphicsItemForID(node->id());
            if (!item)
                return std::nullopt;
            return whole ? item->topLevelItem()->boundingRect() : item->boundingRect();
        });
        vxk::TemporaryFileStore store;
        const QString input = store.makeTempFile(QStringLiteral("graph_XXXXXX"), QStringLiteral(".txt"));
        QFile file(input);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(graph.toLatin1());
        file.close();

        double longest = 0;
        auto last = benchtiming::Clock::now();
        QTimer tick;
        tick.setInterval(1);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longest = std::max(longest, benchtiming::msSince(last));
            last = benchtiming::Clock::now();
        });
        const auto dotStart = benchtiming::Clock::now();
        last = dotStart;
        tick.start();
        const TLToolsAutolayoutAction::DotRun run = TLToolsAutolayoutAction::runDot(dot, input, f.canvas.get());
        tick.stop();
        dotRuns.push_back(benchtiming::msSince(dotStart));
        stalls.push_back(longest);
        if (run.exitCode != 0 || run.output.isEmpty()) {
            std::printf("dot failed: %s\n", qPrintable(run.errors));
            return 1;
        }
        QHash<unsigned long long, QVariant> positions;
        QHash<unsigned long long, QVariant> boxes;
        TLToolsAutolayoutAction::parseGraphVizOutput(run.output, exporter, positions, boxes);
        auto* step = new ObjectBoundingBoxOperation(doc, positions);
        step->setDescription(QStringLiteral("Apply Auto-Organize"));
        step->execute(false);
        QCoreApplication::processEvents();
        layouts.push_back(benchtiming::msSince(start));
    }
    benchtiming::reportFigures(qPrintable(QStringLiteral("Auto-Organize of %1 nodes").arg(nodes)), layouts, 3000);
    benchtiming::reportFigures("  of it dot under the progress", dotRuns, 0);
    benchtiming::reportFigures("  longest event-loop stall while dot runs", stalls, 50);
    return 0;
}
