/*
 * Joins, cleans and shortens the name first, and only then looks for a free one by trying
 * counters. A single helper compares with both sets, so the plain name and each numbered try are
 * judged by the same rule.
 */
#include "validobjectname.h"

#include <algorithm>

namespace ui::core {

namespace {

bool vonTaken(const QString& name, const QSet<QString>& reserved, const QSet<QString>& used, bool ignoreCase)
{
    if (!ignoreCase)
        return reserved.contains(name) || used.contains(name);
    // A QSet lookup is case-sensitive, so ignoring case means walking through both sets.
    for (const QSet<QString>* set : {&reserved, &used})
        for (const QString& s : *set)
            if (s.compare(name, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}

} // namespace

QString validObjectName(const QString& candidate, const QString& prefix, const QString& suffix,
                        const QSet<QString>& reserved, const QSet<QString>& used, int maxLength, bool ignoreCase,
                        QChar replacement)
{
    QString name = prefix + candidate + suffix;
    for (QChar& c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('_'))
            c = replacement;
    if (name.isEmpty() || name.front().isDigit())
        name.prepend(replacement);
    // The cut comes after the prepend, so that the added character counts towards the limit too.
    if (maxLength > 0 && name.size() > maxLength)
        name.truncate(maxLength);
    if (!vonTaken(name, reserved, used, ignoreCase))
        return name;
    for (int n = 2;; ++n) {
        const QString counter = QLatin1Char('_') + QString::number(n);
        QString base = name;
        // The base gives way, not the counter: with maxLength 8 a taken "Pipeline" becomes
        // "Pipeli_2", and later "Pipel_10".
        if (maxLength > 0 && base.size() + counter.size() > maxLength)
            base.truncate(std::max(0, int(maxLength - counter.size())));
        const QString attempt = base + counter;
        if (!vonTaken(attempt, reserved, used, ignoreCase))
            return attempt;
    }
}

} // namespace ui::core
