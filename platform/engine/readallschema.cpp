/*
 * Reads dataset schemas on the command thread and hands them over twice: stored under a mutex for
 * results() and errorMessage(), and through the signal resultReady. What to read comes from the
 * directives and the dataset text, which datasets(), settings() and mergeSchemas() parse afresh on
 * each call. The setters store without a lock, so they have to be done before the command runs.
 * Only the cancel flag may change during the read, and nothing sets it back, so a cancelled
 * command object stays cancelled.
 */
#include "engine/readallschema.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvschemareader.h"

#include "uicore/parsabletext.h"
#include "uicore/textutil.h"

#include <QtCore/QMutexLocker>

namespace ui::cmd {

namespace {

QString directiveValue(const QStringList& directives, const QString& key)
{
    // The list is flat (key, value, key, value), so steps of two keep a value from being taken for
    // a key. The first match counts, and a last key without a value is ignored.
    for (qsizetype i = 0; i + 1 < directives.size(); i += 2)
        if (directives.at(i) == key)
            return directives.at(i + 1);
    return QString();
}

} // namespace

ReadAllSchema::ReadAllSchema(int retrieveFlags, QObject* parent) : Command(parent), retrieveFlags_(retrieveFlags) { }

QList<SchemaResult> ReadAllSchema::results() const
{
    QMutexLocker lock(&resultMutex_);
    return results_;
}

QString ReadAllSchema::errorMessage() const
{
    QMutexLocker lock(&resultMutex_);
    return error_;
}

QHash<QString, QString> ReadAllSchema::settings() const
{
    QHash<QString, QString> out;
    // Names with a leading underscore steer this command and are kept from the reader:
    // "A,1,_MERGE_SCHEMAS,yes" gives only A = 1.
    const QStringList pairs = ui::core::sdfStringToList(directiveValue(directives_, QStringLiteral("RUNTIME_MACROS")), ',');
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        if (!pairs.at(i).startsWith(QLatin1Char('_')))
            out.insert(pairs.at(i), ui::core::zyvParsableTextDecode(pairs.at(i + 1)));
    return out;
}

QStringList ReadAllSchema::datasets() const
{
    QStringList out;
    for (const QString& item : ui::core::sdfStringToList(dataset_, ','))
        if (!item.trimmed().isEmpty())
            out.append(item.trimmed());
    // The value of _EXTRA_DATASETS is itself a comma list inside the comma list, hence the second
    // split. Its datasets follow the main ones, and duplicates stay.
    const QStringList pairs = ui::core::sdfStringToList(directiveValue(directives_, QStringLiteral("RUNTIME_MACROS")), ',');
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
        if (pairs.at(i) == QLatin1String("_EXTRA_DATASETS"))
            for (const QString& extra : ui::core::sdfStringToList(pairs.at(i + 1), ','))
                if (!extra.trimmed().isEmpty())
                    out.append(extra.trimmed());
    return out;
}

bool ReadAllSchema::mergeSchemas() const
{
    const QStringList pairs = ui::core::sdfStringToList(directiveValue(directives_, QStringLiteral("RUNTIME_MACROS")), ',');
    // Whichever of the two names comes first decides: "_MERGE_SCHEMAS,no,_EXTRA_DATASETS,b"
    // answers false.
    for (qsizetype i = 0; i + 1 < pairs.size(); i += 2) {
        if (pairs.at(i) == QLatin1String("_MERGE_SCHEMAS"))
            return pairs.at(i + 1).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
        if (pairs.at(i) == QLatin1String("_EXTRA_DATASETS") && !pairs.at(i + 1).isEmpty())
            return true;
    }
    return false;
}

QString ReadAllSchema::execute(Dispatcher&, Target)
{
    QList<SchemaResult> read;
    QString error;
    try {
        const QStringList all = datasets();
        if (all.isEmpty())
            throw ZYVEngineError(QString(), 0, QStringLiteral("no dataset was given"));
        QString format = directiveValue(directives_, QStringLiteral("METAFILE"));
        if (format.isEmpty())
            format = format_;
        ZYVSchemaReader reader(settings(), &cancel_);
        read = reader.readAll(format, all, mergeSchemas());
        if (!(retrieveFlags_ & 2))
            for (SchemaResult& r : read) {
                r.attributeNames.clear();
                r.attributeTypes.clear();
            }
        if (!(retrieveFlags_ & 4))
            for (SchemaResult& r : read)
                r.geometryKind.clear();
    } catch (const ZYVEngineError& e) {
        error = e.message();
        read.clear();
    }
    if (cancel_.load())
        read.clear();
    {
        // The lock ends with this block, before the signal: a directly connected slot may call
        // results(), which takes the same non-recursive mutex.
        QMutexLocker lock(&resultMutex_);
        results_ = read;
        error_ = error;
    }
    Q_EMIT resultReady(read);
    // The command's text is the number of schemas or the error; a cancelled read without an error
    // gives "0".
    return error.isEmpty() ? QString::number(read.size()) : error;
}

} // namespace ui::cmd

#include "moc_readallschema.cpp"
