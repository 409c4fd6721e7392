// Quick-add search at scale: a generated catalogue of 5,000 components (names from word lists, aliases,
// keywords, categories, formats with extensions, Pellox entries with download counts, ranks) is indexed,
// then every keystroke of typing some names, a typo and single characters is searched (query build and
// exec). Prints p50/p95 per keystroke, the full rebuild and a one-item update.
//
//   bench_componentindex                          the figures
//   bench_componentindex --atribute               top 10 of "atribute" on the bundled catalogue
//   bench_componentindex --atribute --no-words    the same without the name-words clause
// ZYV_BENCH_QUICK=1 indexes 500 components instead.
#include "benchtiming.h"

#include "componentindex/tltranslationcomponentindex.h"
#include "componentindex/tltranslationcomponentitem.h"
#include "componentindex/tltranslationcomponentmodel.h"
#include "componentindex/tltranslationcomponentquery.h"
#include "uicore/settingsmanager.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

class BenchItem : public TLTranslationComponentItem
{
public:
    BenchItem(const QString& name, TLQuickAddFilters flags)
        : TLTranslationComponentItem(nullptr),
          name_(name),
          flags_(flags)
    { }
    QString display() const override { return name_; }
    QString name() const override { return name_; }
    QIcon decoration() const override { return QIcon(); }
    // One flag set carries both the kind (Transformer, Source or Destination) and the trust level,
    // as generate() combines them.
    TLQuickAddFilters typeTrust() const override { return flags_; }

private:
    QString name_;
    TLQuickAddFilters flags_;
};

// With one word and one suffix there are only 68 x 16 = 1,088 names, too few for the full run, so
// generate() joins up to three words.
const QStringList kWords = {
    "Attribute", "Feature",    "Geometry",   "String",    "List",     "Value",    "Point",    "Line",   "Area",
    "Raster",    "Coordinate", "Date",       "Time",      "Json",     "Xml",      "Csv",      "Table",  "Schema",
    "Spatial",   "Vertex",     "Buffer",     "Clip",      "Merge",    "Split",    "Join",     "Filter", "Sort",
    "Count",     "Sample",     "Route",      "Test",      "Check",    "Validate", "Format",   "Encode", "Decode",
    "Build",     "Extract",    "Replace",    "Search",    "Expose",   "Keep",     "Remove",   "Rename", "Create",
    "Reader",    "Writer",     "Statistics", "Histogram", "Neighbor", "Overlay",  "Snap",     "Scale",  "Rotate",
    "Offset",    "Dissolve",   "Aggregate",  "Python",    "Http",     "Email",    "Database", "Sql",    "Cloud",
    "Bucket",    "Tile",       "Mosaic",     "Contour",   "Elevation"};
const QStringList kSuffixes = {"er",         "or",      "ator",      "ifier",   "ist",    "Manager",
                               "Calculator", "Builder", "Finder",    "Setter",  "Getter", "Exploder",
                               "Combiner",   "Caller",  "Converter", "Detector"};
const QStringList kCategories = {"Attributes", "Geometries", "Filters and Joins", "Calculated Values", "Strings",
                                 "Workflows",  "Web",        "Databases",         "Rasters",           "Lists"};

// Draws items until count distinct names exist; the caller owns them. Later steps depend on the
// flags drawn first: they decide whether an item gets file extensions, a Pellox record or a rank.
std::vector<std::unique_ptr<BenchItem>> generate(int count)
{
    // The fixed seed repeats the same number sequence on each run, which keeps figures comparable.
    // Adding, removing or reordering a draw changes the items that follow it.
    QRandomGenerator random(42);
    std::vector<std::unique_ptr<BenchItem>> items;
    QSet<QString> taken;
    // A static of the base class, so it applies to all items; it matches the highest rank drawn
    // below, 1 + 399 = 400.
    TLTranslationComponentItem::maxTransformerRank_ = 400;
    while (int(items.size()) < count) {
        const int parts = 1 + random.bounded(3);
        QString name;
        for (int i = 0; i < parts; ++i)
            name += kWords[random.bounded(kWords.size())];
        name += kSuffixes[random.bounded(kSuffixes.size())];
        // A repeated name is dropped before its other properties are drawn and does not count
        // towards the total.
        if (taken.contains(name))
            continue;
        taken.insert(name);
        // Of ten equally likely values, 0 to 5 give a Transformer, 6 and 7 a Source, 8 and 9 a
        // Destination. The trust draw below splits 6:2:2 in the same way.
        const int kind = random.bounded(10);
        TLQuickAddFilters flags = kind < 6 ? TLQuickAddFilters(Transformer)
            : kind < 8                     ? TLQuickAddFilters(Source)
                                           : TLQuickAddFilters(Destination);
        const int trust = random.bounded(10);
        flags |= trust < 6 ? Official : trust < 8 ? Verified : Community;
        auto item = std::make_unique<BenchItem>(name, flags);
        item->aliases = {name, kWords[random.bounded(kWords.size())] + kSuffixes[random.bounded(kSuffixes.size())]};
        item->keywords = {kWords[random.bounded(kWords.size())].toLower(),
                          kWords[random.bounded(kWords.size())].toLower()};
        item->categories = {kCategories[random.bounded(kCategories.size())]};
        // Only sources and destinations get extensions: the first three letters of the name, so
        // "RasterBuilder" gives "ras", and the wildcard.
        if (!flags.testFlag(Transformer))
            item->fileExtensions = {name.left(3).toLower(), QStringLiteral("*")};
        // Verified and Community items get a Pellox record and a coin toss for being installed.
        // Official ones have no record, and about two in three of them get a rank instead.
        if (!flags.testFlag(Official)) {
            TLTranslationComponentItem::PelloxData pellox;
            pellox.downloadCount = random.bounded(5000);
            pellox.publisher.trustLevel = flags.testFlag(Verified) ? zyv::pellox_rest_api::Cache::kTrustVerified
                                                                   : zyv::pellox_rest_api::Cache::kTrustCommunity;
            pellox.markdownDescription =
                QStringLiteral("Does %1 things with %2 data.").arg(name, kWords[random.bounded(kWords.size())]);
            item->sourceRecord = pellox;
            item->installed = random.bounded(2) == 0;
        } else if (random.bounded(3) > 0) {
            item->itemRank = 1 + random.bounded(400);
        }
        items.push_back(std::move(item));
    }
    return items;
}

