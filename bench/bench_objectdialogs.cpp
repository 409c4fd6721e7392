// The connection, bookmark and loop dialogs over a workspace of 10,000 nodes (ZYV_BENCH_NODES sets
// another size): from the request to the dialog shown and painted once, for a connection of the shown
// canvas (its style view and dialog, as the dialog editor builds them), a bookmark and a loop (the
// dialog editor's entry points). Each dialog is cancelled once shown. Figures: min/median/max, ms of
// wall time, with the thread's processor time beside them. ZYV_BENCH_QUICK=1 runs a tenth of the size.

#include "benchhome.h"
#include "canvasdelivery.h"
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "app/tlapp.h"
#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "catalogue/resourcedirectories.h"
#include "catalogue/transformermgr.h"
#include "document/documentcontroller.h"
#include "editors/qzyvlinkeditorview.h"
#include "editors/qzyvlinkviewdialog.h"
#include "parameters/tldialogeditor.h"
#include "uicore/settingsmanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlbookmarknode.h"
#include "wsmodel/tlfeatlink.h"
#include "wsmodel/tlloopnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdoc.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

using namespace benchtiming;

namespace {

// Times `open` until the dialog titled `title` has been shown and painted, then cancels it.
void measure(const char* what, const QString& title, int rounds, const std::function<void()>& open)
{
    std::vector<double> wall, cpu;
    for (int r = 0; r < rounds; ++r) {
        Clock::time_point start;
        double cpuStart = 0;
        bool shown = false;
        QZYVScriptedAnswer answer;
        answer.match = title;
        answer.answer = QStringLiteral("Cancel");
        answer.handler = [&](QDialog& dialog) {
            dialog.show();
            QCoreApplication::processEvents();
            wall.push_back(msSince(start));
            cpu.push_back(cpuMs() - cpuStart);
            shown = true;
            return QString();
        };
        QZYVInteraction::pushAnswer(answer);
        start = Clock::now();
        cpuStart = cpuMs();
        open();
        if (!shown) {
            std::fprintf(stderr, "%s: the dialog \"%s\" did not open\n", what, qPrintable(title));
            QZYVInteraction::clear();
            return;
        }
    }
    reportFigures(what, wall, 200);
    reportFigures("  processor time", cpu, 0);
}

int run(bool quick)
{
    benchtiming::useOwnHomeInTestMode();

    TLApp application;
    DocumentController controller;
    TLSuperDoc sd(&controller);
    WorkspaceGenerator::generate(sd, workspaceShapeFromEnvironment(quick));
    TLMainDoc* main = sd.mainDocument();
    TLLoopNode* loop = main->addLoop(QStringLiteral("Repeat"), QRectF(0, 5000, 600, 300));
    TLBookmarkNode* bookmark = nullptr;
    TLFeatLink* link = nullptr;
    for (TLNode* node : main->getNodes(TLObjProps::Bookmark))
        if (auto* b = dynamic_cast<TLBookmarkNode*>(node); b && !bookmark)
            bookmark = b;
    for (TLFeatLink* l : main->featureLinks())
        if (!link)
            link = l;
    if (!bookmark || !link) {
        std::fprintf(stderr, "the generated workspace has no bookmark or no connection\n");
        return 1;
    }

    TLCanvas canvas(main);
    canvas.resize(1400, 900);
    canvas.show();
    settleCanvasDelivery(main);
    std::printf("%d objects on the canvas\n", int(main->objectCount()));

    const int rounds = quick ? 3 : 15;
    TLDialogEditor editor(&canvas);
    measure("connection style dialog shown", QStringLiteral("Edit Connection Properties"), rounds, [&] {
        auto* view = new QZYVLinkEditorView(&canvas, {link}, nullptr);
        QZYVLinkViewDialog dialog(view, TLFeatLink::helpContext(), &canvas);
        dialog.exec();
    });
    measure("bookmark dialog shown", QStringLiteral("Edit Bookmark Parameters"), rounds,
            [&] { editor.editBookmark(bookmark); });
    measure("loop dialog shown", QStringLiteral("Edit Loop Parameters"), rounds,
            [&] { editor.editLoop(loop, QString()); });
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return run(qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1);
}
