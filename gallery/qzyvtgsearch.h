// The gallery's search: answers a query from the help search engine, the catalogue (camel-case name
// match), the custom transformers embedded in the open workspace and the Pellox catalogue, as one
// naturally sorted list of items for the "Search Results" folder ("No results found" when empty). The
// help engine answers later, so results arrive through searchResultsAvailable.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QZYVTgItem;

class QZYVTgSearch : public QObject
{
    Q_OBJECT

public:
    explicit QZYVTgSearch(QObject* parent = nullptr);
    ~QZYVTgSearch() override;

    QString query;
    // Not owned: the search folder takes them over.
    QList<QZYVTgItem*> results;

    void setResults(const QList<QZYVTgItem*>& items);
    void setResult(QZYVTgItem* item);

Q_SIGNALS:
    void searchResultsAvailable();

public Q_SLOTS:
    void search();
    void onSearchAvailable();
    void onSearchResultsAvailable(const QList<QString>& hits);
};

// Natural order of the items' texts; false when either is null.
bool tgItemCompare(const QZYVTgItem* left, const QZYVTgItem* right);
