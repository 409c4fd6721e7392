// A bulleted HTML list of texts for message boxes, cut to a number of entries: the texts are
// HTML-escaped, one <li> each, and a last "..." entry stands for the ones left out.
#pragma once

#include <QList>
#include <QString>

QString QZYVCreateLimitedUnorderedList(const QList<QString>& items, int limit);
