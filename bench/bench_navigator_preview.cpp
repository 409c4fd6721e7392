// Saving a large workspace (10,000 nodes and 12,000 links; ZYV_BENCH_NODES=n for another size, a tenth
// with ZYV_BENCH_QUICK=1) in the whole editor with its window shown, opened from disk as a download is:
// - the preview image every save renders of the canvas (TLSuperDocView::generatePreviewImage);
// - the model's own save (TLSuperDoc::saveContent), without the preview;
// - the whole save (DocumentController::saveDocument), and the events it leaves behind.
// ZYV_BENCH_PREVIEW_OUT=<file.png> writes the last preview image there (to look at it).
// Under callgrind (--collect-atstart=no), ZYV_BENCH_CALLGRIND=preview,model,save counts the
// instructions of each such step alone, one dump per step.
// Prints min/median/max of the wall clock and of the thread's processor time.
#include "benchtiming.h"
#include "callgrindzone.h"
#include "editorstart.h"
#include "workspacegenerator.h"

#include "app/tlapp.h"
#include "app/tlsuperdocmanager.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "prompter/qzyvstartpage.h"
#include "wsmodel/tlsuperdoc.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using benchtiming::settle;

struct Figures
{
    std::vector<double> wall;
    std::vector<double> cpu;
};

void measure(Figures& figures, const char* zone, const std::function<void()>& step)
{
    const double cpuStart = benchtiming::cpuMs();
    const auto start = benchtiming::Clock::now();
    {
        const benchtiming::CallgrindZone counted(zone);
        step();
    }
    figures.cpu.push_back(benchtiming::cpuMs() - cpuStart);
    figures.wall.push_back(benchtiming::msSince(start));
}

void report(const char* what, const Figures& figures)
{
    const std::string wall = std::string(what) + " (wall)";
    const std::string cpu = std::string(what) + " (cpu)";
    benchtiming::reportFigures(wall.c_str(), figures.wall, 0);
    benchtiming::reportFigures(cpu.c_str(), figures.cpu, 0);
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvbench-XXXXXX"));
    benchtiming::useHeadlessTestMode(home.path());
    QApplication qapp(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 7;

    const auto app = benchtiming::startEditor();
    if (!app)
        return 1;
    TLMainWindow* window = app->mainWindow();
    const WorkspaceShape shape = workspaceShapeFromEnvironment(quick);
    const QString path = home.filePath(QStringLiteral("large.zqw"));
    if (!benchtiming::saveGeneratedWorkspace(*app, shape, path))
        return 1;
    window->show();
    settle();
    app->superDocManager()->openFile(path, -1);
    settle();
    std::printf("workspace: %d nodes, %d links, %lld bytes\n", shape.nodes, shape.links,
                static_cast<long long>(QFile(path).size()));

    Figures preview, model, save;
    for (int i = 0; i < rounds; ++i)
        measure(preview, "preview", [&] { window->superView()->generatePreviewImage(std::nullopt); });
    for (int i = 0; i < rounds; ++i)
        measure(model, "model", [&] { app->activeDocument()->saveContent(path, 0); });
    for (int i = 0; i < rounds; ++i)
        measure(save, "save", [&] {
            if (!app->activeController()->saveDocument())
                std::fprintf(stderr, "the workspace could not be saved\n");
            settle();
        });
    report("preview image", preview);
    report("model save alone", model);
    report("whole save with its events", save);
    const QString image = app->activeDocument()->previewImage();
    std::printf("preview: %lld characters of data URL\n", static_cast<long long>(image.size()));
    if (const QString out = qEnvironmentVariable("ZYV_BENCH_PREVIEW_OUT"); !out.isEmpty()) {
        QFile file(out);
        if (file.open(QIODevice::WriteOnly))
            file.write(QByteArray::fromBase64(image.mid(QZYVStartPage::kImageUrlPrefix.size()).toLatin1()));
    }
    return 0;
}
