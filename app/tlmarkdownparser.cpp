/*
 * Converts through a temporary QTextDocument, whose export is a complete HTML page with its own
 * styles, not a fragment.
 */
#include "app/tlmarkdownparser.h"

#include "app/tlapp.h"

#include <QTextDocument>

QString TLMarkdownParser::markdownToHtml(const QString& markdown) const
{
    QTextDocument document;
    document.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
    return document.toHtml();
}

TLMarkdownParser* TLApp::markdownParser()
{
    static TLMarkdownParser parser;
    return &parser;
}
