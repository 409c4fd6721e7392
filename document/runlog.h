// Statistics lines of the run log: single lines, and lists of texts wrapped to the log's width.
#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One line at the statistics level.
void logStat(const QString& text);
// The texts comma separated, in lines of at most 77 characters where the texts allow it: a line ends
// (with its trailing ", ") when the next text would make it longer. Nothing for an empty list.
void formatAndLogList(const QList<QString>& texts);
