/*
 * Opens one libpq connection and runs reads and writes on it through execute(), which binds values
 * and turns result rows into features. connectionOf() works out the settings first and the
 * constructor connects with them; from then on the object owns conn_ until its destructor. Table
 * and column names pass through quoted() because statements cannot bind them as parameters.
 * write() wraps its statements in one transaction, which its calls to tables() and execute() share
 * since they use the same connection.
 */
#include "engine/zyvpostgresdataset.h"

#include "engine/zyvdatasetio.h"
#include "engine/zyvengineerror.h"

#include "connections/connectionstorageapi.h"
#include "connections/embeddedsecret.h"
#include "wsmodel/datasetmgr.h"

#include <libpq-fe.h>

#include <algorithm>
#include <memory>

namespace {

struct ResultDeleter
{
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

QString connectionError(pg_conn* conn)
{
    return QString::fromUtf8(PQerrorMessage(conn)).trimmed();
}

} // namespace

// Decides between the two sources by the embedded HOST setting: when it has a value, the dataset's
// text is the database name; when it is missing or empty, the same text is looked up as the name
// of a stored connection.
ZYVPostgresDataset::Connection ZYVPostgresDataset::connectionOf(const DatasetMgr& dataset)
{
    Connection c;
    const QString value = dataset.dataset(TLParameterOwner::kUnpackDecoded).trimmed();
    // Embedded connection parameters (the dataset is then the database): its other settings end in the
    // names of the connection's parameters.
    const auto setting = [&dataset](const QString& suffix) {
        // Matches on the end of the name, so POSTGRES_IN_HOST answers for HOST whatever its
        // prefix; the first match wins and an unmatched suffix gives an empty text.
        for (const QString& name : dataset.parameterNames())
            if (name.endsWith(QLatin1Char('_') + suffix))
                return dataset.getParameterValue(name, TLParameterOwner::kUnpackDecoded);
        return QString();
    };
    c.host = setting(QStringLiteral("HOST"));
    if (!c.host.isEmpty()) {
        c.port = setting(QStringLiteral("PORT"));
        c.database = value;
        c.user = setting(QStringLiteral("USER_NAME"));
        const QString sealed = setting(QStringLiteral("PASSWORD"));
        // Without a stored password the field stays empty, and the constructor then passes none to
        // libpq.
        if (!sealed.isEmpty()) {
            QString error;
            const std::optional<QString> password = ui::param::model::EmbeddedSecret::open(sealed, QString(), &error);
            if (!password)
                throw ZYVEngineError(QString(), 0, QStringLiteral("the embedded password does not open: %1").arg(error));
            c.password = *password;
        }
        return c;
    }
    // Else the dataset names a stored connection.
    QString error;
    std::optional<ui::param::model::NamedConnection> stored;
    try {
        stored = ui::param::model::ConnectionStorageAPI().getNamedConnection(value, &error);
    } catch (const ui::param::model::ConnectionStorageError& e) {
        error = e.message();
    }
    if (!stored)
        throw ZYVEngineError(QString(), 0, QStringLiteral("the connection '%1' is not in the user's connections%2")
                                               .arg(value, error.isEmpty() ? QString() : QStringLiteral(": ") + error));
    if (!stored->isDatabase() || stored->type.compare(QLatin1String("POSTGRES"), Qt::CaseInsensitive) != 0)
        throw ZYVEngineError(QString(), 0, QStringLiteral("the connection '%1' is not a PostgreSQL connection").arg(value));
    c.name = value;
    c.host = stored->settings.value(QStringLiteral("HOST"));
    c.port = stored->settings.value(QStringLiteral("PORT"));
    c.database = stored->settings.value(QStringLiteral("DATABASE"), stored->settings.value(QStringLiteral("DATASET")));
    c.user = stored->settings.value(QStringLiteral("USER_NAME"));
    c.password = stored->secrets.value(QStringLiteral("PASSWORD"));
    return c;
}

ZYVPostgresDataset::ZYVPostgresDataset(const Connection& connection)
{
    // Set before connecting because the error below already names it; it leaves the user and
    // password out.
    label_ = connection.name.isEmpty() ? QStringLiteral("database %1 on %2").arg(connection.database, connection.host)
                                       : QStringLiteral("connection '%1'").arg(connection.name);
    const QByteArray host = connection.host.toUtf8();
    const QByteArray port = connection.port.toUtf8();
    const QByteArray database = connection.database.toUtf8();
    const QByteArray user = connection.user.toUtf8();
    const QByteArray password = connection.password.toUtf8();
    const QByteArray timeout = QByteArray::number(kConnectTimeoutSeconds);
    // Passed as separate values, never as one connection string the settings could extend.
    const char* keywords[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "application_name",
                              "client_encoding", nullptr};
    // Pairs with keywords by position, both ending in null. A null value makes libpq use its
    // default, so an empty port, user or password is left to libpq's own rules, such as its
    // environment variables. The byte arrays above must live until the call returns.
    const char* values[] = {host.constData(),
                            port.isEmpty() ? nullptr : port.constData(),
                            database.constData(),
                            user.isEmpty() ? nullptr : user.constData(),
                            password.isEmpty() ? nullptr : password.constData(),
                            timeout.constData(),
                            "zyv",
                            "UTF8",
                            nullptr};
    conn_ = PQconnectdbParams(keywords, values, 0);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // Copies the message before PQfinish frees the connection it belongs to. The connection
        // must be finished here even though connecting failed, since the destructor does not run
        // for an object whose constructor throws.
        const QString reason = conn_ ? connectionError(conn_) : QStringLiteral("out of memory");
        PQfinish(conn_);
        conn_ = nullptr;
        throw ZYVEngineError(label_, 0, QStringLiteral("cannot connect: %1").arg(reason));
    }
}

