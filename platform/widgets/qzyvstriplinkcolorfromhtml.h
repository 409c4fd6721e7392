// Removes the colouring that rich-text display gives links, so that edited rich text is stored without it.
#pragma once

#include <QString>

// In every link (<a ...>) and in a <span> directly inside it, drops the "color" declarations of the
// style attribute, and with stripUnderline also "text-decoration: underline"; a style left empty goes.
// Everything else, links included, stays as it was.
QString QZYVStripLinkColorFromHtml(const QString& html, bool stripUnderline);
