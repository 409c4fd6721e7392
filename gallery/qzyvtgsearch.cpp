/*
 * Runs a query in two stages: search hands the text to the help engine, and
 * onSearchResultsAvailable merges the hits with its own matches and publishes the list through
 * setResults. query must be set before search is called. An empty query or a missing engine is
 * answered within the call itself, so a listener has to be connected beforehand.
 */
#include "gallery/qzyvtgsearch.h"

#include "gallery/qzyvtginformationitem.h"
#include "gallery/qzyvtgsubdocumentitem.h"
#include "gallery/qzyvtgutilities.h"
#include "gallery/qzyvtviduviformeritem.h"
#include "uicore/naturalsort.h"
#include "widgets/qzyvcompleter.h"
#include "widgets/qzyvhelpsearch.h"

#include <QSet>

#include <algorithm>

bool tgItemCompare(const QZYVTgItem* left, const QZYVTgItem* right)
{
    if (!left || !right)
        return false;
    return ui::core::naturalStringCompare(left->text(), right->text());
}

QZYVTgSearch::QZYVTgSearch(QObject* parent) : QObject(parent) { }

QZYVTgSearch::~QZYVTgSearch() = default;

void QZYVTgSearch::setResults(const QList<QZYVTgItem*>& items)
{
    results = items;
    Q_EMIT searchResultsAvailable();
}

void QZYVTgSearch::setResult(QZYVTgItem* item)
{
    setResults({item});
}

void QZYVTgSearch::search()
{
    if (query.isEmpty()) {
        results.clear();
        Q_EMIT searchResultsAvailable();
        return;
    }
    QZYVHelpSearch* engine = QZYVHelpSearch::instance();
    if (!engine) {
        onSearchResultsAvailable({});
        return;
    }
    // The engine is shared, so the connection lasts for one answer only; a lasting one would also
    // bring in the answers to later requests.
    connect(engine, &QZYVHelpSearch::searchResultsAvailable, this, &QZYVTgSearch::onSearchResultsAvailable,
            Qt::SingleShotConnection);
    engine->request({query});
}

void QZYVTgSearch::onSearchAvailable()
{
    search();
}

void QZYVTgSearch::onSearchResultsAvailable(const QList<QString>& hits)
{
    QZYVTgUtilities* gallery = QZYVTgUtilities::instance();
    QList<QString> names = hits;
    const QRegularExpression camelCase = QZYVCompleter::toCamelCaseQRegExp(query);
    // A name typed out (whole or in part) finds its transformer too: the camel-case pattern takes every
    // letter for the start of a word, and the help search knows only the catalogue's own transformers,
    // not the user's.
    const QString typed = query.trimmed();
    for (const QString& name : gallery->transformers())
        if (camelCase.match(name).hasMatch() || (!typed.isEmpty() && name.contains(typed, Qt::CaseInsensitive)))
            names.append(name);
    names.removeDuplicates();

    QList<QZYVTgItem*> items = QZYVTvIduviformerItem::createList(names, true, std::nullopt);
    // Only catalogue items are recorded before the Pellox pass, so a Pellox entry is dropped if
    // the catalogue gave the same name, but not if an embedded transformer did.
    QSet<QString> seen;
    for (const QZYVTgItem* item : items)
        seen.insert(item->name());
    // Names with a dot are also tried as Pellox entries: a hit "a.b" that yielded no catalogue
    // item may still become a store item.
    QList<QString> dotted;
    for (const QString& name : names)
        if (name.contains(QLatin1Char('.')))
            dotted.append(name);
    items.append(QZYVTgSubDocumentItem::createList(gallery->searchSubDocuments(query), std::nullopt));
    if (gallery->remoteAvailable()) {
        for (const QString& name : gallery->searchRemoteTransformers(query) + dotted) {
            if (seen.contains(name))
                continue;
            if (QZYVTgItem* item = QZYVTvIduviformerItem::createStoreItem(name, std::nullopt))
                items.append(item);
            // Recorded even when no item came of it, so a name found in both lists is tried once.
            seen.insert(name);
        }
    }
    // Items with equal texts keep the order catalogue, embedded, Pellox.
    std::stable_sort(items.begin(), items.end(), tgItemCompare);
    if (!items.isEmpty())
        setResults(items);
    else
        setResult(new QZYVTgInformationItem(tr("No results found")));
    if (QZYVHelpSearch* engine = QZYVHelpSearch::instance())
        engine->searchCompleted(this);
}

#include "moc_qzyvtgsearch.cpp"
