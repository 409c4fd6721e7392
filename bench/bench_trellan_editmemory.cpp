// Memory while editing: the whole editor (in-process, offscreen) on a generated workspace of 10,000 nodes
// and 12,000 links, edited for N cycles (261 by default, ZYV_BENCH_CYCLES=n; ZYV_BENCH_QUICK=1 a tenth of
// the nodes and 40 cycles) as a user edits: a Sorter added, moved, a parameter of it edited, renamed and
// deleted, five undoable steps a cycle, each delivered to the canvas, in the shown main window (whose
// history takes a picture of the canvas for each step). Figures: the heap in use (malloc's count, MiB)
// after the open, every tenth of the cycles, at the end, and once the undo history is dropped; what one
// undo step holds (the heap the history gave back, over its steps) and, of that, its picture; and what the
// cycles left once the history was dropped (per cycle). The resident size is given beside the heap.
// ZYV_BENCH_WRITE=<file> keeps a copy of the generated workspace; ZYV_BENCH_STOP=1 ends the process right
// after the figures, without its teardown, so that a heap profiler lists what was still held as leaked.
#include "benchtiming.h"
#include "editorstart.h"

#include "document/tlparametereditoperation.h"
#include "document/tlsuperdocscopedoperation.h"
#include "operations/objectboundingboxoperation.h"
#include "operations/objectdeleteoperation.h"
#include "operations/tlobjectrenameoperation.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlnode.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlsuperdocoperationitem.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"
#include "wsmodel/tltransformernode.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

double residentMiB()
{
    return statusMiB("VmRSS");
}

// The heap once what the editor queued has run and malloc has given back what it can.
double settledHeapMiB()
{
    settle();
    malloc_trim(0);
    return heapMiB();
}

// One cycle of five steps on a new Sorter at `at`.
void editCycle(TLSuperDoc& sd, int cycle, const QPointF& at)
{
    TLMainDoc* main = sd.mainDocument();
    TLTransformerNode* node = nullptr;
    {
        TLSuperDocScopedOperation scope(QStringLiteral("Add Sorter"), main, &sd);
        node = main->addTransformer(QStringLiteral("Sorter"), QString(), at);
    }
    settle();
    const TLObjectID id = node->id();
    auto* move = new ObjectBoundingBoxOperation(main, {{id, QVariant(at + QPointF(120, 60))}});
    move->setDescription(QStringLiteral("Move"));
    move->execute(false);
    settle();
    const QStringList names = node->parameterNames();
    if (!names.isEmpty()) {
        auto* edit = new TLParameterEditOperation(main, node, names.first(), node->getParameterValue(names.first()),
                                                  QStringLiteral("edited %1").arg(cycle), false);
        edit->setDescription(QStringLiteral("Edit"));
        edit->execute(false);
        settle();
    }
    auto* rename = new TLObjectRenameOperation(main, id, QStringLiteral("Edited_%1").arg(cycle), false, false);
    rename->setDescription(QStringLiteral("Rename"));
    rename->execute(false);
    settle();
    auto* remove = new ObjectDeleteOperation(main, QList<unsigned long long>{id}, false);
    remove->setDescription(QStringLiteral("Delete"));
    remove->execute(false);
    settle();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useHeadlessTestMode(home.path());
    QApplication application(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int cycles = qEnvironmentVariableIsSet("ZYV_BENCH_CYCLES") ? qEnvironmentVariableIntValue("ZYV_BENCH_CYCLES")
                                                                      : (quick ? 40 : 261);
    std::unique_ptr<TLApp> app = startEditor();
    if (!app)
        return 1;
    WorkspaceShape shape;
    shape.nodes = quick ? 1000 : 10000;
    shape.links = shape.nodes * 6 / 5;
    QTemporaryDir dir;
    if (!saveGeneratedWorkspace(*app, shape, dir.filePath(QStringLiteral("large.zqw"))))
        return 1;
    // ZYV_BENCH_WRITE=<file>: a copy of the generated workspace there (to edit it in the editor itself).
    if (const QString keep = qEnvironmentVariable("ZYV_BENCH_WRITE"); !keep.isEmpty())
        QFile::copy(dir.filePath(QStringLiteral("large.zqw")), keep);
    TLSuperDoc& sd = *app->coreDoc();
    TLMainWindow* window = app->mainWindow();
    window->show();
    window->superView()->setActiveDocument(sd.mainDocument());
    settle();
    sd.operationStack().reset();
    std::printf("workspace of %d nodes, %d cycles of 5 steps\n", shape.nodes, cycles);
    std::printf("%-34s heap %8.1f MiB  resident %8.1f MiB\n", "after the open", settledHeapMiB(), residentMiB());

    QRectF area;
    for (const TLNode* node : sd.mainDocument()->allNodes())
        area |= node->bounds();
    // One cycle first, its history dropped: what the first Sorter, its form and the drawing of it set up
    // once (about 6 MiB) is no growth of the cycles.
    editCycle(sd, -1, area.bottomLeft() + QPointF(0, -400));
    sd.operationStack().reset();
    const double opened = settledHeapMiB();
    std::printf("%-34s heap %8.1f MiB  resident %8.1f MiB\n", "after one cycle, history dropped", opened,
                residentMiB());
    int steps = 0;
    for (int c = 0; c < cycles; ++c) {
        editCycle(sd, c, area.bottomLeft() + QPointF(300.0 * (c % 20), 200.0 + 150.0 * (c / 20)));
        if ((c + 1) % std::max(1, cycles / 10) == 0)
            std::printf("%-34s heap %8.1f MiB  resident %8.1f MiB  (%d undo steps)\n",
                        qPrintable(QStringLiteral("after %1 cycles").arg(c + 1)), settledHeapMiB(), residentMiB(),
                        sd.operationStack().index());
    }
    steps = sd.operationStack().index();
    double pictures = 0;
    if (const TLSuperDocOperationModel* model = sd.operationStack().model())
        for (int row = 0; row < model->rowCount(); ++row)
            if (const TLSuperDocOperationItem* item = model->item(row))
                pictures += double(item->screenshot().capacity());
    const double edited = settledHeapMiB();
    sd.operationStack().reset();
    const double dropped = settledHeapMiB();
    std::printf("%-34s heap %8.1f MiB  resident %8.1f MiB\n", "history dropped", dropped, residentMiB());
    std::printf("one undo step holds                 %8.1f KiB (%d steps, %.1f MiB)\n",
                steps > 0 ? (edited - dropped) * 1024 / steps : 0.0, steps, edited - dropped);
    std::printf("  of which its picture of the canvas %7.1f KiB\n", steps > 0 ? pictures / 1024 / steps : 0.0);
    std::printf("left by the cycles without history  %8.1f KiB per cycle (%.1f MiB)\n",
                cycles > 0 ? (dropped - opened) * 1024 / cycles : 0.0, dropped - opened);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_STOP") == 1) {
        std::fflush(stdout);
        ::_exit(0);
    }
    return 0;
}
