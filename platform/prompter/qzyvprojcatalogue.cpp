/*
 * Reads one of two lists out of PROJ's SQLite database into plain entries. databasePath picks the
 * file, and read opens it on a connection of its own, runs a single query, copies the rows and
 * removes the connection again before it returns. Whatever goes wrong on the way ends up in one
 * text, which decides at the end whether the caller gets entries or a reason. Nothing is kept
 * between calls, so each call reads the file anew.
 */
#include "prompter/qzyvprojcatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>


namespace {

// The catalogue class is no QObject and has no tr() of its own, so its name is given as the
// translation context by hand.
QString tr(const char* text)
{
    return QCoreApplication::translate("QZYVProjCatalogue", text);
}

} // namespace

QString QZYVProjCatalogue::databasePath()
{
    const QString folders = qEnvironmentVariable("PROJ_DATA");
    // Where the separator is a colon, "/a:/b" leads to /a/proj.db, and /b is not tried. An unset
    // variable or an empty first part leads to the system folder.
    const QString first = folders.section(QDir::listSeparator(), 0, 0);
    return QDir(first.isEmpty() ? QStringLiteral("/usr/share/proj") : first).filePath(QStringLiteral("proj.db"));
}

QList<QZYVProjCatalogue::Entry> QZYVProjCatalogue::read(Kind kind, QString* error)
{
    QList<Entry> entries;
    QString problem;
    const QString path = databasePath();
    const QFileInfo file(path);
    if (!file.isFile()) {
        problem = tr("%1 does not exist.").arg(path);
    } else if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        problem = tr("The SQLite driver of Qt is not installed.");
    } else {
        // Qt keeps connections by name for the whole process, and adding one under a name in use
        // replaces the earlier one; a fresh UUID keeps this read apart from others.
        const QString connection = QStringLiteral("projcatalogue-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            // The inner block ends the life of db and query before removeDatabase is called, which
            // must not happen while either still uses the connection.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(file.absoluteFilePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                problem = tr("%1 cannot be opened: %2").arg(path, db.lastError().text());
            } else {
                QSqlQuery query(db);
                query.setForwardOnly(true);
                // By authority, then number (EPSG:4326 before EPSG:32631), then code.
                const QString order = QStringLiteral(" ORDER BY auth_name, CAST(code AS INTEGER), code");
                // The two queries return five and six columns, and the loop below reads them by
                // position, so both have to change together.
                const QString sql = (kind == CoordinateSystems
                                         ? QStringLiteral("SELECT auth_name, code, name, type, deprecated FROM crs_view")
                                         : QStringLiteral("SELECT auth_name, code, name, source_crs_auth_name || ':' || "
                                                          "source_crs_code, target_crs_auth_name || ':' || "
                                                          "target_crs_code, deprecated FROM coordinate_operation_view"))
                    + order;
                // SQLite looks at a file's content only when it first needs it, so a file that is
                // no database can pass open() and fail here, as does one without the view.
                if (!query.exec(sql)) {
                    problem = tr("%1 is not a PROJ database: %2").arg(path, query.lastError().text());
                } else {
                    while (query.next()) {
                        Entry entry;
                        entry.code = query.value(0).toString() + QLatin1Char(':') + query.value(1).toString();
                        entry.name = query.value(2).toString();
                        if (kind == CoordinateSystems) {
                            entry.detail = query.value(3).toString();
                            entry.deprecated = query.value(4).toInt() != 0;
                        } else {
                            entry.detail = query.value(3).toString() + QStringLiteral(" -> ") + query.value(4).toString();
                            entry.deprecated = query.value(5).toInt() != 0;
                        }
                        entries.append(entry);
                    }
                    // next() returns false both at the end of the rows and on a failure; the error
                    // tells the two apart.
                    if (query.lastError().isValid())
                        problem = tr("%1 cannot be read: %2").arg(path, query.lastError().text());
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    // Rows read before a failure are dropped, so a caller never takes part of a catalogue for the
    // whole. On success the error text is set to empty, which clears an earlier message; a null
    // pointer is allowed.
    if (!problem.isEmpty())
        entries.clear();
    if (error)
        *error = problem;
    return entries;
}
