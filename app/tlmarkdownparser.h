// The markdown converter of the editor: GitHub-flavoured markdown to HTML, for help pages and
// component descriptions. HTML already in the text is passed through.
#pragma once

#include <QString>

class TLMarkdownParser
{
public:
    QString markdownToHtml(const QString& markdown) const;
};
