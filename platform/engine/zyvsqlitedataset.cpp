/*
 * Reads the tables of an SQLite file as features and writes features back as tables with text
 * columns. All SQL goes through execute(), which turns rows into features: a text column named
 * geometry becomes the feature's geometry, the other non-null columns its attributes. Reading
 * opens the database read-only and checks the geometries of each table. Writing does not edit the
 * target in place: it changes a temporary copy in one transaction, closes it and renames it over
 * the target, so an error on the way leaves the old file as it was.
 */
#include "engine/zyvsqlitedataset.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"
#include "engine/zyvoutputfile.h"
#include "engine/zyvexpression.h"
#include "engine/zyvgeos.h"
#include "engine/zyvparallel.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QMap>
#include <QtCore/QTemporaryFile>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Finalizes on every way out of a loop turn, exceptions included; sqlite3_close() refuses to close
// a connection that still has statements.
struct Statement
{
    sqlite3_stmt* stmt = nullptr;
    ~Statement()
    {
        if (stmt)
            sqlite3_finalize(stmt);
    }
};

QString columnText(sqlite3_stmt* stmt, int column)
{
    // The type of each stored value decides, as an SQLite column may mix types. A blob of the
    // bytes 0x01 0xFF becomes "01ff".
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER: return QString::number(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT: return ZYVExpression::formatNumber(sqlite3_column_double(stmt, column));
    case SQLITE_BLOB:
        return QString::fromLatin1(
            QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)), sqlite3_column_bytes(stmt, column)).toHex());
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)), sqlite3_column_bytes(stmt, column));
    }
}

} // namespace

ZYVSqliteDataset::ZYVSqliteDataset(const QString& path, bool writable) : path_(path)
{
    // A database is never made here: a missing file is a mistake to report, and the writer opens the copy
    // it made beside its target.
    if (!QFileInfo(path).isFile())
        throw ZYVEngineError(path, 0, QStringLiteral("the dataset does not exist"));
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails. The message belongs to it and is
        // copied before the close; the close is needed here because a throwing constructor runs no
        // destructor.
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw ZYVEngineError(path, 0, QStringLiteral("the database cannot be opened: %1").arg(message));
    }
    // Statements run what they say: no extensions, no functions reached through the schema.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_busy_timeout(db_, 2000);
}

ZYVSqliteDataset::~ZYVSqliteDataset()
{
    sqlite3_close(db_);
}

QString ZYVSqliteDataset::quoted(const QString& identifier)
{
    // Names cannot be bound as parameters, so they are quoted: a"b becomes "a""b".
    QString out = identifier;
    out.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QStringList ZYVSqliteDataset::tables() const
{
    QStringList out;
    // In LIKE a bare underscore matches any character; escaped, it hides only names that start
    // with sqlite_ and keeps a table such as sqlite3log. The cast is needed because execute() is
    // not const.
    const ZYVFeatureList rows = const_cast<ZYVSqliteDataset*>(this)->execute(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type IN ('table','view') AND name NOT LIKE 'sqlite^_%' ESCAPE '^' "
                       "ORDER BY name"),
        {}, QString());
    for (const ZYVFeature& row : rows)
        out.append(row.value(QStringLiteral("name")));
    return out;
}

QStringList ZYVSqliteDataset::columns(const QString& table) const
{
    QStringList out;
    const ZYVFeatureList rows =
        const_cast<ZYVSqliteDataset*>(this)->execute(QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table)), {}, QString());
    for (const ZYVFeature& row : rows)
        out.append(row.value(QStringLiteral("name")));
    return out;
}

