// The repository browser over a repository of 1,000 items (target: shown within 200 ms): the items
// listed from the local server (zyvcorvix, started beside this program over a seeded store) and shown,
// and the showing alone from items already read. Figures: min/median/max ms of wall time, and the GUI
// thread's processor time for the listed-and-shown case. ZYV_BENCH_QUICK=1 runs fewer rounds.

#include "benchtiming.h"
#include "benchcorvixserver.h"

#include "server/manager.h"
#include "serverclient/qzyvrepositorybrowserwidget.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

using namespace benchtiming;

namespace {

constexpr int kItems = 1000;

QJsonObject store()
{
    QJsonArray items;
    for (int i = 0; i < kItems; ++i)
        items.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("workspace %1.zqw").arg(i)},
                                 {QStringLiteral("kind"), i % 3 ? QStringLiteral("workspace") : QStringLiteral("template")},
                                 {QStringLiteral("description"), QStringLiteral("Roads of district %1").arg(i)},
                                 {QStringLiteral("updated"), QStringLiteral("2026-12-28T10:00:00.000Z")},
                                 {QStringLiteral("size"), 12345}});
    return QJsonObject{{QStringLiteral("repositories"),
                        QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Samples")}, {QStringLiteral("items"), items}}}}};
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useHeadlessTestMode(home.path());
    QApplication app(argc, argv);
    const bool quick = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK");
    const int rounds = quick ? 3 : 15;

    BenchCorvixServer server;
    if (!server.start(store(), QStringLiteral("admin")))
        return 1;

    std::vector<double> listed, listedCpu, shown;
    QList<corvix_rest_api::RepositoryItem> items;
    for (int round = 0; round < rounds; ++round) {
        QZYVRepositoryBrowserWidget browser;
        browser.resize(900, 600);
        browser.show();
        const auto start = Clock::now();
        const double cpu = cpuMs();
        browser.setRepositories(QStringList{QStringLiteral("Samples")});
        QApplication::processEvents();
        listed.push_back(msSince(start));
        listedCpu.push_back(cpuMs() - cpu);
        if (browser.items().size() != kItems) {
            std::fprintf(stderr, "the browser shows %d items: %s\n", int(browser.items().size()), qPrintable(browser.error()));
            return 1;
        }
        if (items.isEmpty())
            items = *corvix_rest_api::Manager::instance()->createRestClient()->listItems(QStringLiteral("Samples"));
    }
    for (int round = 0; round < rounds; ++round) {
        QZYVRepositoryBrowserWidget browser;
        browser.setItemSource([&](const QString&, QString*) { return std::optional(items); });
        browser.resize(900, 600);
        browser.show();
        const auto start = Clock::now();
        browser.setRepositories(QStringList{QStringLiteral("Samples")});
        QApplication::processEvents();
        shown.push_back(msSince(start));
    }
    corvix_rest_api::Manager::instance()->setConnectionInfo({});

    std::printf("Repository browser, %d items, %d rounds\n", kItems, rounds);
    reportFigures("listed from zyvcorvix and shown", listed, 200);
    reportFigures("  GUI thread processor time", listedCpu, 0);
    reportFigures("shown from items already read", shown, 200);
    return 0;
}
