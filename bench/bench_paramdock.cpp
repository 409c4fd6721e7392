// The Parameter Editor dock over a large workspace: the generated 10,000-node shape shown on a canvas,
// with two transformers of a 100-parameter type among them. Figures (medians, ms of wall time):
// selection to item shown (the canvas selects a transformer, the dock builds its item and form),
// Apply to refreshed dock (one value typed, Apply, the step done and the dock's form brought up to
// date), and processModifications on undo (the item told of the undone parameter edit); then 500 mixed
// objects to the multi-selection item and 200 connections to the connection item (min/median/max).
// ZYV_BENCH_QUICK=1 runs a small workspace once.

#include "benchtiming.h"
#include "canvasdelivery.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "editors/tlnodedetailsdlg.h"
#include "editors/tltransformerdetailsitem.h"
#include "prompter/qzyvparameter.h"
#include "prompter/qzyvqueryview.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <tuple>
#include <vector>

using namespace benchtiming;

namespace {

const QString kBenchType = QStringLiteral("BenchHundred");

// A transformer type with 100 text parameters, added to the catalogue from a folder of its own.
void addHundredParameterType(const QString& folder)
{
    QJsonArray lines{QStringLiteral("GUI TEXT XFORMER_NAME Transformer Name:")};
    for (int i = 0; i < 99; ++i) {
        lines.append(QStringLiteral("GUI TEXT P%1 Parameter %1:").arg(i));
        lines.append(QStringLiteral("DEFAULT_VALUE P%1 v%1").arg(i));
    }
    const QJsonObject version{{QStringLiteral("version"), 1},
                              {QStringLiteral("inputPorts"), QJsonArray{QStringLiteral("INPUT")}},
                              {QStringLiteral("outputPorts"), QJsonArray{QStringLiteral("OUTPUT")}},
                              {QStringLiteral("parameters"), lines}};
    const QJsonObject definition{{QStringLiteral("info"), QJsonObject{{QStringLiteral("name"), kBenchType}}},
                                 {QStringLiteral("versions"), QJsonArray{version}}};
    QFile file(QDir(folder).filePath(kBenchType + QStringLiteral(".json")));
    if (file.open(QIODevice::WriteOnly))
        file.write(QJsonDocument(definition).toJson());
    file.close();
    TransformerMgr::instance().loadTransformers();
    TransformerMgr::instance().loadTransformersFromSubdirs(folder);
}

void run(int nodes, int rounds, const QString& folder)
{
    addHundredParameterType(folder);
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.nodes = nodes;
    shape.links = nodes;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    TLTransformerNode* first = main->addTransformer(kBenchType, QStringLiteral("Hundred A"));
    TLTransformerNode* second = main->addTransformer(kBenchType, QStringLiteral("Hundred B"));

    QWidget window;
    auto* canvas = new TLCanvas(main, &window);
    auto* dock = new TLNodeDetailsDlg(nullptr, &window);
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(canvas, 2);
    layout->addWidget(dock, 1);
    window.resize(1400, 900);
    window.show();
    settleCanvasDelivery(main);
    dock->onCanvasChanged(canvas);
    settleCanvasDelivery(main);

    // The dock's own figures, and for comparison the whole round trip through the event loop, which
    // adds the canvas's share: its selection over 10,000 items, its scene updates and the repaint.
    std::vector<double> selection, apply, undo, selectionTrip, applyTrip;
    for (int round = 0; round < rounds; ++round) {
        TLTransformerNode* node = round % 2 ? second : first;
        auto trip = Clock::now();
        canvas->selectObjects({node->id()});
        auto start = Clock::now();
        dock->selectionChanged(); // what the queued notice runs: the item built and its form shown
        selection.push_back(msSince(start));
        settleCanvasDelivery(main);
        selectionTrip.push_back(msSince(trip));
        auto* item = qobject_cast<TLTransformerDetailsItem*>(dock->currentItem());
        if (!item || !item->queryView()) {
            std::printf("the dock shows no form for the transformer\n");
            return;
        }

        QZYVParameter* field = item->queryView()->parameterNamed(QStringLiteral("P50"));
        const QString value = QStringLiteral("round %1").arg(round);
        field->setToValue(value);
        Q_EMIT field->valueEdited(QStringLiteral("P50"), value);
        TLDocAppNotifier::ModificationSet modified{{node->id(), TLObjProps::ParameterModified}};
        bool reset = false;
        start = Clock::now();
        dock->onApply(); // the step built and done
        item->processModifications(false, modified, reset); // the form brought up to date
        apply.push_back(msSince(start));
        settleCanvasDelivery(main);
        applyTrip.push_back(msSince(start));

        sd.operationStack().undo();
        reset = false;
        start = Clock::now();
        item->processModifications(false, modified, reset);
        undo.push_back(msSince(start));
        settleCanvasDelivery(main);
    }
    std::printf("%6d objects, 100-parameter transformer: selection to item shown %.1f ms, Apply to refreshed dock "
                "%.1f ms, processModifications on undo %.2f ms (medians of %d)\n",
                int(main->objectCount()), median(selection), median(apply), median(undo), rounds);
    std::printf("    with the canvas's share (event-loop round trip): selection %.1f ms, Apply %.1f ms\n",
                median(selectionTrip), median(applyTrip));
    std::fflush(stdout);

    // Several objects at once: 500 mixed nodes and connections to the multi-selection item, 200
    // connections to the connection item (the selection made, then what the queued notice runs).
    QList<unsigned long long> mixed, connections;
    const QList<TLNode*> allNodes = main->getNodes();
    const QList<TLFeatLink*> allLinks = main->featureLinks();
    for (int i = 0; i < 400 && i < allNodes.size(); ++i)
        mixed.append(allNodes.at(i)->id());
    for (int i = 0; i < 100 && i < allLinks.size(); ++i)
        mixed.append(allLinks.at(i)->id());
    for (int i = 0; i < 200 && i < allLinks.size(); ++i)
        connections.append(allLinks.at(allLinks.size() - 1 - i)->id());
    // Each also through the dock's layout and first paint (the pending layouts done, then the dock
    // painted), which is where Qt measures what the item made.
    std::vector<double> multiShown, linksShown, multiPainted, linksPainted;
    for (int round = 0; round < rounds; ++round) {
        for (const auto& [ids, figures, painted] : {std::tuple{&mixed, &multiShown, &multiPainted},
                                                    std::tuple{&connections, &linksShown, &linksPainted}}) {
            canvas->selectObjects({});
            dock->selectionChanged();
            settleCanvasDelivery(main);
            canvas->selectObjects(*ids);
            const auto start = Clock::now();
            dock->selectionChanged();
            figures->push_back(msSince(start));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            dock->repaint();
            painted->push_back(msSince(start));
            settleCanvasDelivery(main);
        }
    }
    reportFigures("500 mixed objects to the multi-selection item", multiShown, 50);
    reportFigures("  through the dock's layout and paint", multiPainted, 50);
    reportFigures("200 connections to the connection item", linksShown, 100);
    reportFigures("  through the dock's layout and paint", linksPainted, 100);
    delete dock;
    delete canvas;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(500, 2, folder.path());
        return 0;
    }
    run(10000, 9, folder.path());
    return 0;
}