ZYVFeatureList ZYVSqliteDataset::execute(const QString& sql, const QVariantList& values, const QString& featureType)
{
    const QByteArray text = sql.toUtf8();
    const char* at = text.constData();
    const char* end = at + text.size();
    // Runs on across statements: with two statements of two parameters each, the second takes
    // values 2 and 3. Parameters past the end of the values are bound as NULL.
    qsizetype next = 0;
    ZYVFeatureList result;
    while (at < end) {
        Statement s;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, at, int(end - at), &s.stmt, &tail) != SQLITE_OK)
            throw ZYVEngineError(path_, 0, QStringLiteral("the statement fails: %1").arg(QString::fromUtf8(sqlite3_errmsg(db_))));
        at = tail;
        if (!s.stmt)
            continue; // blanks or a comment after the last statement
        const int parameters = sqlite3_bind_parameter_count(s.stmt);
        for (int p = 1; p <= parameters; ++p, ++next) {
            const QVariant v = values.value(next);
            if (v.isNull()) {
                sqlite3_bind_null(s.stmt, p);
            } else {
                const QByteArray bytes = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes SQLite copy the text, since bytes is gone before the
                // statement is stepped.
                sqlite3_bind_text(s.stmt, p, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
            }
        }
        ZYVFeatureList rows;
        int rc;
        const int n = sqlite3_column_count(s.stmt);
        QStringList names;
        for (int c = 0; c < n; ++c)
            names.append(QString::fromUtf8(sqlite3_column_name(s.stmt, c)));
        while ((rc = sqlite3_step(s.stmt)) == SQLITE_ROW) {
            ZYVFeature f;
            f.featureType = featureType;
            for (int c = 0; c < n; ++c) {
                // A NULL leaves the attribute out, which keeps it distinct from an empty text.
                if (sqlite3_column_type(s.stmt, c) == SQLITE_NULL)
                    continue;
                if (names.at(c).compare(QLatin1String("geometry"), Qt::CaseInsensitive) == 0
                    && sqlite3_column_type(s.stmt, c) == SQLITE_TEXT)
                    f.geometry = columnText(s.stmt, c).toUtf8();
                else
                    f.set(names.at(c), columnText(s.stmt, c));
            }
            rows.append(std::move(f));
        }
        if (rc != SQLITE_DONE)
            throw ZYVEngineError(path_, 0, QStringLiteral("the statement fails: %1").arg(QString::fromUtf8(sqlite3_errmsg(db_))));
        // Only a statement with columns replaces the result, so a plain INSERT keeps the rows of
        // an earlier SELECT, while a later SELECT without rows empties it.
        if (!rows.isEmpty() || n > 0)
            result = std::move(rows);
    }
    return result;
}

ZYVFeatureList ZYVSqliteDataset::readTable(const QString& table)
{
    ZYVFeatureList rows = execute(QStringLiteral("SELECT * FROM %1").arg(quoted(table)), {}, table);
    // Geometry text the engine cannot read fails the read, naming the row.
    std::vector<QString> problems(size_t(rows.size()));
    // Each index writes only its own slot of a vector sized beforehand, so no lock is needed. The
    // scan afterwards reports the first bad row, whatever order the checks ran in.
    ZYVParallel::forEach(problems.size(), [&](size_t i) { problems[i] = ZYVGeos::problem(rows.at(qsizetype(i)).geometry); }, 256);
    for (size_t i = 0; i < problems.size(); ++i)
        if (!problems[i].isEmpty())
            throw ZYVEngineError(path_, 0,
                                 QStringLiteral("table '%1', row %2: the geometry cannot be read: %3").arg(table).arg(i + 1).arg(problems[i]));
    return rows;
}

ZYVFeatureList ZYVSqliteDataset::rowsWhere(const QString& table, const QString& column, const QString& value)
{
    // The two-argument arg() fills both places in one pass, so a %2 inside the table name is not
    // taken for a place.
    return execute(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(quoted(table), quoted(column)), {value}, table);
}

ZYVFeatureList ZYVSqliteDataset::read(const QString& path, const QStringList& tables)
{
    ZYVSqliteDataset db(path, false);
    ZYVFeatureList out;
    // An empty list means every table. The order is that of the database's sorted names, not of
    // the list.
    for (const QString& table : db.tables())
        if (tables.isEmpty() || tables.contains(table))
            out += db.readTable(table);
    return out;
}

