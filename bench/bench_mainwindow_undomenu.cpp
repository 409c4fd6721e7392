// The toolbar's Undo drop-down over a long history: 10,000 steps (2,000 with ZYV_BENCH_QUICK=1), every
// 100th with a description of its own, in the whole editor. One figure is one opening of the menu: the
// items asked from the history, the entries made and named, the edit-history command appended.
// Prints min/median/max of the openings, wall clock and thread processor time.
#include "benchtiming.h"
#include "editorstart.h"

#include "app/tlapp.h"
#include "mainwindow/tlmainwindow.h"
#include "mainwindow/tltoolbarmanager.h"
#include "navigator/tlsuperdocview.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"
#include "wsmodel/tlsuperdocoperationmodel.h"
#include "wsmodel/tlsuperdocoperationstack.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvbench-XXXXXX"));
    benchtiming::useHeadlessTestMode(home.path());
    QApplication qapp(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int steps = quick ? 2000 : 10000;
    const int rounds = quick ? 20 : 200;

    const auto app = benchtiming::startEditor();
    if (!app)
        return 1;
    TLMainWindow* window = app->mainWindow();
    TLSuperDoc& doc = *app->coreDoc();
    window->superView()->setActiveDocument(doc.mainDocument());
    TLSuperDocOperationStack& stack = doc.operationStack();
    TLNode* node = doc.mainDocument()->addBookmark(QStringLiteral("Moved"), QRectF(0, 0, 100, 100));
    for (int i = 1; i <= steps; ++i) {
        stack.onBeginSuperDocScopedOperation();
        node->setLocation(QPointF(i, -i));
        stack.onEndSuperDocScopedOperation(QStringLiteral("Move %1").arg(i));
    }
    TLSuperDocOperationModel* model = stack.model();
    for (int row = 0; row < model->rowCount(); row += 3)
        model->setData(model->index(row, 2), QStringLiteral("Checkpoint %1").arg(row), Qt::UserRole);
    if (stack.count() != steps) {
        std::fprintf(stderr, "the history holds %d steps, not %d\n", stack.count(), steps);
        return 1;
    }
    QMenu* menu = window->toolBarManager()->getMenuForButton(QStringLiteral("EditUndo"));
    if (!menu) {
        std::fprintf(stderr, "the Undo button has no drop-down\n");
        return 1;
    }

    std::vector<double> wall;
    std::vector<double> cpu;
    int entries = 0;
    for (int i = 0; i < rounds; ++i) {
        const double cpuStart = benchtiming::cpuMs();
        const auto start = benchtiming::Clock::now();
        Q_EMIT menu->aboutToShow();
        wall.push_back(benchtiming::msSince(start));
        cpu.push_back(benchtiming::cpuMs() - cpuStart);
        entries = int(menu->actions().size());
    }
    std::printf("%d steps, %d menu entries (separators included)\n", steps, entries);
    benchtiming::reportFigures("Undo menu filled (wall)", wall, 10);
    benchtiming::reportFigures("Undo menu filled (thread CPU)", cpu, 10);
    return 0;
}
