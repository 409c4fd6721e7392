// PostgreSQL databases as the engine reads and writes them (the POSTGRES format), through libpq. A
// feature type is a table of the connection's database; values come out as text and go in as bound
// parameters, names of tables and columns as quoted identifiers, so neither can change a statement.
// The connection's settings come from the named connection the dataset names (its password opened from
// the user's store) or from the dataset's own embedded parameters (the password opened from its seal).
// The password goes to libpq only: never into a log line, an error or a command line.
#pragma once

#include "engine/zyvfeature.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

struct pg_conn;
class DatasetMgr;

class ZYVPostgresDataset
{
public:
    // How a database is reached.
    struct Connection
    {
        QString name; // the named connection, empty for embedded parameters
        QString host;
        QString port;
        QString database;
        QString user;
        QString password; // opened; held in memory only
    };

    static constexpr int kConnectTimeoutSeconds = 10;

    // The connection a POSTGRES dataset names, or its embedded parameters. Throws ZYVEngineError when the
    // named connection is not stored, is not a PostgreSQL one, or a seal does not open.
    static Connection connectionOf(const DatasetMgr& dataset);

    // Connects; throws ZYVEngineError (the connection's name or host and database, and libpq's reason).
    explicit ZYVPostgresDataset(const Connection& connection);
    ~ZYVPostgresDataset();
    ZYVPostgresDataset(const ZYVPostgresDataset&) = delete;
    ZYVPostgresDataset& operator=(const ZYVPostgresDataset&) = delete;

    // The tables of the "public" schema, in name order.
    QStringList tables();
    // Every row of a table as features of the table's name; a column named "geometry" holds the
    // well-known text of the geometry.
    ZYVFeatureList readTable(const QString& table);
    // The features in one transaction: a table per feature type, text columns (the attribute order
    // first), made, emptied or made again by `tableHandling` (USE_EXISTING, CREATE_IF_MISSING,
    // DROP_AND_CREATE, TRUNCATE_EXISTING); nothing is kept when a statement fails.
    void write(const ZYVFeatureList& features, const QStringList& attributeOrder,
               const QString& tableHandling = QStringLiteral("CREATE_IF_MISSING"));

    QString quoted(const QString& identifier) const;
    // Where the connection leads, as errors name it: "connection 'Roads DB'" or "database roads on host".
    QString label() const { return label_; }

private:
    // Runs one statement with its values bound; the rows when it returns any. Throws ZYVEngineError.
    ZYVFeatureList execute(const QString& sql, const QStringList& values, const QString& featureType);

    pg_conn* conn_ = nullptr;
    QString label_;
};
