// Publishing to and fetching from the local ZYV Corvix server (zyvcorvix, started here over a temporary
// store) with a large workspace (10,000 nodes and 12,000 links; ZYV_BENCH_NODES=n for another size, a
// tenth with ZYV_BENCH_QUICK=1), in the whole editor:
// - Publish (TLMainWindow::publishToServer, the dialog answered at once): the copy saved and uploaded;
// - opening the saved workspace from disk, and Download (fetchFromServer): the item downloaded and
//   opened in place of the open workspace, the difference being what the server adds.
// Prints min/median/max of the wall clock. Under callgrind (--collect-atstart=no),
// ZYV_BENCH_CALLGRIND=open,fetch,handled,handledsaved counts the instructions of each such step alone
// (opening from disk, Download, and opening a download without and with the save), one dump per step.
#include "benchtiming.h"
#include "benchcorvixserver.h"
#include "callgrindzone.h"
#include "editorstart.h"
#include "workspacegenerator.h"

#include "app/tlapp.h"
#include "app/tlsuperdocmanager.h"
#include "app/trellancallback.h"
#include "document/documentcontroller.h"
#include "mainwindow/tlmainwindow.h"
#include "navigator/tlsuperdocview.h"
#include "server/manager.h"
#include "serverclient/qzyvcorvixclientoperations.h"
#include "wsmodel/serverparametermgr.h"
#include "server/qzyvservermanager.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/tlsuperdoc.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <vector>

namespace {

using benchtiming::settle;

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/zyvbench-XXXXXX"));
    benchtiming::useHeadlessTestMode(home.path());
    QApplication qapp(argc, argv);
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int rounds = quick ? 3 : 7;

    BenchCorvixServer server;
    if (!server.start(QJsonObject{{QStringLiteral("repositories"),
                                   QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Bench")},
                                                          {QStringLiteral("items"), QJsonArray()}}}}},
                      QStringLiteral("bench")))
        return 1;
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);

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
    std::printf("workspace: %d nodes, %d links, %lld bytes\n", shape.nodes, shape.links,
                static_cast<long long>(QFile(path).size()));

    QZYVScriptedAnswer publish;
    publish.match = QStringLiteral("Publish to ZYV Corvix");
    publish.answer = QStringLiteral("Publish");
    publish.values = {{QStringLiteral("repository"), QStringLiteral("Bench")}, {QStringLiteral("name"), QStringLiteral("large.zqw")}};
    publish.repeat = true;
    QZYVInteraction::pushAnswer(publish);
    QZYVInteraction::pushAnswer(QStringLiteral("already holds"), QStringLiteral("Yes"), true);
    std::vector<double> published;
    for (int i = 0; i < rounds; ++i) {
        const auto start = benchtiming::Clock::now();
        const bool done = window->publishToServer(false);
        published.push_back(benchtiming::msSince(start));
        if (!done) {
            std::fprintf(stderr, "publishing failed\n");
            return 1;
        }
        settle();
    }
    benchtiming::reportFigures("publish (wall)", published, 2000);

    std::vector<double> opened;
    for (int i = 0; i < rounds; ++i) {
        const auto start = benchtiming::Clock::now();
        {
            const benchtiming::CallgrindZone zone("open");
            app->superDocManager()->openFile(path, -1);
            settle();
        }
        opened.push_back(benchtiming::msSince(start));
    }
    benchtiming::reportFigures("open from disk (wall)", opened, 0);

    QZYVScriptedAnswer download;
    download.match = QStringLiteral("Download from ZYV Corvix");
    download.answer = QStringLiteral("Download");
    download.values = {{QStringLiteral("repository"), QStringLiteral("Bench")}, {QStringLiteral("item"), QStringLiteral("large.zqw")}};
    download.repeat = true;
    QZYVInteraction::pushAnswer(download);
    std::vector<double> fetched;
    for (int i = 0; i < rounds; ++i) {
        const auto start = benchtiming::Clock::now();
        {
            const benchtiming::CallgrindZone zone("fetch");
            window->fetchFromServer(0);
            settle();
        }
        fetched.push_back(benchtiming::msSince(start));
        if (QFileInfo(app->activeDocument()->pathName()).fileName() != QLatin1String("large.zqw")) {
            std::fprintf(stderr, "the download did not open\n");
            return 1;
        }
    }
    benchtiming::reportFigures("download and open, saved once open (wall)", fetched, 0);

    // The parts: the transfer alone, and saving the opened workspace.
    std::vector<double> transfer;
    std::vector<double> saved;
    for (int i = 0; i < rounds; ++i) {
        QString file;
        QStringList properties;
        ServerParameterMgr::DVParameters dv;
        const auto start = benchtiming::Clock::now();
        QZYVCorvixClientOperations::instance()->fetch(file, *app->trellanCallback(), properties, dv,
                                                      QZYVCorvixClientOperations::WorkspaceDialog, 0, window);
        transfer.push_back(benchtiming::msSince(start));
        QDir(QFileInfo(file).absolutePath()).removeRecursively();
        const auto saveStart = benchtiming::Clock::now();
        app->activeController()->saveDocument();
        saved.push_back(benchtiming::msSince(saveStart));
    }
    // The opening of a download alone (handleServerFetchedFile, closing the open workspace first), without
    // and with the save the Part asks for, with the events they leave.
    std::vector<double> handled, handledSaved;
    for (int i = 0; i < 2 * rounds; ++i) {
        const bool save = i % 2 == 1;
        QString file;
        QStringList properties;
        ServerParameterMgr::DVParameters dv;
        QZYVCorvixClientOperations::instance()->fetch(file, *app->trellanCallback(), properties, dv,
                                                      QZYVCorvixClientOperations::WorkspaceDialog, 0, window);
        const auto start = benchtiming::Clock::now();
        {
            const benchtiming::CallgrindZone zone(save ? "handledsaved" : "handled");
            window->handleServerFetchedFile(file, properties, dv, *app->trellanCallback(), save, 0);
            settle();
        }
        (save ? handledSaved : handled).push_back(benchtiming::msSince(start));
    }
    std::vector<double> preview;
    for (int i = 0; i < rounds; ++i) {
        const auto start = benchtiming::Clock::now();
        window->superView()->generatePreviewImage(std::nullopt);
        preview.push_back(benchtiming::msSince(start));
    }
    benchtiming::reportFigures("  the download alone (wall)", transfer, 0);
    benchtiming::reportFigures("  opening the download, not saved (wall)", handled, 0);
    benchtiming::reportFigures("  opening the download, saved once open (wall)", handledSaved, 0);
    benchtiming::reportFigures("  the save's canvas preview image alone (wall)", preview, 0);
    benchtiming::reportFigures("  saving the opened workspace (wall)", saved, 0);
    std::sort(opened.begin(), opened.end());
    std::printf("goal: download and open <= open from disk + 500 ms = %.1f ms (median)\n", opened[opened.size() / 2] + 500);

    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Disconnected);
    corvix_rest_api::Manager::instance()->setConnection({}, QByteArray());
    return 0;
}
