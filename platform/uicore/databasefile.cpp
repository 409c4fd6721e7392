#include "databasefile.h"

#include <QtCore/QByteArray>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

namespace ui::core {

namespace {

QString sqliteError(sqlite3* db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

QVariant columnValue(sqlite3_stmt* statement, int column)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(statement, column));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                                          sqlite3_column_bytes(statement, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                   sqlite3_column_bytes(statement, column)));
    default: return QVariant();
    }
}

bool bindValue(sqlite3_stmt* statement, int position, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, position) == SQLITE_OK;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool: return sqlite3_bind_int64(statement, position, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Double: return sqlite3_bind_double(statement, position, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return sqlite3_bind_blob(statement, position, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text(statement, position, text.constData(), int(text.size()), SQLITE_TRANSIENT)
            == SQLITE_OK;
    }
    }
}

} // namespace

DatabaseFile::DatabaseFile(const QString& path) : path_(path) { }

DatabaseFile::~DatabaseFile()
{
    close();
}

std::optional<QString> DatabaseFile::open(bool writable)
{
    if (writable)
        return QStringLiteral("%1: write access to databases is not available").arg(path_);
    if (db_)
        return std::nullopt;
    if (!QFileInfo(path_).isFile())
        return QStringLiteral("%1: no such database file").arg(path_);
    sqlite3* db = nullptr;
    const QByteArray name = QFileInfo(path_).absoluteFilePath().toUtf8();
    const int rc = sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString error = sqliteError(db);
        sqlite3_close(db);
        return QStringLiteral("%1: %2").arg(path_, error);
    }
    // A file that is not a database opens all the same; reading its schema tells.
    const int check = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (check != SQLITE_OK) {
        const QString error = sqliteError(db);
        sqlite3_close(db);
        return QStringLiteral("%1: %2").arg(path_, error);
    }
    db_ = db;
    return std::nullopt;
}

void DatabaseFile::close()
{
    if (db_) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

std::optional<QString> DatabaseFile::select(const QString& query, const Parameters& parameters,
                                            const RowCallback& onRow)
{
    if (!db_)
        return QStringLiteral("%1: the database is not open").arg(path_);
    const QByteArray sql = query.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement, &tail) != SQLITE_OK)
        return sqliteError(db_);
    if (!statement)
        return QStringLiteral("empty statement");
    if (tail && QByteArray(tail).trimmed().size() > 0) {
        sqlite3_finalize(statement);
        return QStringLiteral("only one statement may be run");
    }
    if (const QVariantList* values = std::get_if<QVariantList>(&parameters)) {
        for (int i = 0; i < values->size(); ++i) {
            if (!bindValue(statement, i + 1, values->at(i))) {
                const QString error = sqliteError(db_);
                sqlite3_finalize(statement);
                return error;
            }
        }
    }
    std::optional<QString> result;
    const int columns = sqlite3_column_count(statement);
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW) {
            result = sqliteError(db_);
            break;
        }
        QList<QVariant> row;
        row.reserve(columns);
        for (int c = 0; c < columns; ++c)
            row.append(columnValue(statement, c));
        if (onRow && !onRow(row))
            break;
    }
    sqlite3_finalize(statement);
    return result;
}

} // namespace ui::core
