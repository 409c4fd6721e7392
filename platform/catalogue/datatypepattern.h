// Type patterns of the data-type tables: "varchar(width)" matches "varchar(20)" and binds width to
// 20; a numeric parameter ("tinyint(1)") must match exactly. Names compare ignoring case.
#pragma once

#include <QHash>
#include <QString>

class DataTypePattern
{
public:
    // Whether text matches pattern; the variables of the pattern are added to bindings.
    static bool match(const QString& pattern, const QString& text, QHash<QString, QString>& bindings);
    // The pattern with its variables replaced; empty when a variable has no binding.
    static QString substitute(const QString& pattern, const QHash<QString, QString>& bindings);
    // Whether a pattern is well formed (a name, optional parameters).
    static bool isValid(const QString& pattern);
    // The name part of a type text or pattern, lower-cased.
    static QString baseName(const QString& text);

private:
    static bool isVariable(const QString& parameter);
};
