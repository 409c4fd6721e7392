/*
 * Builds the list in one pass; a negative limit shows everything. Five items with limit 3 give
 * three entries and "...", with limit 0 only "...".
 */
#include "widgets/qzyvcreatelimitedunorderedlist.h"

QString QZYVCreateLimitedUnorderedList(const QList<QString>& items, int limit)
{
    QString out = QStringLiteral("<ul>");
    const qsizetype shown = limit < 0 ? items.size() : qMin<qsizetype>(items.size(), limit);
    for (qsizetype i = 0; i < shown; ++i)
        out += QStringLiteral("<li>") + items.at(i).toHtmlEscaped() + QStringLiteral("</li>");
    if (shown < items.size())
        out += QStringLiteral("<li>...</li>");
    out += QStringLiteral("</ul>");
    return out;
}
