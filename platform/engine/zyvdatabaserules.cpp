/*
 * Provides three rules that work on an SQLite database: one runs a statement once, one runs it for
 * each feature, and one adds the columns of a matching table row to each feature. All of them get
 * their database file from databaseOf(), which checks it before anything is opened. bind()
 * replaces feature functions in a statement with "?" and lists them in order, and valuesFor()
 * evaluates that list for one feature, so the two orders must stay the same. Errors in the
 * parameters or on opening the database end the run, while a statement that fails for one feature
 * in sqlExecutor rejects just that feature.
 */
#include "engine/zyvdatabaserules.h"

#include "engine/zyvengineerror.h"
#include "engine/zyvpathpolicy.h"
#include "engine/zyvrulesupport.h"
#include "engine/zyvsqlitedataset.h"

#include "connections/connectionstorageapi.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>

#include <memory>

namespace {

using S = ZYVRuleSupport;

// The length of the feature function at `at` ("@Value(...)", "@Evaluate(...)"), 0 when none starts there.
qsizetype functionLength(const QString& sql, qsizetype at)
{
    for (const QLatin1String name : {QLatin1String("@Value("), QLatin1String("@Evaluate(")}) {
        if (!QStringView(sql).mid(at).startsWith(name))
            continue;
        // Counting starts on the bracket that ends the name, so inner brackets are passed over:
        // "@Value(a(b))" gives 12, its full length.
        int depth = 0;
        for (qsizetype i = at + name.size() - 1; i < sql.size(); ++i) {
            if (sql.at(i) == QLatin1Char('('))
                ++depth;
            else if (sql.at(i) == QLatin1Char(')') && --depth == 0)
                return i - at + 1;
        }
        // A function whose bracket never closes counts as none, and bind() then copies its text
        // like any other.
        return 0;
    }
    return 0;
}

// The database of a connection parameter: the path of a stored SQLite connection, or of an SQLite file.
// Connections of other kinds are refused; a name that is neither, or a file that does not exist, fails
// the run.
QString databaseOf(const ZYVRuleContext& c)
{
    const QString value = c.required(QStringLiteral("CONNECTION"));
    QString path;
    QString error;
    std::optional<ui::param::model::NamedConnection> connection;
    // A connection store that cannot be read is treated like a name it does not hold: the value
    // may still be the path of a database file.
    try {
        connection = ui::param::model::ConnectionStorageAPI().getNamedConnection(value, &error);
    } catch (const ui::param::model::ConnectionStorageError&) {
        connection.reset();
    }
    if (connection) {
        if (connection->type.compare(QLatin1String("SQLITE3"), Qt::CaseInsensitive) != 0
            && connection->type.compare(QLatin1String("SQLITE"), Qt::CaseInsensitive) != 0)
            c.refuse(QStringLiteral("its connection '%1' is a %2 database, which needs a server this engine does not reach")
                         .arg(value, connection->type));
        // The keys are tried in this order and the first that is not empty gives the path.
        for (const char* key : {"DATABASE", "DATASET", "FILE"})
            if (path.isEmpty())
                path = connection->settings.value(QLatin1String(key));
        if (path.isEmpty())
            c.failParameter(QStringLiteral("CONNECTION"), QStringLiteral("names an SQLite connection without a database file"));
    } else {
        // The suffix tells a file path from a mistyped connection name; it is compared in lower
        // case, so "Roads.DB" passes.
        const QString suffix = QFileInfo(value).suffix().toLower();
        if (suffix != QLatin1String("sqlite") && suffix != QLatin1String("sqlite3") && suffix != QLatin1String("db"))
            c.failParameter(QStringLiteral("CONNECTION"), QStringLiteral("names no SQLite connection or database file"));
        path = value;
    }
    QString reason;
    const std::optional<QString> resolved =
        ZYVPathPolicy(c.services ? c.services->workspaceFolder : QDir::currentPath()).resolve(path, false, &reason);
    // refuse() must not return, because *resolved is read right after it.
    if (!resolved)
        c.refuse(reason);
    // A database that is not there is a mistake, never one to make: the run fails before it starts.
    if (!QFileInfo(*resolved).isFile())
        c.failParameter(QStringLiteral("CONNECTION"), QStringLiteral("the dataset does not exist"));
    return *resolved;
}

// Gives one value for each "?" in the order bind() found them; a function used twice is listed
// twice and evaluated twice.
QVariantList valuesFor(const ZYVRuleContext& c, const QStringList& parameters, const ZYVFeature& f)
{
    QVariantList values;
    for (const QString& p : parameters)
        values.append(c.expand(p, f));
    return values;
}

void sqlCreator(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString database = databaseOf(c);
    const QString sql = c.required(QStringLiteral("SQL_STATEMENT"));
    // bind() serves only to count here, and the statement runs as written. A function named only
    // in an SQL comment adds no parameter and so does not fail the run.
    if (ZYVRuleContext::hasFunctions(sql) && ZYVDatabaseRules::bind(sql).parameters.size() > 0)
        c.failParameter(QStringLiteral("SQL_STATEMENT"), QStringLiteral("uses feature values, but SQLCreator has no features"));
    // The rule makes its own features, so whatever arrived at its input is taken and dropped.
    io.takeAll();
    // A dry run has by now checked the connection, the file and the statement's use of functions,
    // but has not opened the database.
    if (c.dryRun)
        return;
    // The statements take effect as they run.
    try {
        ZYVSqliteDataset db(database, true);
        io.send(io.output(QStringLiteral("RESULT"), true), db.execute(sql, {}, c.transformerName));
    } catch (const ZYVEngineError& e) {
        c.fail(e.message());
    }
}

void sqlExecutor(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString database = databaseOf(c);
    // The statement is bound once for all features; only the values change from one to the next.
    const ZYVDatabaseRules::BoundStatement statement = ZYVDatabaseRules::bind(c.required(QStringLiteral("SQL_STATEMENT")));
    const bool combine = c.yesNo(QStringLiteral("COMBINE_ATTRIBUTES"));
    ZYVFeatureList input = io.takeAll();
    // Without features the database is not even opened.
    if (c.dryRun || input.isEmpty())
        return;
    const int initiator = io.output(QStringLiteral("INITIATOR"), true);
    const int result = io.output(QStringLiteral("RESULT"));
    std::unique_ptr<ZYVSqliteDataset> db;
    try {
        db = std::make_unique<ZYVSqliteDataset>(database, true);
    } catch (const ZYVEngineError& e) {
        c.fail(e.message());
    }
    // Counted from 1 and raised before the statement runs, so a rejected feature is reported with
    // its own place in the input.
    qsizetype position = 0;
    for (ZYVFeature& f : input) {
        ++position;
        ZYVFeatureList rows;
        try {
            rows = db->execute(statement.sql, valuesFor(c, statement.parameters, f), c.transformerName);
        } catch (const ZYVEngineError& e) {
            // The feature is moved away here, so the loop must go on without touching it; the
            // features after it still run.
            S::reject(io, c, std::move(f), e.reason(), position);
            continue;
        }
        for (ZYVFeature& row : rows) {
            if (combine) {
                // Copied, not moved, since each result row needs the feature and it still goes to
                // INITIATOR afterwards. The row's values win over attributes of the same name:
                // id=7, name=A joined with a row name=B gives id=7, name=B.
                ZYVFeature joined = f;
                for (qsizetype a = 0; a < row.names.size(); ++a)
                    joined.set(row.names.at(a), row.values.at(a));
                // The feature's own geometry stays unless the row brings one.
                if (!row.geometry.isEmpty())
                    joined.geometry = row.geometry;
                row = std::move(joined);
            }
            io.send(result, std::move(row));
        }
        // Sent after its result rows, and also when the statement gave none.
        io.send(initiator, std::move(f));
    }
}

void databaseJoiner(ZYVRuleIO& io, const ZYVRuleContext& c)
{
    const QString database = databaseOf(c);
    const QString table = c.required(QStringLiteral("TABLE"));
    const QString featureKey = c.required(QStringLiteral("FEATURE_KEY"));
    const QString tableKey = c.required(QStringLiteral("TABLE_KEY"));
    std::unique_ptr<ZYVSqliteDataset> db;
    try {
        db = std::make_unique<ZYVSqliteDataset>(database, false);
    } catch (const ZYVEngineError& e) {
        c.failParameter(QStringLiteral("CONNECTION"), e.reason());
    }
    // Checking the table and the key column up front makes a wrong name fail the run once, with
    // the parameter named, before any feature is looked up.
    if (!db->tables().contains(table))
        c.failParameter(QStringLiteral("TABLE"), QStringLiteral("names no table of %1").arg(database));
    if (!db->columns(table).contains(tableKey))
        c.failParameter(QStringLiteral("TABLE_KEY"), QStringLiteral("names no column of the table %1").arg(table));
    const int joined = io.output(QStringLiteral("JOINED"), true);
    const int unjoined = io.output(QStringLiteral("UNJOINED"));
    // Rows looked up once per key; the feature's own values are kept.
    QHash<QString, ZYVFeatureList> found;
    for (ZYVFeature& f : io.takeAll()) {
        if (!f.has(featureKey)) {
            io.send(unjoined, std::move(f));
            continue;
        }
        const QString key = f.value(featureKey);
        auto it = found.find(key);
        // An empty result is stored as well, so a key without a match is also queried only once:
        // 1000 features with 10 different keys make 10 queries.
        if (it == found.end())
            it = found.insert(key, db->rowsWhere(table, tableKey, key));
        if (it->isEmpty()) {
            io.send(unjoined, std::move(f));
            continue;
        }
        // Only the first row found is used, so a key that matches several rows does not multiply
        // the feature.
        const ZYVFeature& row = it->first();
        // The opposite of the combining in sqlExecutor: a column is added only when the feature
        // has no attribute of that name.
        for (qsizetype a = 0; a < row.names.size(); ++a)
            if (!f.has(row.names.at(a)))
                f.set(row.names.at(a), row.values.at(a));
        io.send(joined, std::move(f));
    }
}

} // namespace

