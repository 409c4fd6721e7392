// Small text helpers of the user interface: prompts, shortened texts and HTML that does not wrap.
#pragma once

#include <QString>

namespace ui::core {

// The text cut to `maxLength` characters, the last of them an ellipsis; unchanged when it fits.
QString truncateAddEllipsis(const QString& text, int maxLength);
// HTML that keeps to one line: blanks become "&nbsp;", "/" gets word joiners around it and "-"
// becomes a non-breaking hyphen.
QString nonWrappingHTML(const QString& text);
// A label: the text with a colon after it (none added when it already ends with one).
QString makePrompt(const QString& text);
// A label text without its trailing colon.
QString noPrompt(const QString& text);
// What a value that is not set shows as ("<not set>").
QString parameterNotSetDisplayValue();
// The words of a name split at `separator`, each starting with a capital, joined by `joiner`
// ("road_type" with '_' and " " gives "Road Type"); empty words are dropped.
QString camelCase(const QString& text, QChar separator, const QString& joiner);

} // namespace ui::core
