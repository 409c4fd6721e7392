// SQLite databases as the engine reads and writes them (the SQLITE3 format), and the statements the
// database transformers run on them. A feature type is a table; a text column named "geometry" holds
// the well-known text of the features' geometry. Values go in and out as bound parameters, names of
// tables and columns as quoted identifiers: neither can change a statement.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <memory>

struct sqlite3;

class ZYVSqliteDataset
{
public:
    // Opens a database file; throws ZYVEngineError naming the file when it cannot, and when there is no
    // such file ("the dataset does not exist"): no database is ever created by opening one.
    ZYVSqliteDataset(const QString& path, bool writable);
    ~ZYVSqliteDataset();
    ZYVSqliteDataset(const ZYVSqliteDataset&) = delete;
    ZYVSqliteDataset& operator=(const ZYVSqliteDataset&) = delete;

    QStringList tables() const;
    QStringList columns(const QString& table) const;

    // Runs the statements of `sql` one after another, each placeholder "?" bound to the next value; the
    // rows of the last statement that returns any, as features of type `featureType`. Throws
    // ZYVEngineError with SQLite's message when a statement fails.
    ZYVFeatureList execute(const QString& sql, const QVariantList& values, const QString& featureType);
    // Every row of a table as features of the table's name.
    ZYVFeatureList readTable(const QString& table);
    // The rows of a table whose column holds the value.
    ZYVFeatureList rowsWhere(const QString& table, const QString& column, const QString& value);

    // Every table of the database (those named when `tables` is not empty).
    static ZYVFeatureList read(const QString& path, const QStringList& tables = {});
    // Writes the features into a copy of the database (a new one when there is none) and puts the copy
    // in its place: a table per feature type, text columns (the attribute order first), made, emptied or
    // made again by `tableHandling` (USE_EXISTING, CREATE_IF_MISSING, DROP_AND_CREATE, TRUNCATE_EXISTING).
    static void write(const QString& path, const ZYVFeatureList& features, const QStringList& attributeOrder,
                      const QString& tableHandling = QStringLiteral("CREATE_IF_MISSING"));

    static QString quoted(const QString& identifier);

private:
    QString path_;
    sqlite3* db_ = nullptr;
};