void ZYVSqliteDataset::write(const QString& path, const ZYVFeatureList& features, const QStringList& attributeOrder,
                             const QString& tableHandling)
{
    const QFileInfo target(path);
    ZYVOutputFile::checkReplaceable(path);
    if (!QDir().mkpath(target.absolutePath()))
        throw ZYVEngineError(path, 0, QStringLiteral("the folder cannot be made"));
    // The changes go into a copy beside the database, which then takes its place at once.
    QTemporaryFile copy(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    // Lying in the target's folder, the copy can be renamed over it within one file system. When
    // anything below throws, its destructor deletes it.
    if (!copy.open())
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be written: %1").arg(copy.errorString()));
    // Without a target the copy stays empty, which SQLite opens as a new database.
    if (target.exists()) {
        QFile original(path);
        if (!original.open(QIODevice::ReadOnly) || original.size() > ZYVDatasetIO::kMaxFileSize)
            throw ZYVEngineError(path, 0, QStringLiteral("cannot be read: %1").arg(original.errorString()));
        while (!original.atEnd())
            if (copy.write(original.read(1 << 20)) < 0)
                throw ZYVEngineError(path, 0, QStringLiteral("cannot be written: %1").arg(copy.errorString()));
    }
    // Buffered bytes must be written out before SQLite opens the file by name.
    copy.close();
    {
        ZYVSqliteDataset db(copy.fileName(), true);
        db.execute(QStringLiteral("BEGIN"), {}, QString());
        for (const auto& [type, rows] : ZYVDatasetIO::byFeatureType(features)) {
            QStringList columns = ZYVDatasetIO::attributeUnion(rows, attributeOrder);
            // Geometry is kept apart from the attributes, so an attribute of that name is dropped
            // here; a single geometry column goes last, and only if some row of the type has a
            // geometry.
            columns.removeIf([](const QString& c) { return c.compare(QLatin1String("geometry"), Qt::CaseInsensitive) == 0; });
            const bool geometry = std::any_of(rows.cbegin(), rows.cend(), [](const ZYVFeature& f) { return !f.geometry.isEmpty(); });
            QStringList all = columns;
            if (geometry)
                all.append(QStringLiteral("geometry"));
            const bool exists = db.tables().contains(type);
            if (tableHandling == QLatin1String("USE_EXISTING") && !exists)
                throw ZYVEngineError(path, 0, QStringLiteral("has no table '%1' to write to").arg(type));
            if (tableHandling == QLatin1String("DROP_AND_CREATE") && exists)
                db.execute(QStringLiteral("DROP TABLE %1").arg(quoted(type)), {}, QString());
            // A missing table is created unless USE_EXISTING refused it above. An existing one
            // keeps its rows and is added to, unless the handling drops or empties it.
            if (!exists || tableHandling == QLatin1String("DROP_AND_CREATE")) {
                QStringList definitions;
                for (const QString& c : std::as_const(all))
                    definitions.append(quoted(c) + QStringLiteral(" TEXT"));
                db.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(type), definitions.join(QStringLiteral(", "))), {}, QString());
            } else {
                if (tableHandling == QLatin1String("TRUNCATE_EXISTING"))
                    db.execute(QStringLiteral("DELETE FROM %1").arg(quoted(type)), {}, QString());
                const QStringList have = db.columns(type);
                // SQLite compares column names without case: with Name in the table, an attribute
                // called name adds no column.
                for (const QString& c : std::as_const(all))
                    if (!have.contains(c, Qt::CaseInsensitive))
                        db.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(quoted(type), quoted(c)), {}, QString());
            }
            QStringList names;
            QStringList marks;
            // Values are bound by position, so the list built for each feature below has to follow
            // this order: the columns, then the geometry. With a, b and a geometry the statement
            // takes three marks.
            for (const QString& c : std::as_const(all)) {
                names.append(quoted(c));
                marks.append(QStringLiteral("?"));
            }
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(quoted(type), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            for (const ZYVFeature& f : rows) {
                QVariantList values;
                // A missing attribute is stored as NULL, so reading it back leaves it out again.
                for (const QString& c : std::as_const(columns))
                    values.append(f.has(c) ? QVariant(f.value(c)) : QVariant());
                if (geometry)
                    values.append(f.geometry.isEmpty() ? QVariant() : QVariant(f.geometry));
                db.execute(insert, values, QString());
            }
        }
        db.execute(QStringLiteral("COMMIT"), {}, QString());
    }
    // Checked again: something else may have been put there meanwhile.
    ZYVOutputFile::checkReplaceable(path);
    // The connection is closed by now, as its block has ended, so the renamed file is complete.
    if (std::rename(QFile::encodeName(copy.fileName()).constData(), QFile::encodeName(path).constData()) != 0)
        throw ZYVEngineError(path, 0, QStringLiteral("cannot be replaced"));
    // The file no longer goes by the copy's name, so the destructor has nothing to remove. After a
    // failed rename the flag stays set and the copy is deleted.
    copy.setAutoRemove(false);
}
