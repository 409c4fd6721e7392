// A generated Pellox catalogue for the quick-add and gallery benchmarks: `count` transformers named from
// word lists (each with a number, so names are unique), verified and community publishers, one tag each
// and a download count; written to <cache>/pellox/catalogue.json and read in.
#pragma once

#include "server/cache.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace pelloxbench {

inline void writeCatalogue(int count, quint32 seed)
{
    static const QStringList kWords = {"Attribute", "Feature", "Geometry", "String", "List",   "Value",  "Point",
                                       "Line",      "Area",    "Raster",   "Date",   "Json",   "Table",  "Schema",
                                       "Vertex",    "Buffer",  "Clip",     "Merge",  "Split",  "Join",   "Filter",
                                       "Count",     "Sample",  "Route",    "Check",  "Encode", "Build",  "Extract",
                                       "Replace",   "Search",  "Keep",     "Rename", "Create", "Snap",   "Scale"};
    static const QStringList kSuffixes = {"er", "or", "Manager", "Calculator", "Builder", "Finder", "Combiner"};
    QRandomGenerator random(seed);
    QJsonArray transformers;
    QSet<QString> taken;
    while (transformers.size() < count) {
        QString name;
        for (int i = 0, parts = 1 + int(random.bounded(3)); i < parts; ++i)
            name += kWords[random.bounded(kWords.size())];
        name += kSuffixes[random.bounded(kSuffixes.size())] + QString::number(random.bounded(1000));
        if (taken.contains(name))
            continue;
        taken.insert(name);
        transformers.append(QJsonObject{{"name", name},
                                        {"title", name},
                                        {"publisher", random.bounded(2) ? "ver" : "com"},
                                        {"downloads", int(random.bounded(5000))},
                                        {"categories", QJsonArray{kWords[random.bounded(12)]}}});
    }
    const QJsonObject catalogue{
        {"publishers", QJsonArray{QJsonObject{{"id", "ver"}, {"name", "Verified"}, {"trust", 3}},
                                  QJsonObject{{"id", "com"}, {"name", "Community"}, {"trust", 1}}}},
        {"transformers", transformers}};
    using zyv::pellox_rest_api::Cache;
    QDir().mkpath(Cache::folder());
    QFile file(Cache::folder() + QStringLiteral("/catalogue.json"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(QJsonDocument(catalogue).toJson(QJsonDocument::Compact));
    file.close();
    Cache::enable();
    Cache::loadCatalogue();
}

} // namespace pelloxbench
