/*
 * Gives the current time unless ZYV_ENGINE_NOW holds a valid ISO time; an unreadable value is
 * ignored.
 */
#include "engine/zyvrunservices.h"

QDateTime ZYVRunServices::now() const
{
    const QString fixed = qEnvironmentVariable("ZYV_ENGINE_NOW");
    if (!fixed.isEmpty()) {
        const QDateTime t = QDateTime::fromString(fixed, Qt::ISODate);
        if (t.isValid())
            return t;
    }
    return QDateTime::currentDateTime();
}
