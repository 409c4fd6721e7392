/*
 * Compares type texts with patterns and builds new type texts from what a comparison bound.
 * match() fills a table of variable values and substitute() reads it, so a type matched by one
 * pattern can be written out through another that uses the same variables.
 */
#include "datatypepattern.h"

#include "attributetype.h"

bool DataTypePattern::isVariable(const QString& parameter)
{
    return !parameter.isEmpty() && (parameter.at(0).isLetter() || parameter.at(0) == QLatin1Char('_'));
}

bool DataTypePattern::match(const QString& pattern, const QString& text, QHash<QString, QString>& bindings)
{
    QString pName, tName;
    QStringList pParams, tParams;
    if (!AttributeType::splitTypeText(pattern, pName, pParams) || !AttributeType::splitTypeText(text, tName, tParams))
        return false;
    if (pName.compare(tName, Qt::CaseInsensitive) != 0 || pParams.size() != tParams.size())
        return false;
    // Works on a copy, so a failed match leaves the caller's bindings as they were even when
    // earlier parameters had already bound.
    QHash<QString, QString> local = bindings;
    for (qsizetype i = 0; i < pParams.size(); ++i) {
        const QString& p = pParams.at(i);
        const QString& t = tParams.at(i);
        if (isVariable(p)) {
            bool numeric = false;
            t.toLongLong(&numeric);
            if (!numeric)
                return false;
            // A variable bound earlier, here or by the caller, must meet the same text again:
            // "(p,p)" against "(10,12)" binds p to 10 and then fails.
            const auto it = local.constFind(p);
            if (it != local.constEnd() && it.value() != t)
                return false;
            local.insert(p, t);
        } else if (p != t) {
            return false;
        }
    }
    bindings = local;
    return true;
}

QString DataTypePattern::substitute(const QString& pattern, const QHash<QString, QString>& bindings)
{
    QString name;
    QStringList params;
    if (!AttributeType::splitTypeText(pattern, name, params))
        return QString();
    for (QString& p : params) {
        if (isVariable(p)) {
            const auto it = bindings.constFind(p);
            if (it == bindings.constEnd())
                return QString();
            p = it.value();
        }
    }
    return AttributeType::joinTypeText(name, params);
}

bool DataTypePattern::isValid(const QString& pattern)
{
    QString name;
    QStringList params;
    if (!AttributeType::splitTypeText(pattern, name, params))
        return false;
    // A bare name passes, as there is no parameter to check.
    for (const QString& p : params) {
        if (p.isEmpty())
            return false;
    }
    return true;
}

QString DataTypePattern::baseName(const QString& text)
{
    QString name;
    QStringList params;
    AttributeType::splitTypeText(text, name, params);
    return name.toLower();
}