// Nearest-rank percentile. The values are taken by copy, so sorting leaves the caller's order
// alone, and must not be empty, since size() - 1 would wrap around. For 101 values and p = 0.95,
// 0.95 x 100 + 0.5 = 95.5 is cut to index 95.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const std::size_t at = std::min(values.size() - 1, std::size_t(p * double(values.size() - 1) + 0.5));
    return values[at];
}

void atribute()
{
    TLTranslationComponentModel model;
    std::printf("components: %d, indexed: %d\n", model.rowCount(), int(model.searchIndex().ids().size()));
    TLTranslationComponentQuery query(model.searchIndex(), QStringLiteral("atribute"));
    const auto result = query.exec();
    if (!result) {
        std::printf("no result\n");
        return;
    }
    // The scores are keyed by component id, so each pair is turned round to sort by score, highest
    // first. Equal scores come out in no fixed order.
    QList<QPair<double, QString>> ranked;
    for (auto it = result->scores.constBegin(); it != result->scores.constEnd(); ++it)
        ranked.append({it.value(), it.key()});
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (int i = 0; i < std::min<qsizetype>(10, ranked.size()); ++i)
        std::printf("%2d. %s (%.1f)\n", i + 1, qPrintable(ranked[i].second), ranked[i].first);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    const QStringList arguments = app.arguments();
    // Set before any index or query is made, and for the timed run as well as for --atribute.
    if (arguments.contains(QStringLiteral("--no-words")))
        ui::core::SettingsManager::setInternalVornixDeveloperModeParam(
            QStringLiteral("QuickAddRelevanceModeNameWordsFuzzyQuery"), QStringLiteral("0"));
    if (arguments.contains(QStringLiteral("--atribute"))) {
        atribute();
        return 0;
    }

    // The variable only has to be set; its value is not read.
    const int count = qEnvironmentVariableIsSet("ZYV_BENCH_QUICK") ? 500 : 5000;
    // One item more than needed is generated, then taken off the end: the update below adds a
    // component whose name the index does not hold yet.
    std::vector<std::unique_ptr<BenchItem>> items = generate(count + 1);
    std::unique_ptr<BenchItem> extra = std::move(items.back());
    items.pop_back();

    TLTranslationComponentIndex index;
    std::vector<double> rebuilds;
    // Each round starts from an emptied index, and the last one leaves it filled for the update
    // and the searches.
    for (int round = 0; round < 3; ++round) {
        const auto start = benchtiming::Clock::now();
        index.reset();
        for (const auto& item : items)
            index.add(*item);
        index.commit();
        rebuilds.push_back(benchtiming::msSince(start));
    }
    const auto updateStart = benchtiming::Clock::now();
    index.remove({});
    index.add(*extra);
    index.commit();
    const double update = benchtiming::msSince(updateStart);

    // Keystrokes: every prefix of some names, a typo of each, and single characters.
    QStringList phrases;
    // Steps of 97 spread the 20 picks over the catalogue; 97 shares no factor with 500 or 5,000,
    // so no item is picked twice.
    for (int i = 0; i < 20; ++i) {
        const QString name = items[std::size_t(i * 97 % count)]->display().toLower();
        for (int n = 1; n <= std::min<qsizetype>(name.size(), 14); ++n)
            phrases.append(name.left(n));
        // The typo leaves out the third letter: "rasterbuilder" becomes "raterbuild". Shorter
        // names are skipped so that at least two letters follow the gap.
        if (name.size() > 4)
            phrases.append(name.left(2) + name.mid(3, 8));
    }
    // Looping over a QByteArray stops before the terminating null, which a loop over the bare
    // literal would include.
    for (const char c : QByteArray("aeiostxz"))
        phrases.append(QString(QLatin1Char(c)));
    phrases.append(QStringLiteral("attribute manager"));

    std::vector<double> times;
    std::size_t hits = 0;
    // One search first, so that the reader is open as it is after the first keystroke.
    TLTranslationComponentQuery(index, QStringLiteral("a")).exec();
    for (const QString& phrase : phrases) {
        // The clock starts before the query is constructed, so building it counts as part of the
        // keystroke.
        const auto start = benchtiming::Clock::now();
        TLTranslationComponentQuery query(index, phrase);
        const auto result = query.exec();
        times.push_back(benchtiming::msSince(start));
        // A search without a result adds no hits but its time is still kept.
        hits += result ? result->hits.size() : 0;
    }
    std::printf("components: %d\n", count);
    std::printf("RebuildIndex (reset, add all, commit): median %.1f ms\n", benchtiming::median(rebuilds));
    std::printf("UpdateIndex with one item (add, commit): %.2f ms\n", update);
    std::printf("keystrokes: %zu, hits: %zu\n", times.size(), hits);
    std::printf("per keystroke: p50 %.2f ms, p95 %.2f ms, max %.2f ms\n", percentile(times, 0.5),
                percentile(times, 0.95), *std::max_element(times.begin(), times.end()));
    return 0;
}