ZYVPostgresDataset::~ZYVPostgresDataset()
{
    PQfinish(conn_);
}

// Adds the double quotes and doubles those inside the name, so a"b becomes "a""b". The quotes also
// make the server keep upper case, so Roads and roads are different tables.
QString ZYVPostgresDataset::quoted(const QString& identifier) const
{
    const QByteArray utf8 = identifier.toUtf8();
    char* escaped = PQescapeIdentifier(conn_, utf8.constData(), size_t(utf8.size()));
    if (!escaped)
        throw ZYVEngineError(label_, 0, QStringLiteral("the name '%1' cannot be used: %2").arg(identifier, connectionError(conn_)));
    const QString result = QString::fromUtf8(escaped);
    PQfreemem(escaped);
    return result;
}

// Sends one statement with text parameters and waits for the result. A statement that succeeds
// without returning rows gives an empty list, as does a query that finds none.
ZYVFeatureList ZYVPostgresDataset::execute(const QString& sql, const QStringList& values, const QString& featureType)
{
    const QByteArray statement = sql.toUtf8();
    // Owns the UTF-8 text that pointers refers to, so it must outlive the call to PQexecParams.
    std::vector<QByteArray> bytes;
    bytes.reserve(size_t(values.size()));
    std::vector<const char*> pointers;
    for (const QString& v : values) {
        bytes.push_back(v.toUtf8());
        // A null QString is sent as SQL NULL, an empty one that is not null as an empty text;
        // write() relies on this for attributes a feature lacks.
        pointers.push_back(v.isNull() ? nullptr : bytes.back().constData());
    }
    const Result result(PQexecParams(conn_, statement.constData(), int(pointers.size()), nullptr, pointers.data(), nullptr, nullptr, 0));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw ZYVEngineError(label_, 0, result ? QString::fromUtf8(PQresultErrorMessage(result.get())).trimmed() : connectionError(conn_));
    ZYVFeatureList rows;
    if (status != PGRES_TUPLES_OK)
        return rows;
    const int columns = PQnfields(result.get());
    QStringList names;
    for (int c = 0; c < columns; ++c)
        names.append(QString::fromUtf8(PQfname(result.get(), c)));
    const int count = PQntuples(result.get());
    rows.reserve(count);
    for (int r = 0; r < count; ++r) {
        ZYVFeature f;
        f.featureType = featureType;
        for (int c = 0; c < columns; ++c) {
            // A NULL column leaves the attribute off the feature, which keeps it apart from an
            // empty text.
            if (PQgetisnull(result.get(), r, c))
                continue;
            const QString text = QString::fromUtf8(PQgetvalue(result.get(), r, c), PQgetlength(result.get(), r, c));
            if (names.at(c).compare(QLatin1String("geometry"), Qt::CaseInsensitive) == 0)
                f.geometry = text.toUtf8();
            else
                f.set(names.at(c), text);
        }
        rows.append(std::move(f));
    }
    return rows;
}

