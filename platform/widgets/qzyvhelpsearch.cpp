/*
 * Matches the words of a query against transformer names and summaries from the help engine, using
 * lower-case substring tests. search() answers directly, while request() joins its queries and
 * runs the same search from a zero timer, so the signal never arrives before request() returns.
 */
#include "widgets/qzyvhelpsearch.h"

#include "uicore/naturalsort.h"
#include "widgets/qzyvhelpengine.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

QZYVHelpSearch* QZYVHelpSearch::instance()
{
    if (!QCoreApplication::instance())
        return nullptr;
    // Becomes null if the object is deleted elsewhere; the next call then makes a new one.
    static QPointer<QZYVHelpSearch> engine;
    if (!engine)
        engine = new QZYVHelpSearch;
    return engine;
}

QList<QString> QZYVHelpSearch::search(const QString& query) const
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = query.toLower().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {};
    QList<QString> names;
    const QHash<QString, QString> summaries = QZYVHelpEngine::instance()->transformerSummaries();
    for (auto it = summaries.constBegin(); it != summaries.constEnd(); ++it) {
        // Name and summary count as one text: "point csv" finds a transformer with "Point" in its
        // name and "CSV" in its summary.
        const QString text = (it.key() + QLatin1Char(' ') + it.value()).toLower();
        if (std::all_of(words.begin(), words.end(), [&text](const QString& word) { return text.contains(word); }))
            names.append(it.key());
    }
    std::sort(names.begin(), names.end(), ui::core::naturalStringCompare);
    return names;
}

void QZYVHelpSearch::request(const QStringList& queries)
{
    const QString query = queries.join(QLatin1Char(' '));
    QTimer::singleShot(0, this, [this, query] { Q_EMIT searchResultsAvailable(search(query)); });
}

void QZYVHelpSearch::searchCompleted(QObject*) { }

#include "moc_qzyvhelpsearch.cpp"
