// Records how quick add is used: per search the latest phrase as words, the filters and categories as
// tags, the sort mode, the result count and how the search ended (closed, a component chosen, nothing
// found, the user scanning or browsing the list). Ended searches go to the usage-statistics session every
// ten minutes, when the recorder goes and, in the test environment, as soon as they end. GUI thread.
#pragma once

#include "componentindex/tlquickaddfilter.h"
#include "componentindex/tltranslationcomponentproxymodel.h"

#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QTimer;

class TLQuickAddStatsRecorder : public QObject
{
    Q_OBJECT

public:
    explicit TLQuickAddStatsRecorder(QObject* parent = nullptr);
    ~TLQuickAddStatsRecorder() override;

    void flush() const;

    // The text form of the active search's id; empty while no search is active.
    QString activeSearchId() const;

    struct Impl;

public Q_SLOTS:
    void dialogShown();
    void dialogHidden();
    void itemSelected(const QString& display, TLQuickAddFilters typeTrust, int row);
    void userScanning();
    void userBrowsing();
    void recordSearchPhrase(const QString& searchPhrase, int resultCount,
                            TLTranslationComponentProxyModel::SortMode sortMode, TLQuickAddFilters typeTrust,
                            const QSet<QString>& acceptedCategories);
    void invalidateActiveSearch();

private:
    std::unique_ptr<Impl> impl;
    QTimer* timer;
};