QStringList ZYVPostgresDataset::tables()
{
    QStringList names;
    for (const ZYVFeature& row : execute(QStringLiteral("SELECT tablename FROM pg_catalog.pg_tables WHERE schemaname = 'public' "
                                                        "ORDER BY tablename"),
                                         {}, QString()))
        names.append(row.value(QStringLiteral("tablename")));
    return names;
}

ZYVFeatureList ZYVPostgresDataset::readTable(const QString& table)
{
    // Asked first so that a missing table is reported by name; the comparison is case-sensitive
    // and covers the public schema.
    if (!tables().contains(table))
        throw ZYVEngineError(label_, 0, QStringLiteral("has no table '%1'").arg(table));
    return execute(QStringLiteral("SELECT * FROM %1").arg(quoted(table)), {}, table);
}

void ZYVPostgresDataset::write(const ZYVFeatureList& features, const QStringList& attributeOrder, const QString& tableHandling)
{
    // Outside the try block, as there is nothing to roll back when BEGIN itself fails.
    execute(QStringLiteral("BEGIN"), {}, QString());
    try {
        const QStringList existing = tables();
        for (const auto& [type, rows] : ZYVDatasetIO::byFeatureType(features)) {
            QStringList columns = ZYVDatasetIO::attributeUnion(rows, attributeOrder);
            // An attribute called geometry in whatever case makes way for the geometry column,
            // which is added last when at least one feature of the type has a geometry.
            columns.removeIf([](const QString& c) { return c.compare(QLatin1String("geometry"), Qt::CaseInsensitive) == 0; });
            if (std::any_of(rows.cbegin(), rows.cend(), [](const ZYVFeature& f) { return !f.geometry.isEmpty(); }))
                columns.append(QStringLiteral("geometry"));
            const bool exists = existing.contains(type);
            if (tableHandling == QLatin1String("USE_EXISTING") && !exists)
                throw ZYVEngineError(label_, 0, QStringLiteral("has no table '%1' to write to").arg(type));
            // PostgreSQL can roll back DROP and CREATE too, so a later failure brings the old
            // table and its rows back.
            if (tableHandling == QLatin1String("DROP_AND_CREATE") && exists)
                execute(QStringLiteral("DROP TABLE %1").arg(quoted(type)), {}, QString());
            if (!exists || tableHandling == QLatin1String("DROP_AND_CREATE")) {
                QStringList definitions;
                for (const QString& c : std::as_const(columns))
                    definitions.append(quoted(c) + QStringLiteral(" TEXT"));
                execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(type), definitions.join(QStringLiteral(", "))), {}, QString());
            } else {
                if (tableHandling == QLatin1String("TRUNCATE_EXISTING"))
                    execute(QStringLiteral("DELETE FROM %1").arg(quoted(type)), {}, QString());
                // An existing table gains the missing columns as TEXT, also under USE_EXISTING;
                // columns it already has keep their type.
                for (const QString& c : std::as_const(columns))
                    execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN IF NOT EXISTS %2 TEXT").arg(quoted(type), quoted(c)), {}, QString());
            }
            QStringList names;
            QStringList marks;
            for (qsizetype i = 0; i < columns.size(); ++i) {
                names.append(quoted(columns.at(i)));
                marks.append(QStringLiteral("$%1").arg(i + 1));
            }
            // Fills the three places in one arg() call, so a column name that itself contains %2
            // is left alone.
            const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                       .arg(quoted(type), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            for (const ZYVFeature& f : rows) {
                QStringList values;
                for (const QString& c : std::as_const(columns)) {
                    if (c == QLatin1String("geometry"))
                        values.append(f.geometry.isEmpty() ? QString() : QString::fromUtf8(f.geometry));
                    else
                        values.append(f.has(c) ? f.value(c) : QString());
                }
                execute(insert, values, QString());
            }
        }
        execute(QStringLiteral("COMMIT"), {}, QString());
    } catch (...) {
        // Goes straight to PQexec because execute() would throw if the rollback failed too and
        // hide the first error; this result is freed and not looked at.
        PQclear(PQexec(conn_, "ROLLBACK"));
        throw;
    }
}
