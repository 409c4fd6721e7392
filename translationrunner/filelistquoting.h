// The runner's one text for several file names: each name holding a comma, a double quote or a blank
// gets its double quotes doubled and is wrapped in double quotes; the names are joined by single
// commas. The command line and dropped files are joined this way.
#pragma once

#include <QString>
#include <QStringList>

namespace translationrunner {

QString quoteFileName(const QString& name);
QString quoteAndJoinFileNames(const QStringList& names);

} // namespace translationrunner
