// Canvas benchmark of closing a large workspace: a generated workspace of 80,000 annotations (and the
// few hundred nodes they are attached to; ZYV_BENCH_ANNOTATIONS=n another count, ZYV_BENCH_QUICK=1 a
// tenth), opened on a canvas as the editor opens it (loaded, the scene built, the first delivery and
// paint), then closed: the canvas goes with its scene, then the workspace. Medians of three runs (one
// with ZYV_BENCH_QUICK=1), with min and max. Target: the close in 1 s.
#include "benchtiming.h"
#include "workspacegenerator.h"

#include "canvas/tlcanvas.h"
#include "canvas/tldoccanvasnotifier.h"
#include "canvas/tlgraphicsview.h"
#include "wsmodel/tlannotationnode.h"
#include "wsmodel/tlmaindoc.h"
#include "wsmodel/tlsuperdocdelegate.h"
#include "wsmodel/workspaceloader.h"
#include "wsmodel/workspacesaver.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The canvas follows the model through the notifier the editor gives each document.
class CloseBenchDelegate : public TLSuperDocDelegate
{
public:
    TLDocAppNotifier* createAppNotifier(TLDoc* doc) const override { return new TLDocCanvasNotifier(doc, nullptr); }
};

void deliverPending(TLDoc* doc)
{
    auto* notifier = qobject_cast<TLDocCanvasNotifier*>(doc->appNotifier());
    while (notifier && notifier->deliveryPending())
        QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("ZYV_TEST_MODE", "1");
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK");
    WorkspaceShape shape;
    shape.nodes = 400;
    shape.links = 300;
    int annotations = quick ? 8000 : 80000;
    if (const int n = qEnvironmentVariableIntValue("ZYV_BENCH_ANNOTATIONS"); n > 0)
        annotations = n;
    // A tenth attached to transformers, the others on their own in a grid.
    shape.annotations = annotations / 10;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("annotations.zqw"));
    {
        TLSuperDoc source;
        WorkspaceGenerator::generate(source, shape);
        TLMainDoc* main = source.mainDocument();
        for (int i = shape.annotations; i < annotations; ++i)
            main->addAnnotation(QStringLiteral("Note %1: <b>why</b> this is here").arg(i))
                ->setLocation(QPointF((i % 300) * 220.0, 4000.0 + (i / 300) * 120.0));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(WorkspaceSaver::workspaceText(&source)) < 0)
            return 1;
    }
    // ZYV_BENCH_WRITE=<file>: keep a copy of the generated workspace there (to open it in the editor).
    if (const QString keep = qEnvironmentVariable("ZYV_BENCH_WRITE"); !keep.isEmpty()) {
        QFile::remove(keep);
        QFile::copy(path, keep);
    }
    CloseBenchDelegate delegate;
    std::vector<double> open, canvasClose, documentClose, close;
    for (int run = 0; run < (quick ? 1 : 3); ++run) {
        auto start = benchtiming::Clock::now();
        auto superDoc = std::make_unique<TLSuperDoc>(&delegate);
        if (!WorkspaceLoader(superDoc.get(), path).loadFile(true, false, -1)) {
            std::printf("loading failed\n");
            return 1;
        }
        auto canvas = std::make_unique<TLCanvas>(superDoc->mainDocument());
        canvas->resize(1600, 1000);
        canvas->show();
        deliverPending(superDoc->mainDocument());
        canvas->view()->viewport()->repaint();
        open.push_back(benchtiming::msSince(start));
        // ZYV_BENCH_SELECTED=1: everything selected when the canvas closes.
        if (qEnvironmentVariableIntValue("ZYV_BENCH_SELECTED") == 1) {
            canvas->selectAll();
            QCoreApplication::processEvents();
        }

        start = benchtiming::Clock::now();
        canvas.reset();
        canvasClose.push_back(benchtiming::msSince(start));
        const auto documentStart = benchtiming::Clock::now();
        superDoc.reset();
        QCoreApplication::processEvents();
        documentClose.push_back(benchtiming::msSince(documentStart));
        close.push_back(benchtiming::msSince(start));
    }
    std::printf("%d annotations\n", annotations);
    benchtiming::reportFigures("open", open, 0);
    benchtiming::reportFigures("close", close, 1000);
    benchtiming::reportFigures("  of which the canvas and its scene", canvasClose, 0);
    benchtiming::reportFigures("  of which the workspace", documentClose, 0);
    return 0;
}
