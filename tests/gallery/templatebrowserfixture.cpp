/*
 * Turns a list of examples into catalogue.json in the cache folder, then has the cache load it and
 * the remote template manager fetch from it. The order is fixed: the file must be complete before
 * the cache reads it, and the cache loaded before the fetch.
 */
#include "templatebrowserfixture.h"

#include "server/cache.h"
#include "server/remotetemplatemanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>

namespace templatebrowserfixture {

void writeExamples(const QList<Example>& examples)
{
    using zyv::pellox_rest_api::Cache;
    QJsonArray publishers;
    for (int trust = 0; trust <= 5; ++trust)
        publishers.append(QJsonObject{{"id", QStringLiteral("p%1").arg(trust)},
                                      {"name", QStringLiteral("Publisher %1").arg(trust)},
                                      {"trust", trust}});
    QJsonArray templates;
    for (const Example& example : examples) {
        QJsonObject metadata;
        for (auto it = example.metadata.cbegin(); it != example.metadata.cend(); ++it)
            metadata.insert(it.key(), it.value());
        // An empty file name is derived from the example's name: "Road  Map" is simplified to
        // "Road Map" and becomes "Road_Map.zqw".
        templates.append(QJsonObject{
            {"name", example.name},
            {"publisher", QStringLiteral("p%1").arg(example.trust)},
            {"description", example.description},
            {"file", example.file.isEmpty() ? example.name.simplified().replace(' ', '_') + ".zqw" : example.file},
            {"sha256", example.sha256.isEmpty() ? QString(64, QLatin1Char('0')) : example.sha256},
            {"metadata", metadata}});
    }
    QDir().mkpath(Cache::folder());
    QFile file(Cache::folder() + QStringLiteral("/catalogue.json"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(QJsonObject{{"publishers", publishers}, {"templates", templates}}).toJson());
    // Flushes the buffered text, so that loadCatalogue reads the whole file.
    file.close();
    Cache::enable();
    Cache::loadCatalogue();
    auto* manager = zyv::pellox_rest_api::RemoteTemplateManager::instance();
    // The spy is connected before fetch() so that no emission is missed; wait() then runs the
    // event loop for at most five seconds.
    QSignalSpy finished(manager, &zyv::pellox_rest_api::RemoteTemplateManager::finishedRemoteFetch);
    manager->fetch();
    finished.wait(5000);
}

} // namespace templatebrowserfixture
