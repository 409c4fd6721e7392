#include "prompter/qzyvprojcatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <algorithm>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("QZYVProjCatalogue", text);
}

// Numbers compare as numbers, so that EPSG:4326 comes before EPSG:32631.
bool entryBefore(const QZYVProjCatalogue::Entry& a, const QZYVProjCatalogue::Entry& b)
{
    const QString authorityA = a.code.section(QLatin1Char(':'), 0, 0);
    const QString authorityB = b.code.section(QLatin1Char(':'), 0, 0);
    if (authorityA != authorityB)
        return authorityA < authorityB;
    bool okA = false;
    bool okB = false;
    const qlonglong numberA = a.code.section(QLatin1Char(':'), 1).toLongLong(&okA);
    const qlonglong numberB = b.code.section(QLatin1Char(':'), 1).toLongLong(&okB);
    if (okA && okB && numberA != numberB)
        return numberA < numberB;
    if (okA != okB)
        return okA;
    return a.code < b.code;
}

} // namespace

QString QZYVProjCatalogue::databasePath()
{
    const QString folders = qEnvironmentVariable("PROJ_DATA");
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
        const QString connection = QStringLiteral("projcatalogue-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(file.absoluteFilePath());
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            if (!db.open()) {
                problem = tr("%1 cannot be opened: %2").arg(path, db.lastError().text());
            } else {
                QSqlQuery query(db);
                query.setForwardOnly(true);
                const QString sql = kind == CoordinateSystems
                    ? QStringLiteral("SELECT auth_name, code, name, type, deprecated FROM crs_view")
                    : QStringLiteral("SELECT auth_name, code, name, source_crs_auth_name || ':' || source_crs_code, "
                                     "target_crs_auth_name || ':' || target_crs_code, deprecated "
                                     "FROM coordinate_operation_view");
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
                    if (query.lastError().isValid())
                        problem = tr("%1 cannot be read: %2").arg(path, query.lastError().text());
                }
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
    }
    if (!problem.isEmpty())
        entries.clear();
    std::sort(entries.begin(), entries.end(), entryBefore);
    if (error)
        *error = problem;
    return entries;
}
