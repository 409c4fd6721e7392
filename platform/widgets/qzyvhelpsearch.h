// The help search engine: finds the transformers whose help (the summaries of the help databases and the
// topic pages of the help folder) mentions every word of a query. Requests are answered later, from the
// event loop, through searchResultsAvailable; the names come in natural order.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QZYVHelpSearch : public QObject
{
    Q_OBJECT

public:
    // The engine of the process (made on first use; null only without an application object).
    static QZYVHelpSearch* instance();

    // Queues a search for the queries (their words together); the answer follows through the signal.
    void request(const QStringList& queries);
    // The names for a query at once (what request() answers later).
    QList<QString> search(const QString& query) const;
    // Told by a requester that it has used the answer; nothing is kept for it.
    void searchCompleted(QObject* requester);

Q_SIGNALS:
    void searchResultsAvailable(const QList<QString>& names);

private:
    QZYVHelpSearch() = default;
};
