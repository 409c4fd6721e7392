// The catalogue of PROJ's database (proj.db): its coordinate reference systems or its coordinate
// operations (transformations), read once, read-only, through Qt's SQLite driver. The database is
// the one of PROJ_DATA's first folder when that variable is set, else the system's
// /usr/share/proj/proj.db. A database that is missing, unreadable or of another layout reads as no
// entries with the reason.
#pragma once

#include <QList>
#include <QString>

class QZYVProjCatalogue
{
public:
    enum Kind : int { CoordinateSystems = 0, Transformations = 1 };

    struct Entry
    {
        QString code;   // "EPSG:4326"
        QString name;   // "WGS 84"
        QString detail; // the kind of system ("geographic 2D", "projected", ...) or "source -> target"
        bool deprecated = false;
    };

    static QString databasePath();
    // The entries, by authority then number; empty, with `error` saying why, when none can be read.
    static QList<Entry> read(Kind kind, QString* error);
};
