/*
 * Collects searches in a hash keyed by id and hands the ended ones to the usage session in
 * batches. recordSearchPhrase opens a search or updates the active one; commitSearch notes how it
 * ended and clears activeId, after which the entry waits for flush. The slots for hiding,
 * choosing, scanning and browsing all end in commitSearch, which does nothing when no search is
 * active. The first end therefore counts: dialogHidden after itemSelected changes nothing.
 */
#include "tlquickaddstatsrecorder.h"

#include "telemetry/izyvusagestatssession.h"
#include "uicore/settingsmanager.h"
#include "uicore/textutil.h"

#include <QDateTime>
#include <QHash>
#include <QMetaEnum>
#include <QStringList>
#include <QTimer>
#include <QUuid>

#include <optional>

struct TLQuickAddStatsRecorder::Impl
{
    // The values index kNames in endActionName, so both lists must keep the same order.
    enum EndAction { DialogHidden = 0, ItemSelected = 1, NoResults = 2, UserScanning = 3, UserBrowsing = 4 };

    struct Search
    {
        int dialogInstanceId = 0;
        qint64 startTime = 0;
        QStringList searchWords;
        QHash<QString, QString> tags;
        QString selectedItem;
        QString selectedComponentType;
        int selectedRow = 0;
        QString endAction;
        QString sortMode;
        int resultCount = 0;
    };

    // Shared by every recorder in the process; dialogShown raises it and a new search copies the
    // value, so searches from one showing carry the same number.
    static inline int activeDlgInstanceId_ = 0;

    QHash<QString, Search> searches;
    QUuid activeId;

    static QString endActionName(EndAction action)
    {
        static const char* const kNames[] = {"DialogHidden", "ItemSelected", "NoResults", "UserScanning",
                                             "UserBrowsing"};
        return QString::fromLatin1(kNames[action]);
    }

    QString activeKey() const { return activeId.toString(QUuid::WithoutBraces); }

    // Returns the active search, or null if there is none and create is false. The id can outlive
    // its entry, after invalidateActiveSearch or a flush; with create set, a new id and entry are
    // then made. The pointer leads into the hash and must not be kept across changes to it.
    Search* activeSearch(bool create)
    {
        if (activeId.isNull() && !create)
            return nullptr;
        if (!activeId.isNull()) {
            auto it = searches.find(activeKey());
            if (it != searches.end())
                return &it.value();
        }
        if (!create)
            return nullptr;
        activeId = QUuid::createUuid();
        Search search;
        search.dialogInstanceId = activeDlgInstanceId_;
        search.startTime = QDateTime::currentMSecsSinceEpoch();
        return &searches.insert(activeKey(), search).value();
    }

    void commitSearch(EndAction action, const QString& display, TLQuickAddFilters typeTrust, int row)
    {
        if (activeId.isNull())
            return;
        auto it = searches.find(activeKey());
        if (it == searches.end())
            return;
        Search& search = it.value();
        if (action == ItemSelected) {
            search.selectedItem = display;
            search.selectedRow = row;
            // The last match wins, so Transformer with Source is stored as Source, and Transformer
            // only when neither direction is set.
            for (const TLQuickAddFilter type : {Transformer, Source, Destination})
                if (typeTrust.testFlag(type))
                    search.selectedComponentType = quickAddFilterName(type);
        }
        search.endAction = endActionName(action);
        activeId = QUuid();
        if (ui::core::SettingsManager::isTestsuiteEnv())
            flush();
    }

    void flush()
    {
        for (auto it = searches.constBegin(); it != searches.constEnd(); ++it) {
            const Search& s = it.value();
            // A search still running has no end action and is not sent.
            if (s.endAction.isEmpty())
                continue;
            IZYVUsageStatsSession::logQuickSearch(it.key(), s.dialogInstanceId, s.startTime, s.searchWords, s.tags,
                                                  s.selectedItem, s.selectedComponentType, s.selectedRow,
                                                  s.endAction, s.sortMode, s.resultCount);
        }
        searches.clear();
    }
};

TLQuickAddStatsRecorder::TLQuickAddStatsRecorder(QObject* parent)
    : QObject(parent), impl(std::make_unique<Impl>()), timer(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, [this] { impl->flush(); });
    timer->start(600000);
}

TLQuickAddStatsRecorder::~TLQuickAddStatsRecorder()
{
    impl->flush();
}

void TLQuickAddStatsRecorder::flush() const
{
    impl->flush();
}

QString TLQuickAddStatsRecorder::activeSearchId() const
{
    return impl->activeId.isNull() ? QString() : impl->activeKey();
}

void TLQuickAddStatsRecorder::dialogShown()
{
    ++Impl::activeDlgInstanceId_;
}

void TLQuickAddStatsRecorder::dialogHidden()
{
    impl->commitSearch(Impl::DialogHidden, QString(), {}, 0);
}

void TLQuickAddStatsRecorder::itemSelected(const QString& display, TLQuickAddFilters typeTrust, int row)
{
    impl->commitSearch(Impl::ItemSelected, display, typeTrust, row);
}

void TLQuickAddStatsRecorder::userScanning()
{
    impl->commitSearch(Impl::UserScanning, QString(), {}, 0);
}

void TLQuickAddStatsRecorder::userBrowsing()
{
    impl->commitSearch(Impl::UserBrowsing, QString(), {}, 0);
}

void TLQuickAddStatsRecorder::recordSearchPhrase(const QString& searchPhrase, int resultCount,
                                                 TLTranslationComponentProxyModel::SortMode sortMode,
                                                 TLQuickAddFilters typeTrust, const QSet<QString>& acceptedCategories)
{
    // An empty phrase leaves the active search as it is, so clearing the text does not end it.
    if (searchPhrase.isEmpty())
        return;
    Impl::Search* search = impl->activeSearch(true);
    // The same entry serves successive phrases of a search, so words and tags of the previous
    // phrase go first; the start time stays.
    search->searchWords.clear();
    search->tags.clear();
    for (const QString& part : ui::core::sdfStringToList(searchPhrase, ' ')) {
        const QString word = part.trimmed().left(255);
        if (!word.isEmpty())
            search->searchWords.append(word);
    }
    search->resultCount = resultCount;
    const QMetaEnum modes = QMetaEnum::fromType<TLTranslationComponentProxyModel::SortMode>();
    const char* modeName = modes.valueToKey(int(sortMode));
    search->sortMode = modeName ? QString::fromLatin1(modeName) : QString();
    for (const QString& category : acceptedCategories)
        search->tags.insert(category, QStringLiteral("category"));
    for (const TLQuickAddFilter trust : {Official, Verified, Community})
        if (typeTrust.testFlag(trust))
            search->tags.insert(quickAddFilterName(trust), QStringLiteral("verification"));
    for (const TLQuickAddFilter type : {Transformer, Source, Destination})
        if (typeTrust.testFlag(type))
            search->tags.insert(quickAddFilterName(type), QStringLiteral("object_type"));
    // A phrase without results ends the search at once; the next phrase starts one with a new id.
    if (resultCount < 1)
        impl->commitSearch(Impl::NoResults, QString(), {}, 0);
}

void TLQuickAddStatsRecorder::invalidateActiveSearch()
{
    // Only the entry goes, not the id: activeSearchId still returns it, a commit finds nothing,
    // and the next phrase gets a new id.
    if (!impl->activeId.isNull())
        impl->searches.remove(impl->activeKey());
}

#include "moc_tlquickaddstatsrecorder.cpp"
