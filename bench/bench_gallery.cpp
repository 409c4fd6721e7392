// The transformer gallery at scale: a generated Pellox catalogue of 5,000 transformers (verified and
// community publishers, tags) beside the bundled catalogue. Measures the full rebuild of the gallery model
// (every folder, the Pellox trust and tag folders) and a search from the query to the filled "Search
// Results" folder (help search, camel-case names, Pellox names).
//
//   bench_gallery            the figures (median of several runs)
// ZYV_BENCH_QUICK=1 uses 1,000 transformers.
#include "benchtiming.h"
#include "pelloxcataloguegenerator.h"

#include "catalogue/transformermgr.h"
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
    return 0;
}
