// The transformer gallery at scale: a generated Pellox catalogue of 5,000 transformers (verified and
// community publishers, tags) beside the bundled catalogue. Measures the full rebuild of the gallery model
// (every folder, the Pellox trust and tag folders) and a search from the query to the filled "Search
// Results" folder (help search, camel-case names, Pellox names).
// Then the Examples Gallery over a catalogue of 2,000 examples: from building the dialog to its first
// example shown, and one filter pass (the words applied, the tree filtered, the first match shown); and
// the "Save as Template" dialog opened with 1,000 referenced files.
//
//   bench_gallery            the figures (min / median / max of several runs)
// ZYV_BENCH_QUICK=1 uses 1,000 transformers and fewer runs.
#include "benchtiming.h"
#include "pelloxcataloguegenerator.h"

#include "catalogue/transformermgr.h"
#include "dialogs/qzyvsaveastemplatedlg.h"
#include "gallery/tltemplatebrowser.h"
#include "server/remotetemplatemanager.h"
#include "uicore/timedconnect.h"
#include "widgets/qzyvlineedit.h"

#include <QTimer>
#include <QStackedWidget>
#include "gallery/qzyvtgitemmodel.h"
#include "gallery/qzyvtgutilities.h"
#include "server/cache.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

void printFigures(const char* what, std::vector<double> figures)
{
    std::printf("%s: min %.1f ms, median %.1f ms, max %.1f ms (%zu runs)\n", what,
                *std::min_element(figures.begin(), figures.end()), benchtiming::median(figures),
                *std::max_element(figures.begin(), figures.end()), figures.size());
}

// A catalogue of `count` examples over the three trust groups, read by the cache and fetched.
void writeExampleCatalogue(int count)
{
    using zyv::pellox_rest_api::Cache;
    QJsonArray publishers;
    for (int trust : {1, 3, 5})
        publishers.append(QJsonObject{{"id", QStringLiteral("p%1").arg(trust)}, {"name", "Publisher"}, {"trust", trust}});
    static const char* const words[] = {"road", "river", "park", "rail", "parcel", "census", "lidar", "flood"};
    QJsonArray templates;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1 %2 example %3").arg(QLatin1String(words[i % 8]),
                                                                  QLatin1String(words[(i / 8) % 8])).arg(i);
        templates.append(QJsonObject{
            {"name", name},
            {"publisher", QStringLiteral("p%1").arg(i % 3 == 0 ? 5 : i % 3 == 1 ? 3 : 1)},
            {"description", QStringLiteral("Reads %1 data and writes it again").arg(QLatin1String(words[(i / 3) % 8]))},
            {"metadata", QJsonObject{{"DESCRIPTION", QStringLiteral("## %1\nAn example with **markdown**.").arg(name)},
                                     {"USAGE", "Run it."}}},
            {"file", QStringLiteral("example%1.zqw").arg(i)},
            {"sha256", QString(64, QLatin1Char('a'))}});
    }
    QFile file(Cache::folder() + QStringLiteral("/catalogue.json"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(QJsonObject{{"publishers", publishers}, {"templates", templates}}).toJson());
    file.close();
    Cache::loadCatalogue();
    auto* manager = zyv::pellox_rest_api::RemoteTemplateManager::instance();
    QEventLoop loop;
    QObject::connect(manager, &zyv::pellox_rest_api::RemoteTemplateManager::finishedRemoteFetch, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    manager->fetch();
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir cache;
    qputenv("ZYV_CACHE_DIR", cache.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1 ? 1000 : 5000;
    pelloxbench::writeCatalogue(count, 7);
    TransformerMgr::instance().loadTransformers();

    QZYVTgItemModel model;
    std::vector<double> rebuilds;
    for (int i = 0; i < 5; ++i) {
        const auto start = benchtiming::Clock::now();
        model.rebuild();
        rebuilds.push_back(benchtiming::msSince(start));
    }
    std::vector<double> searches;
    for (const QString& query : {QStringLiteral("attribute"), QStringLiteral("CF"), QStringLiteral("route"),
                                 QStringLiteral("zzqqxx"), QStringLiteral("splitter")}) {
        QEventLoop loop;
        QObject::connect(&model, &QZYVTgItemModel::searchUpdated, &loop, &QEventLoop::quit);
        const auto start = benchtiming::Clock::now();
        model.search(query);
        loop.exec();
        searches.push_back(benchtiming::msSince(start));
    }
    std::printf("%d Pellox transformers + catalogue: full rebuild median %.1f ms, search median %.1f ms (max %.1f ms)\n",
                count, benchtiming::median(rebuilds), benchtiming::median(searches),
                *std::max_element(searches.begin(), searches.end()));

    // The Examples Gallery with 2,000 examples.
    const bool quick = qEnvironmentVariableIntValue("ZYV_BENCH_QUICK") == 1;
    const int runs = quick ? 3 : 9;
    writeExampleCatalogue(2000);
    ui::core::TimedConnectClock clock; // the debounces wait for nothing here: passes are timed alone
    ui::core::TimedConnectClock::install(&clock);
    std::vector<double> firstShown;
    std::vector<double> filterPasses;
    for (int run = 0; run < runs; ++run) {
        const auto start = benchtiming::Clock::now();
        TLTemplateBrowser browser(zyv::internal::_v0::telemetry::ActionContextComponent::FileExamples);
        firstShown.push_back(benchtiming::msSince(start));
        if (browser.pane()->currentIndex() != 1 || browser.selection().name.isEmpty()) {
            std::printf("the Examples Gallery showed no example\n");
            return 1;
        }
        for (const QString& words : {QStringLiteral("road"), QStringLiteral("river park 1"), QStringLiteral("zzqq"),
                                     QStringLiteral("census")}) {
            browser.filterField()->setText(words);
            const auto pass = benchtiming::Clock::now();
            browser.applyFilter();
            filterPasses.push_back(benchtiming::msSince(pass));
        }
    }
    printFigures("Examples Gallery, 2,000 examples: first example shown", firstShown);
    printFigures("Examples Gallery, 2,000 examples: one filter pass", filterPasses);
    ui::core::TimedConnectClock::install(nullptr);

    // Save as Template with 1,000 referenced files.
    QTemporaryDir files;
    QList<QString> referenced;
    for (int i = 0; i < 1000; ++i) {
        const QString path = files.filePath(QStringLiteral("data%1.csv").arg(i));
        QFile data(path);
        if (data.open(QIODevice::WriteOnly))
            data.write("a,b\n1,2\n");
        referenced.append(path);
    }
    std::vector<double> opens;
    for (int run = 0; run < runs; ++run) {
        const auto start = benchtiming::Clock::now();
        QZYVSaveAsTemplateDlg dialog({{QStringLiteral("TITLE"), QStringLiteral("Bench")}}, false, nullptr);
        dialog.setTemplateFilePath(files.filePath(QStringLiteral("bench.zqwt")));
        dialog.setReferencedFiles(referenced);
        dialog.setDataCachesAvailable(true);
        dialog.show();
        QApplication::processEvents();
        opens.push_back(benchtiming::msSince(start));
        if (dialog.filesToInclude().size() != 1000) {
            std::printf("the Save as Template dialog lost files\n");
            return 1;
        }
    }
    printFigures("Save as Template, 1,000 files: dialog open", opens);
    return 0;
}
