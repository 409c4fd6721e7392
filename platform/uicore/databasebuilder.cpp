#include "databasebuilder.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <sqlite3.h>

namespace ui::core {

std::optional<QString> DatabaseBuilder::build(const QString& sql, const QString& path)
{
    const QFileInfo target(path);
    if (!QDir().mkpath(target.absolutePath()))
        return QStringLiteral("%1: cannot make the folder").arg(path);
    const QString temporary = target.absoluteFilePath() + QStringLiteral(".part");
    QFile::remove(temporary);

    sqlite3* db = nullptr;
    const QByteArray name = temporary.toUtf8();
    if (sqlite3_open_v2(name.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close(db);
        QFile::remove(temporary);
        return QStringLiteral("%1: %2").arg(path, error);
    }
    char* message = nullptr;
    const QByteArray text = sql.toUtf8();
    const int rc = sqlite3_exec(db, text.constData(), nullptr, nullptr, &message);
    std::optional<QString> error;
    if (rc != SQLITE_OK)
        error = QStringLiteral("%1: %2").arg(path, message ? QString::fromUtf8(message) : QStringLiteral("SQL error"));
    sqlite3_free(message);
    sqlite3_close(db);
    if (error) {
        QFile::remove(temporary);
        return error;
    }
    QFile::remove(target.absoluteFilePath());
    if (!QFile::rename(temporary, target.absoluteFilePath())) {
        QFile::remove(temporary);
        return QStringLiteral("%1: cannot move the database into place").arg(path);
    }
    return std::nullopt;
}

} // namespace ui::core
