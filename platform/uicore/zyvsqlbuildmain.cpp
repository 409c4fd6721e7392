// Build tool: zyvsqlbuild <sql file> <database file>. Turns the SQL sources of data/ into the SQLite
// files the programs read.
#include "uicore/databasebuilder.h"

#include <QtCore/QFile>
#include <QtCore/QString>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zyvsqlbuild <sql file> <database file>\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "zyvsqlbuild: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::optional<QString> error =
        ui::core::DatabaseBuilder::build(QString::fromUtf8(source.readAll()), QString::fromLocal8Bit(argv[2]));
    if (error) {
        std::fprintf(stderr, "zyvsqlbuild: %s\n", qPrintable(*error));
        return 1;
    }
    return 0;
}
