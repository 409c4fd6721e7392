// "Upgrade Selected Transformers..." over 200 outdated transformers of a workspace of 10,000 nodes
// (ZYV_BENCH_NODES sets another size) on a shown canvas: from the trigger, through the question
// (answered Upgrade, no backup) and the result dialog (answered OK, no report), to the canvas having
// taken in the change; then its undo, to the canvas having taken it in. Each round upgrades 200 new
// transformers. Figures: min/median/max, ms of wall time, with the thread's processor time beside them.
// ZYV_BENCH_QUICK=1 runs a tenth of the size.

#include "benchhome.h"
#include "canvasdelivery.h"
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "actions/batchupgradeselectedtransformeraction.h"
#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformercfg.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlfeatport.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

// Queues one reply ahead of time; it is matched later, when a dialog titled `title` opens, so the
// call has to come before whatever opens that dialog.
void answer(const QString& title, const QString& button, const QString& box)
{
    QZYVScriptedAnswer scripted;
    scripted.match = title;
    scripted.answer = button;
    // `box` is captured by value because the handler runs after this function has returned, when a
    // reference to the parameter would dangle.
    scripted.handler = [box](QDialog& dialog) {
        // findChild gives null when the dialog has no check box of that object name; the dialog is
        // then left as it stands.
        if (auto* check = dialog.findChild<QCheckBox*>(box))
            check->setChecked(false);
        return QString();
    };
    QZYVInteraction::pushAnswer(scripted);
}

// `count` outdated Clippers in chains of four, below the generated network.
QList<unsigned long long> addOutdated(TLMainDoc* main, int round, int count)
{
    // Ids are returned instead of node pointers, in creation order, ready to be handed to the
    // action as its selection.
    QList<unsigned long long> ids;
    TLTransformerNode* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        // Fifty to a row, rows 80 apart and rounds 400 apart: 200 nodes fill four rows, the last
        // 240 from the first, so rounds do not share positions. Round 2, i = 120 lands at x = 300
        // * 20 = 6000, y = -20000 - 800 - 160 = -20960.
        TLTransformerNode* node = main->addTransformer(QStringLiteral("Clipper"),
                                                       QStringLiteral("Old_%1_%2").arg(round).arg(i),
                                                       QPointF(300.0 * (i % 50), -20000.0 - 400.0 * round - 80.0 * (i / 50)));
        node->setVersion(1);
        // The ports have to be there before the link below, which takes the first output and the
        // first input without checking for an empty list.
        for (const QString& tag : node->transformerCfg()->getInputTags())
            node->addFeatureType(tag, TLObjProps::InputPort);
        for (const QString& tag : node->transformerCfg()->getOutputTags())
            node->addFeatureType(tag, TLObjProps::OutputPort);
        // Nodes 0 to 3 are linked in a row and node 4 starts the next chain, so 200 nodes make 50
        // chains with 150 links.
        if (previous && i % 4 != 0)
            main->addFeatureLink(previous->outputs().first()->id(), node->inputs().first()->id());
        previous = node;
        ids.append(node->id());
    }
    return ids;
}

// Returns the exit status: 1 as soon as a round fails its check, with no figures printed, else 0.
// The nodes added in each round stay after the undo, so later rounds work on a larger workspace,
// 2,200 nodes larger in the eleventh.
int run(bool quick)
{
    benchtiming::useOwnHomeInTestMode();

    TLApp application;
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceGenerator::generate(sd, workspaceShapeFromEnvironment(quick));
    TLMainDoc* main = sd.mainDocument();
    TLCanvas canvas(main);
    canvas.resize(1400, 900);
    canvas.show();
    settleCanvasDelivery(main);
    std::printf("%d objects on the canvas\n", int(main->objectCount()));

    const int rounds = quick ? 3 : 11;
    const int count = 200;
    std::vector<double> wall, cpu, command, undoWall, undoCpu, undoCommand;
    for (int r = 0; r < rounds; ++r) {
        const QList<unsigned long long> ids = addOutdated(main, r, count);
        // Delivers the additions to the canvas now, so that their cost does not fall into the
        // timed span.
        settleCanvasDelivery(main);
        const int steps = sd.operationStack().index();
        answer(QStringLiteral("Upgrading Transformer"), QStringLiteral("Upgrade"), QStringLiteral("SAVE_BACKUP_CHECKBOX"));
        answer(QStringLiteral("Transformer Upgrade Report"), QStringLiteral("Ok"), QStringLiteral("EXPORT_REPORT_CHECKBOX"));
        Clock::time_point start = Clock::now();
        double cpuStart = cpuMs();
        BatchUpgradeSelectedTransformerAction action(main, ids, nullptr);
        action.trigger();
        // Taken before the canvas is settled, from the same start as `wall`; the difference
        // between the two is the canvas's share.
        command.push_back(msSince(start));
        settleCanvasDelivery(main);
        wall.push_back(msSince(start));
        cpu.push_back(cpuMs() - cpuStart);
        // The single undo() below reverts the whole upgrade only if it went onto the stack as one
        // step, for example index 7 before and 8 after.
        if (sd.operationStack().index() != steps + 1 || !QZYVInteraction::unexpected().isEmpty()) {
            std::fprintf(stderr, "round %d: the upgrade was not one step (%d steps after, %d before)\n", r,
                         sd.operationStack().index(), steps);
            for (const QZYVInteractionRecord& record : QZYVInteraction::records())
                std::fprintf(stderr, "  %s %s%s\n", qPrintable(record.kind), qPrintable(record.title),
                             record.scripted ? "" : " (unexpected)");
            return 1;
        }
        start = Clock::now();
        cpuStart = cpuMs();
        sd.operationStack().undo();
        undoCommand.push_back(msSince(start));
        settleCanvasDelivery(main);
        undoWall.push_back(msSince(start));
        undoCpu.push_back(cpuMs() - cpuStart);
        // The interaction state is shared by the rounds, so it is emptied here, outside both timed
        // spans, before the next round queues its answers.
        QZYVInteraction::clear();
    }
    reportFigures("Upgrade Selected Transformers (200)", wall, 2000);
    reportFigures("  processor time", cpu, 0);
    reportFigures("  the command alone (before the canvas)", command, 0);
    reportFigures("its undo", undoWall, 200);
    reportFigures("  processor time", undoCpu, 0);
    reportFigures("  the undo alone (before the canvas)", undoCommand, 0);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so the variable has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The canvas is a local of run(), so it is gone before the QApplication it depends on is
    // destroyed.
    return run(qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1);
}
