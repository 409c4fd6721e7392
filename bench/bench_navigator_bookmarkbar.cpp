// The bookmark bar over a large workspace: the generated 10,000 nodes with 1,000 bookmarks (every
// other one holding a transformer, every tenth held by the bookmark before it). Figure: one refresh of
// the bar (the bookmarks read, listed by name and shown), min / median / max of several rounds in ms
// of wall time, and the thread's processor time.
// ZYV_BENCH_QUICK=1 runs a small workspace once.

#include "benchtiming.h"
#include "workspacegenerator.h"

#include "document/documentcontroller.h"
#include "navigator/qzyvbookmarknavigator.h"
#include "navigator/tlsuperdocview.h"
#include "widgets/qzyvcombobox.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

void run(int nodes, int bookmarks, int rounds)
{
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceShape shape;
    shape.bookmarks = bookmarks;
    shape.nodes = nodes;
    shape.links = nodes;
    WorkspaceGenerator::generate(sd, shape);
    TLMainDoc* main = sd.mainDocument();
    // Every tenth bookmark held by the one before it, so that the nesting rule has work to do.
    const QList<TLBookmarkNode*> marks = main->bookmarkNodes();
    for (int i = 10; i < marks.size(); i += 10) {
        marks.at(i - 1)->setSticky(true);
        marks.at(i - 1)->addToContents({marks.at(i)->id()});
    }
    TLSuperDocView view(false, &sd, nullptr);
    view.resize(1200, 800);
    view.show();
    view.setActiveDocument(main);
    QCoreApplication::processEvents();
    QZYVBookmarkNavigator bar(&view, nullptr);
    bar.show();
    QCoreApplication::processEvents();

    std::vector<double> wall, cpu;
    for (int round = 0; round < rounds; ++round) {
        const double cpuStart = cpuMs();
        const auto start = Clock::now();
        bar.refresh();
        wall.push_back(msSince(start));
        cpu.push_back(cpuMs() - cpuStart);
    }
    std::sort(wall.begin(), wall.end());
    QFile loadavg(QStringLiteral("/proc/loadavg"));
    const QString load = loadavg.open(QIODevice::ReadOnly) ? QString::fromLatin1(loadavg.readAll()).trimmed() : QString();
    std::printf("load %s\n", qPrintable(load));
    std::printf("bookmark bar refresh, %d nodes, %d bookmarks (%d entries): %.2f / %.2f / %.2f ms (min / median / max "
                "of %d), processor time median %.2f ms\n",
                int(main->getNodes(TLObjProps::Node).size()), int(marks.size()), bar.combo()->count(),
                wall.front(), median(wall), wall.back(), rounds, median(cpu));
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    benchtiming::useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    if (qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1) {
        run(500, 50, 1);
        return 0;
    }
    run(10000, 1000, 15);
    return 0;
}
