/*
 * Turns query results into id lists of a fixed order that tests can compare directly, and puts a
 * catalogue on disk for the cache to load. A search runs its query and passes the result through
 * the ranking, so both entry points order hits alike.
 */
#include "componentfixture.h"

#include "componentindex/tltranslationcomponentindex.h"
#include "server/cache.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>

#include <algorithm>

namespace componentfixture {

QStringList rankedIds(const TLTranslationComponentQuery::Result& result)
{
    QList<QPair<QString, double>> scored;
    for (auto it = result.scores.constBegin(); it != result.scores.constEnd(); ++it)
        scored.append({it.key(), it.value()});
    std::sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) {
        // std::sort does not keep equal elements in order, so ids break ties: b 2.0, a 1.0, c 2.0
        // gives b, c, a.
        return a.second != b.second ? a.second > b.second : a.first < b.first;
    });
    QStringList ids;
    for (const auto& entry : scored)
        ids.append(entry.first);
    return ids;
}

QStringList search(TLTranslationComponentIndex& index, const QString& phrase)
{
    TLTranslationComponentQuery query(index, phrase);
    const std::optional<TLTranslationComponentQuery::Result> result = query.exec();
    // The marker keeps a query without a result distinct from one that found nothing, which gives
    // an empty list.
    return result ? rankedIds(*result) : QStringList{QStringLiteral("<no result>")};
}

void writePelloxCatalogue(const QJsonObject& catalogue)
{
    using zyv::pellox_rest_api::Cache;
    QDir().mkpath(Cache::folder());
    QFile file(Cache::folder() + QStringLiteral("/catalogue.json"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(catalogue).toJson());
    // Closing flushes the buffered JSON before the catalogue is loaded from disk.
    file.close();
    Cache::enable();
    Cache::loadCatalogue();
}

} // namespace componentfixture
