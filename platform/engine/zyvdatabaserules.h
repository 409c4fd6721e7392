// The rules that work on databases: SQLCreator, SQLExecutor and DatabaseJoiner, on SQLite databases
// only (a connection of another kind needs a server: refused). A connection is a named connection of
// the user's store whose type is SQLITE3, or the path of an SQLite file. Feature values reach SQL only
// as bound parameters: @Value(name) and @Evaluate(...) in a statement, inside a quoted text or not,
// become parameters, never SQL text.
#pragma once

#include "engine/zyvtransformerrules.h"

#include <QtCore/QVariant>

class ZYVDatabaseRules
{
public:
    static void addTo(ZYVRuleTable& table);

    // A statement with its feature functions made parameters: the SQL with "?" for each, and the texts
    // whose values (for a feature) the parameters take, in order.
    struct BoundStatement
    {
        QString sql;
        QStringList parameters;
    };
    static BoundStatement bind(const QString& sql);
};
