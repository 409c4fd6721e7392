// One named connection as the connection store keeps it: its name, its kind (database or web), the
// format or service it reaches, its plain settings and its secrets. Secrets are held in clear only in
// memory, between reading the store and using them; the store writes them sealed.
#pragma once

#include <QMap>
#include <QString>

namespace ui::param::model {

struct NamedConnection
{
    // The connection kinds of the parameter library's choice settings: 5 database, any other web.
    enum Kind : int { Web = 28, Database = 5 };

    QString name;
    int kind = Database;
    QString type; // the format or web service, e.g. "POSTGRES"
    QMap<QString, QString> settings; // plain values (host, port, user name, ...)
    QMap<QString, QString> secrets; // passwords and tokens

    bool isDatabase() const { return kind == Database; }
};

} // namespace ui::param::model
