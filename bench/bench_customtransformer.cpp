// Custom transformer benchmark: 1,000 linked transformers of a 10,000-node generated workspace made
// into a custom transformer in one step, then undone and redone; checks that the undo gives back the
// same workspace text. Then the export of a 1,000-node custom transformer as a transformer file: the
// temporary save of the workspace, and the whole export through a second editor (which writes the file)
// with the longest stall of the event loop meanwhile (a timer of 1 ms notes the gaps between its ticks).
// ZYV_BENCH_QUICK=1 takes 100 of 1,000 and fewer rounds. Prints min/median/max in ms.
#include "benchhome.h"
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "app/tlapp.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "operations/customtransformercreatefromselectionoperation.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tldoc.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

using benchtiming::Clock;
using benchtiming::median;
using benchtiming::msSince;

namespace {

// A custom transformer of `nodes` nodes: an input, a chain of Testers, an output; one instance of it.
TLSubDoc* exportDefinition(TLSuperDoc& sd, int nodes)
{
    TLSubDoc* sub = sd.createSubDocument(QStringLiteral("Exported"));
    TLNetworkNode* previous = sub->addSubDocIONode(QStringLiteral("Input"), TLSubDocIONode::Input, QPointF(0, 0));
    for (int i = 0; i < nodes - 2; ++i) {
        TLTransformerNode* t =
            sub->addTransformer(QStringLiteral("Tester"), QString(), QPointF(150.0 * (i + 1), (i % 7) * 60.0));
        sub->addFeatureLink(previous->outputs().first()->id(), t->inputs().first()->id());
        previous = t;
    }
    TLSubDocIONode* out =
        sub->addSubDocIONode(QStringLiteral("Output"), TLSubDocIONode::Output, QPointF(150.0 * nodes, 0));
    sub->addFeatureLink(previous->outputs().first()->id(), out->inputs().first()->id());
    sd.mainDocument()->addSubDocTransformer(sub, false, QPointF(0, 0));
    return sub;
}

void printSpread(const char* what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%s: min %.1f, median %.1f, max %.1f ms\n", what, values.front(), median(values), values.back());
}

// The export of a custom transformer of `nodes` nodes, `rounds` times.
int benchExport(int nodes, int rounds)
{
    const QTemporaryDir& home = benchtiming::useOwnHomeInTestMode();
    // The second editor converts and ends.
    ui::core::SettingsManager::instance()->setNonInteractive(true);

    TLApp application;
    DocumentController controller;
    TLSuperDoc sd(&controller);
    TLSubDoc* sub = exportDefinition(sd, nodes);

    std::vector<double> saveMs, exportMs, stallMs;
    for (int r = 0; r < rounds; ++r) {
        const QString path = home.filePath(QStringLiteral("save%1.zqx").arg(r));
        auto start = Clock::now();
        WorkspaceSaver saver(&sd, path, false, QString());
        if (!saver.saveCurrentVersionOnly(false)) {
            std::fprintf(stderr, "the temporary save failed: %s\n", qPrintable(saver.errorString()));
            return 1;
        }
        saveMs.push_back(msSince(start));

        QZYVScriptedAnswer answer;
        answer.match = QStringLiteral("Export as Custom Transformer");
        answer.answer = QStringLiteral("OK");
        answer.values = {{QStringLiteral("name"), QStringLiteral("Exported%1").arg(r)},
                         {QStringLiteral("insertMode"), DocumentController::kEmbeddedAlways}};
        QZYVInteraction::pushAnswer(answer);
        QElapsedTimer ticks;
        double longest = 0;
        QTimer monitor;
        monitor.setInterval(1);
        QObject::connect(&monitor, &QTimer::timeout, [&] {
            longest = std::max(longest, double(ticks.nsecsElapsed()) / 1e6);
            ticks.restart();
        });
        ticks.start();
        monitor.start();
        start = Clock::now();
        const bool exported = controller.saveAsZQX(sub);
        exportMs.push_back(msSince(start));
        longest = std::max(longest, double(ticks.nsecsElapsed()) / 1e6);
        monitor.stop();
        stallMs.push_back(longest);
        if (!exported || !TransformerMgr::instance().getTransformer(QStringLiteral("Exported%1").arg(r),
                                                                    ITransformerMgr::NEWEST_VERSION)) {
            std::fprintf(stderr, "the custom transformer was not exported\n");
            return 1;
        }
    }
    std::printf("export of a %d-node custom transformer (%d rounds):\n", nodes, rounds);
    printSpread("  temporary save", saveMs);
    printSpread("  whole export through the second editor", exportMs);
    printSpread("  longest event-loop stall during the export", stallMs);
    return 0;
}

} // namespace


int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    WorkspaceShape shape;
    shape.nodes = quick ? 1000 : 10000;
    shape.links = shape.nodes * 6 / 5;
    const int selected = quick ? 100 : 1000;
    const int rounds = quick ? 3 : 5;
    TLSuperDoc sd;
    WorkspaceGenerator::generate(sd, shape);
    TLDoc* doc = sd.mainDocument();
    // A run of consecutive transformers of the generator's chain.
    QList<unsigned long long> ids;
    for (TLTransformerNode* t : doc->transformerNodes()) {
        if (ids.size() >= selected)
            break;
        if (t->name().startsWith(QLatin1Char('T')))
            ids.append(t->id());
    }
    const QByteArray before = WorkspaceSaver::workspaceText(&sd);
    std::vector<double> make, undo, redo;
    bool same = true;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        auto* op = new CustomTransformerCreateFromSelectionOperation(
            doc, false, {{QStringLiteral("TITLE"), QStringLiteral("Bench%1").arg(r)}}, ids);
        op->execute(true);
        make.push_back(msSince(start));
        start = Clock::now();
        sd.operationStack().undoLast();
        undo.push_back(msSince(start));
        same = same && WorkspaceSaver::workspaceText(&sd) == before;
        start = Clock::now();
        sd.operationStack().redoLast();
        redo.push_back(msSince(start));
        sd.operationStack().undoLast();
        sd.operationStack().reset();
    }
    std::printf("custom transformer from %lld of %d nodes: create %.1f ms, undo %.1f ms, redo %.1f ms; undo gives "
                "the same workspace: %s (medians of %d)\n",
                qlonglong(ids.size()), shape.nodes, median(make), median(undo), median(redo), same ? "yes" : "NO",
                rounds);
    return benchExport(quick ? 100 : 1000, quick ? 2 : 7);
}
