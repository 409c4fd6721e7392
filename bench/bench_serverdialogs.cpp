// The editor's server dialogs over 1,000 repository records (target: each shown within 200 ms of the
// request): the developer deletes' pick lists of 1,000 repositories and of 1,000 web services, the
// repository-item deletion browsing a repository of 1,000 items, and the publishing wizard offering 1,000
// repositories for a template. Each is timed from the command (or the
// wizard's run) to the dialog shown and painted once, the server's listing from the local server
// (zyvcorvix, started beside this program over a seeded store) included, then cancelled.
// Figures: min/median/max ms of wall time, with the GUI thread's processor time beside them.
// ZYV_BENCH_QUICK=1 runs fewer rounds.

#include "benchtiming.h"
#include "benchcorvixserver.h"

#include "commands/testenv_tltoolsdeleterepositoriesaction.h"
#include "commands/testenv_tltoolsdeleterepositoryitemsaction.h"
#include "commands/testenv_tltoolsdeletewebservicesaction.h"
#include "server/manager.h"
#include "server/qzyvservermanager.h"
#include "serverclient/qzyvserverwizard.h"
#include "widgets/qzyvinteraction.h"
#include "wsmodel/ctrellantemplate.h"
#include "wsmodel/zyvarchive.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <functional>
#include <vector>

using namespace benchtiming;

namespace {

constexpr int kRecords = 1000;

QJsonObject seededStore()
{
    QJsonArray repositories, services;
    QJsonArray items;
    for (int i = 0; i < kRecords; ++i) {
        repositories.append(QJsonObject{{"name", QStringLiteral("District %1").arg(i)}, {"items", QJsonArray()}});
        services.append(QJsonObject{{"name", QStringLiteral("Tiles %1").arg(i)}});
        items.append(QJsonObject{{"name", QStringLiteral("roads %1.zqw").arg(i)},
                                 {"kind", "workspace"},
                                 {"description", QStringLiteral("Roads of district %1").arg(i)},
                                 {"size", 12345}});
    }
    // The first repository (the one the browser shows first) holds the items.
    QJsonObject first = repositories.at(0).toObject();
    first.insert("items", items);
    repositories.replace(0, first);
    return QJsonObject{{"repositories", repositories}, {"webServices", services}};
}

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
            dialog.hide();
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

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK");
    const int rounds = quick ? 3 : 15;

    QTemporaryDir dir;
    BenchCorvixServer server;
    if (!server.start(seededStore(), QStringLiteral("admin")))
        return 1;
    QZYVServerManager::instance()->setConnectedState(QZYVServerManager::Connected);

    const QString templatePath = dir.filePath(QStringLiteral("Roads.zqwt"));
    if (!ZYVArchive::create(templatePath,
                            {{CTrellanTemplate::kManifestName,
                              CTrellanTemplate::manifest("Roads", "Roads.zqw", QString(), {}, {{"TITLE", "Roads"}}, false),
                              QString()},
                             {"Roads.zqw", "ZQW0001\n<workspace/>\n", QString()}}))
        return 1;

    std::printf("server dialogs over %d records\n", kRecords);
    TESTENV_TLToolsDeleteRepositoriesAction repositories(nullptr);
    measure("Delete Repositories, 1,000 repositories", QStringLiteral("Delete Repositories"), rounds,
            [&] { repositories.trigger(); });
    TESTENV_TLToolsDeleteWebServicesAction services(nullptr);
    measure("Delete Web Services, 1,000 services", QStringLiteral("Delete Web Services from Corvix"), rounds,
            [&] { services.trigger(); });
    TESTENV_TLToolsDeleteRepositoryItemsAction repositoryItems(nullptr);
    measure("Delete Repository Item, 1,000 items", QStringLiteral("Delete Repository Item"), rounds,
            [&] { repositoryItems.trigger(); });
    measure("Publish a template, 1,000 repositories", QStringLiteral("Publish to ZYV Corvix"), rounds, [&] {
        QZYVServerWizard wizard(QZYVServerWizard::TemplateItem, templatePath, nullptr, {}, nullptr);
        wizard.exec();
    });

    return 0;
}
