// Embedding benchmark: a linked custom transformer with 100 instances in a 10,000-node generated workspace,
// shown on a canvas, embedded through the canvas's "Embed" with every instance at once (the question
// answered Yes), up to the canvas having taken in the change; then the step undone. Checks that every
// instance uses the embedded copy and that the undo gives back the same workspace text. ZYV_BENCH_QUICK=1
// takes a 1,000-node workspace and fewer rounds. Prints min/median/max in ms, wall clock and the GUI
// thread's processor time.
#include "benchtiming.h"
#include "canvasdelivery.h"
#include "workspacegenerator.h"

#include "actions/embedtransformeraction.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsubdoc.h"
#include "wsmodel/tlsubdocionode.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tlsuperdocsaver.h"
#include "wsmodel/tltransformernode.h"
#include "wsmodel/workspacesaver.h"
#include "wsmodel/xmlcomponentwriter.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using benchtiming::Clock;
using benchtiming::cpuMs;
using benchtiming::median;
using benchtiming::msSince;

namespace {

// Gives every document of the workspace a canvas notifier, so that model changes reach the
// TLCanvas shown in main and the timed steps include that delivery. The canvas comes later, hence
// the null second argument.
class EmbedBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

// The linked definition "Polisher": versions with ports In and Out, a body of In -> Tester -> Out.
QString writeDefinition(const QString& folder)
{
    // A scratch document without a delegate: it exists just to have its nodes serialised into the
    // definition's body, and goes away on return.
    TLSuperDoc source;
    TLSubDoc* definition = source.createSubDocument(QStringLiteral("Polisher"));
    definition->addSubDocIONode(QStringLiteral("In"), TLSubDocIONode::Input, QPointF(0, 0));
    definition->addTransformer(QStringLiteral("Tester"), QStringLiteral("Inside"), QPointF(200, 0));
    definition->addSubDocIONode(QStringLiteral("Out"), TLSubDocIONode::Output, QPointF(400, 0));
    QByteArray clip;
    QBuffer buffer(&clip);
    buffer.open(QIODevice::WriteOnly);
    XMLComponentWriter writer(&buffer, source.documentType());
    TLSuperDocSaver saver(&source, writer, false);
    const QList<TLObject*> objects = definition->topLevelObjects();
    // An empty path is the failure result of this function; main tests for it before loading.
    if (!saver.saveClip(QSet<TLObject*>(objects.cbegin(), objects.cend()), definition))
        return QString();
    // The port names here have to agree with the IO nodes above and with the ports main adds to
    // each instance. The clip is trimmed so that BODY_BEGIN and BODY_END each stay on a line of
    // their own.
    const QByteArray text = "ZQX0001\n#! TITLE=\"Polisher\"\n#! GUID=\"polisher\"\n\n# TRANSFORMER_BEGIN Polisher\n"
                            "VERSION 1\nINPUT_PORT In\nOUTPUT_PORT Out\nDEFAULT_MACRO Polisher_WORKSPACE_NAME\n"
                            "GUI TEXT LABEL Label:\nDEFAULT_VALUE LABEL x\nBODY_BEGIN\n"
        + clip.trimmed() + "\nBODY_END\n# TRANSFORMER_END\n";
    const QString path = folder + QStringLiteral("/Polisher.zqx");
    QFile file(path);
    // A short write counts as failure too. The file is closed when it goes out of scope, so the
    // text is on disk before main loads it.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return QString();
    return path;
}

// Takes a copy, so sorting leaves the caller's round order alone. The values must not be empty,
// because front() and back() are read unchecked.
void printSpread(const char* what, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%s: min %.1f, median %.1f, max %.1f ms\n", what, values.front(), median(values), values.back());
}

} // namespace