// Walks the statement once and copies it, replacing each feature function outside comments and
// quoted identifiers with "?". Values are thus bound as data, and a quote inside one does not end
// a text. For the same reason a function cannot supply a table or column name, since SQL
// parameters stand only for values.
ZYVDatabaseRules::BoundStatement ZYVDatabaseRules::bind(const QString& sql)
{
    BoundStatement out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar ch = sql.at(i);
        if (ch == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // The comment is copied up to its line break, which the next turn of the loop copies;
            // functions inside it stay plain text.
            const qsizetype end = sql.indexOf(QLatin1Char('\n'), i);
            const qsizetype stop = end < 0 ? n : end;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (ch == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (ch == QLatin1Char('"')) {
            // A quoted identifier, copied as it is ("" inside).
            qsizetype j = i + 1;
            while (j < n && !(sql.at(j) == QLatin1Char('"') && (j + 1 >= n || sql.at(j + 1) != QLatin1Char('"'))))
                j += sql.at(j) == QLatin1Char('"') ? 2 : 1;
            // An identifier that never closes leaves j at n, and the limit keeps the slice inside
            // the statement.
            out.sql += QStringView(sql).mid(i, std::min(j + 1, n) - i);
            i = j + 1;
        } else if (ch == QLatin1Char('\'')) {
            // A text: with functions inside, the parts around them joined to parameters by ||.
            QStringList parts;
            QString literal;
            bool functions = false;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (sql.at(j) == QLatin1Char('\'')) {
                    if (j + 1 < n && sql.at(j + 1) == QLatin1Char('\'')) {
                        // The quote stays doubled because the literal is put back between quotes.
                        literal += QStringLiteral("''");
                        ++j;
                        continue;
                    }
                    break;
                }
                if (const qsizetype length = functionLength(sql, j)) {
                    if (!literal.isEmpty())
                        parts.append(QLatin1Char('\'') + literal + QLatin1Char('\''));
                    literal.clear();
                    parts.append(QStringLiteral("?"));
                    // Added together with its "?", which keeps the list in the order of the
                    // placeholders.
                    out.parameters.append(sql.mid(j, length));
                    functions = true;
                    // One less than the length, as the loop's own ++j takes the last step.
                    j += length - 1;
                    continue;
                }
                literal += sql.at(j);
            }
            if (!literal.isEmpty() || parts.isEmpty())
                parts.append(QLatin1Char('\'') + literal + QLatin1Char('\''));
            // The text 'a_@Value(n)' becomes ('a_' || ?), and the brackets keep it one operand for
            // whatever surrounds it. A text without functions comes out as it went in.
            out.sql += functions ? QLatin1Char('(') + parts.join(QStringLiteral(" || ")) + QLatin1Char(')')
                                 : QLatin1Char('\'') + literal + QLatin1Char('\'');
            i = j + 1;
        } else if (const qsizetype length = functionLength(sql, i)) {
            out.sql += QLatin1Char('?');
            out.parameters.append(sql.mid(i, length));
            i += length;
        } else {
            out.sql += ch;
            ++i;
        }
    }
    return out;
}

void ZYVDatabaseRules::addTo(ZYVRuleTable& table)
{
    // The rule functions are local to their namespace, so other code reaches them only through the
    // pointers stored under these names.
    table.insert(QStringLiteral("SQLCreator"), &sqlCreator);
    table.insert(QStringLiteral("SQLExecutor"), &sqlExecutor);
    table.insert(QStringLiteral("DatabaseJoiner"), &databaseJoiner);
}
