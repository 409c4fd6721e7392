/*
 * Scans a connection's settings for references to other connections and returns the names found.
 */
#include "qzyvdependentconnections.h"

QStringList QZYVDependentConnections(const ui::param::model::NamedConnection& connection)
{
    QStringList names;
    for (auto it = connection.settings.cbegin(); it != connection.settings.cend(); ++it) {
        // Trimmed before the tests, so " crm " and "crm" count once and a blank value not at all.
        const QString name = it.value().trimmed();
        if (it.key().endsWith(QLatin1String("CONNECTION"), Qt::CaseInsensitive) && !name.isEmpty()
            && name != connection.name && !names.contains(name))
            names.append(name);
    }
    return names;
}
