// The description pane of quick add. So far it offers the two adjustments that bring component
// descriptions, written for full help pages, to the pane's small headings.
#pragma once

#include <QString>

class TlTranslationComponentDescription
{
public:
    // Lowers heading levels in place: h3 to h4, then h2 to h3, then h1 to h3 (not idempotent).
    static void adjustHTMLDescription(QString& html);
    // Cleans a markdown description in place: drops the title heading, demotes headings one level and
    // drops leading blank lines.
    static void adjustMarkdownDescription(QString& markdown, const QString& title);
};
