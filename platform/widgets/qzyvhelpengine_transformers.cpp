// The help engine's transformer texts: summaries and related transformers from the help databases.
#include "widgets/qzyvhelpengine.h"

#include "uicore/databasefile.h"
#include "widgets/qzyvuserhelpconfigfile.h"

#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QVariant>

void QZYVHelpEngine::loadTransformerTexts()
{
    if (transformerTextsLoaded_)
        return;
    // Set before reading, so a database that cannot be read is not tried again on each question;
    // only clearTransformerTexts() allows another pass.
    transformerTextsLoaded_ = true;
    const QDir directory(QFileInfo(QZYVUserHelpConfigFile()).absolutePath());
    // Sorted by name to make the outcome repeatable: when two databases describe the same
    // transformer, the summary from the later file replaces the earlier one.
    const QStringList files = directory.entryList({QStringLiteral("*help_system.db")}, QDir::Files, QDir::Name);
    // Related names by position for each transformer. QMap sorts its keys, so rows (2, B) and (1,
    // A) come out as A, B whatever order the query returns.
    QHash<QString, QMap<qint64, QString>> ordered;
    for (const QString& file : files) {
        ui::core::DatabaseFile database(directory.filePath(file));
        if (database.open(false))
            continue;
        database.select(QStringLiteral("SELECT transformer_alias, transformerSummaryRaw FROM transformer_texts"), {},
                        [this](const QList<QVariant>& row) {
                            // Drops the first four characters of the alias, as the related query
                            // does, so both maps share their keys: "abcdName" is stored as "Name".
                            if (row.size() == 2)
                                summaries_.insert(row[0].toString().mid(4), row[1].toString());
                            return true;
                        });
        // Older databases have no such table: the select fails and leaves nothing.
        database.select(QStringLiteral("SELECT transformer_alias, position, related FROM transformer_related"), {},
                        [&ordered](const QList<QVariant>& row) {
                            if (row.size() == 3)
                                ordered[row[0].toString().mid(4)].insert(row[1].toLongLong(), row[2].toString());
                            return true;
                        });
    }
    for (auto it = ordered.constBegin(); it != ordered.constEnd(); ++it)
        related_.insert(it.key(), it.value().values());
}

QStringList QZYVHelpEngine::relatedTransformers(const QString& name)
{
    loadTransformerTexts();
    return related_.value(name);
}

QString QZYVHelpEngine::transformerSummaryHtml(const QString& name)
{
    loadTransformerTexts();
    return summaries_.value(name).toHtmlEscaped();
}

QHash<QString, QString> QZYVHelpEngine::transformerSummaries()
{
    loadTransformerTexts();
    return summaries_;
}

void QZYVHelpEngine::clearTransformerTexts()
{
    // The maps have to be emptied along with the flag: loading only inserts, so entries absent
    // from the new databases would otherwise survive.
    transformerTextsLoaded_ = false;
    summaries_.clear();
    related_.clear();
}