int main(int argc, char** argv)
{
    // Has to come before the QApplication, which picks its platform plugin while being
    // constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::core::SettingsManager::instance()->setTestMode(true);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int instances = 100;
    const int rounds = quick ? 3 : 9;
    QTemporaryDir folder;
    TransformerMgr::instance().reloadTransformers();
    const QString path = writeDefinition(folder.path());
    if (path.isEmpty() || !TransformerMgr::instance().loadRemoteTransformer(path, 1)) {
        std::fprintf(stderr, "the linked definition could not be written or read\n");
        return 1;
    }

    // Declared before the document that holds its address, so it is destroyed after it.
    EmbedBenchDelegate delegate;
    TLSuperDoc sd(&delegate);
    WorkspaceShape shape;
    shape.nodes = quick ? 1000 : 10000;
    // Multiplies before dividing, as 6 / 5 alone is 1 in integers: 10,000 nodes give 12,000 links.
    shape.links = shape.nodes * 6 / 5;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    // These pointers are kept across all rounds, so the check after each embed relies on embed and
    // undo leaving the same node objects alive.
    QList<TLTransformerNode*> uses;
    for (int i = 0; i < instances; ++i) {
        // Rows of ten above the origin: instance 37 is in column 7, row 3, at (1050, -900).
        TLTransformerNode* node =
            main->addTransformer(QStringLiteral("Polisher"), QString(),
                                 QPointF(150.0 * (i % 10), -600.0 - 100.0 * (i / 10)), TLObject::INVALID_ID, 0, 0);
        node->addFeatureType(QStringLiteral("In"), TLObjProps::InputPort);
        node->addFeatureType(QStringLiteral("Out"), TLObjProps::OutputPort);
        uses.append(node);
    }
    TLCanvas canvas(main);
    canvas.resize(1200, 800);
    canvas.show();
    // Delivers what is pending from building the workspace, which would otherwise be charged to
    // the first round.
    benchtiming::settleCanvasDelivery(main);
    const QByteArray before = WorkspaceSaver::workspaceText(&sd);

    std::vector<double> embedMs, embedCpu, undoMs;
    bool allEmbedded = true, same = true;
    for (int r = 0; r < rounds; ++r) {
        // Must be queued before the trigger, which asks the question while it runs; one answer is
        // needed per round.
        QZYVInteraction::pushAnswer(QStringLiteral("more than one instance"), QStringLiteral("Yes"));
        EmbedTransformerAction embed(&canvas, uses.first()->id(), nullptr);
        const double cpu = cpuMs();
        auto start = Clock::now();
        embed.trigger();
        // Inside the timed span on purpose: the figure covers the canvas update, not just the
        // model change.
        benchtiming::settleCanvasDelivery(main);
        embedMs.push_back(msSince(start));
        embedCpu.push_back(cpuMs() - cpu);
        // Looked up afresh in each round, after the clock has stopped. A missing copy fails the
        // check, and one failure keeps allEmbedded false for good.
        const TLSubDoc* copy = sd.subDocument(QStringLiteral("Polisher"));
        for (const TLTransformerNode* node : uses)
            allEmbedded = allEmbedded && copy && node->subDocument() == copy;
        start = Clock::now();
        sd.operationStack().undoLast();
        benchtiming::settleCanvasDelivery(main);
        undoMs.push_back(msSince(start));
        // Every round is compared with the one text taken before the first embed, so a difference
        // left by an early undo is not hidden by later rounds.
        same = same && WorkspaceSaver::workspaceText(&sd) == before;
        sd.operationStack().reset();
    }
    std::printf("embedding a custom transformer with %d instances in a %d-node workspace (%d rounds); every "
                "instance embedded: %s; undo gives the same workspace: %s\n",
                instances, shape.nodes, rounds, allEmbedded ? "yes" : "NO", same ? "yes" : "NO");
    printSpread("  embed, up to the canvas taking it in", embedMs);
    printSpread("  embed, processor time of the GUI thread", embedCpu);
    printSpread("  undo", undoMs);
    // The timings never affect the exit status; a failed check does, after all figures are
    // printed.
    return allEmbedded && same ? 0 : 1;
}
