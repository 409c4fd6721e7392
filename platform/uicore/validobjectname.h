// Makes a text into a valid, unused object name: letters, digits and the replacement character
// only, not starting with a digit, at most maxLength characters, and different from every reserved
// and used name (a counter "_2", "_3", ... is appended until it is).
#pragma once

#include <QtCore/QChar>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace ui::core {

// `prefix` and `suffix` are put around the cleaned candidate; `ignoreCase` compares with the
// reserved and used names without regard to case.
QString validObjectName(const QString& candidate, const QString& prefix, const QString& suffix,
                        const QSet<QString>& reserved, const QSet<QString>& used, int maxLength, bool ignoreCase,
                        QChar replacement);

} // namespace ui::core
