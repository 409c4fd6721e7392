/*
 * Reads three name-to-rank tables from a database file and hands the ranks out to component items.
 * The public init() must run before the setters: it fills the three hashes through Impl and stores
 * the largest rank of each in static members of the item class. Those maxima are shared by the
 * whole process, so a second object's init() overwrites them.
 */
#include "tltranslationcomponentrankdb.h"

#include "componentindex/tltranslationcomponentitem.h"
#include "toolkit/zyvhome.h"
#include "uicore/databasefile.h"

#include <QDir>

#include <algorithm>
#include <climits>
#include <optional>

class TLTranslationComponentRankDb::Impl
{
public:
    bool init()
    {
        if (database && database->isOpen())
            return true;
        QDir folder(vxk::zyvHome());
        folder.cd(QStringLiteral("ranks"));
        const QString path = folder.filePath(QStringLiteral("translation_component_ranks.db"));
        database.reset();
        database.emplace(path);
        // open() returns an optional that holds a value on failure, hence the negation.
        return !database->open(false).has_value();
    }

    void ranks(QHash<QString, int>& transformers, QHash<QString, int>& readers, QHash<QString, int>& writers)
    {
        // Leaves the hashes untouched when the file cannot be opened.
        if (!init())
            return;
        transformers.clear();
        readers.clear();
        writers.clear();
        static const QString kTransformerRanksTable = QStringLiteral("transformer_ranks");
        static const QString kReaderRanksTable = QStringLiteral("reader_ranks");
        static const QString kWriterRanksTable = QStringLiteral("writer_ranks");
        // SQL cannot bind a table name as a parameter, so one of the three constants above is put
        // into the text.
        static const QString queryStr = QStringLiteral("SELECT name, rank FROM %0");
        const std::pair<const QString*, QHash<QString, int>*> tables[] = {
            {&kTransformerRanksTable, &transformers}, {&kReaderRanksTable, &readers}, {&kWriterRanksTable, &writers}};
        for (const auto& [table, into] : tables) {
            // A plain copy of the pointer, because before C++20 a lambda cannot capture a
            // structured binding.
            QHash<QString, int>* target = into;
            database->select(queryStr.arg(*table), {}, [target](const QList<QVariant>& row) {
                if (row.size() != 2)
                    return false;
                // If a name occurs twice in a table, the later row wins.
                target->insert(row[0].toString(), row[1].toInt());
                return true;
            });
        }
    }

    std::optional<ui::core::DatabaseFile> database;
};

namespace {

// The ranks 3, 12 and 7 give 12. An empty hash gives INT_MAX, which also avoids dereferencing the
// end iterator.
int largestRank(const QHash<QString, int>& ranks)
{
    if (ranks.isEmpty())
        return INT_MAX;
    return *std::max_element(ranks.cbegin(), ranks.cend());
}

} // namespace

TLTranslationComponentRankDb::TLTranslationComponentRankDb() : impl(std::make_unique<Impl>()) { }

TLTranslationComponentRankDb::~TLTranslationComponentRankDb() = default;

void TLTranslationComponentRankDb::init()
{
    if (loaded)
        return;
    impl->ranks(transformerRanks, readerRanks, writerRanks);
    TLTranslationComponentItem::maxTransformerRank_ = largestRank(transformerRanks);
    TLTranslationComponentItem::maxReaderRank_ = largestRank(readerRanks);
    TLTranslationComponentItem::maxWriterRank_ = largestRank(writerRanks);
    loaded = true;
}

void TLTranslationComponentRankDb::setTransformerRank(TLTranslationComponentItem& item) const
{
    setRank(transformerRanks, item);
}

void TLTranslationComponentRankDb::setReaderRank(TLTranslationComponentItem& item) const
{
    setRank(readerRanks, item);
}

void TLTranslationComponentRankDb::setWriterRank(TLTranslationComponentItem& item) const
{
    setRank(writerRanks, item);
}

void TLTranslationComponentRankDb::setRank(const QHash<QString, int>& ranks, TLTranslationComponentItem& item)
{
    // An item whose name is not in the table keeps the rank it already had.
    const auto it = ranks.constFind(item.name());
    if (it != ranks.constEnd())
        item.itemRank = *it;
}
